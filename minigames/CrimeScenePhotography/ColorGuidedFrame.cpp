/*
 * Tints an image by how close a reference point is, on the ground plane, to the nearest available
 * target. Start gathers the targets once, then Update measures them again every frame and blends
 * the colour. Opacity is kept apart in the canvas group, so a caller can fade the frame without
 * disturbing the blend.
 */
#include "minigames/CrimeScenePhotography/ColorGuidedFrame.h"

#include <algorithm>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "minigames/CrimeScenePhotography/CrimeSceneTarget.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

float ColorGuidedFrame::Alpha() const {
  const engine::CanvasGroup* group = cg.Get();
  return group ? group->alpha : 0.0f;
}

void ColorGuidedFrame::SetAlpha(float alpha) {
  if (engine::CanvasGroup* group = cg.Get()) group->alpha = alpha;
}

void ColorGuidedFrame::Start() {
  maxDistance *= maxDistance;
  for (CrimeSceneTarget* target : engine::Object::FindObjectsByType<CrimeSceneTarget>()) targets.emplace_back(*target);
}

void ColorGuidedFrame::Update() {
  const engine::Transform* from = reference.Get();
  engine::Image* frame = image.Get();
  if (!from || !frame) return;
  const glm::vec3 at = from->position();
  float nearest = std::numeric_limits<float>::max();
  for (const auto& ref : targets) {
    const CrimeSceneTarget* target = ref.Get();
    if (!target || !target->Available()) continue;
    const glm::vec3 p = target->transform().position();
    const float dx = p.x - at.x, dz = p.z - at.z;
    nearest = std::min(nearest, dx * dx + dz * dz);
  }
  // A reach of 2 is stored as 4, so a target 1 away gives 1 - 1/4 = 0.75. With no available
  // target, nearest is capped to maxDistance and t is 0.
  const float t = maxDistance > 0.0f ? std::clamp(1.0f - std::min(nearest, maxDistance) / maxDistance, 0.0f, 1.0f) : 0.0f;
  frame->color = startColor + (targetingColor + startColor * -1.0f) * t;
}

}  // namespace Corvane::MiniGames::CrimeScenePhotography
