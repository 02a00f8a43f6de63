/*
 * Prepares the signature to trace and paints along a finger's path. SignArea::Init gives one pixel
 * grid to both the counter and the paintable layer, and ColorizeTexture sets the colours a frame
 * after it is asked. SignBrush is bound to finger input between OnEnable and OnDisable, so
 * switching the brush object through EnableSignBrush decides when painting can happen. It casts a
 * ray through the finger's position and stamps the hit, keeping the last hit to bridge gaps.
 */
#include "minigames/AutopsyReport/SignArea.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"

namespace Corvane::MiniGames::AutopsyReport {

void SignArea::Init(const AutopsyReportMiniGame::MiniGameSettings& settings) {
  const SignAreaScriptable& authored = settings.signAreaScriptable;
  if (engine::Image* guide = signImageHolder.Get()) guide->sprite.name = authored.signSprite;
  engine::PixelGrid sign = authored.sign.Pixels();
  if (engine::ChangeCounter* counter = changeCounter.Get()) {
    counter->SetReference(sign);
    counter->SetMask(sign);
  }
  // The grid is moved here, so the counter has to take its reference and mask first.
  if (engine::PaintableTexture* paint = signTexture.Get()) paint->SetPixels(std::move(sign));
  if (auto* renderer = gameObject().GetComponent<engine::Renderer>()) {
    renderer->SetMaterial(1, std::make_shared<engine::Material>(authored.signMaterial));
  }
}

void SignArea::EnableSignBrush(bool on) {
  if (engine::GameObject* brush = signBrush.Get()) brush->SetActive(on);
}

void SignArea::ColorizeTexture() { StartRoutine(ColorizeNextFrame()); }

engine::Routine SignArea::ColorizeNextFrame() {
  co_await engine::routine::NextFrame();
  if (engine::PaintableTexture* paint = signTexture.Get()) paint->color = kInk;
  if (engine::PaintableTexture* background = backgroundTexture.Get()) background->color = bgTextureColor;
}

void SignBrush::OnEnable() {
  hasLast_ = false;
  fingers_.Bind({}, [this](engine::Finger& f) { Stroke(f); }, [this](engine::Finger& f) { Lift(f); });
}

void SignBrush::OnDisable() {
  fingers_.Unbind();
  hasLast_ = false;
}

void SignBrush::Stroke(engine::Finger& finger) {
  engine::DecalPainter* stamp = painter.Get();
  engine::Camera* camera = engine::Camera::main();
  if (!stamp || !camera || !finger.set) return;
  engine::RaycastHit hit;
  const engine::Ray ray = camera->ScreenPointToRay(glm::vec3(finger.screenPosition, 0.0f));
  const bool onSign = engine::Physics::Raycast(ray.origin, ray.direction, hit, rayLength) && hit.collider &&
                      hit.collider->gameObject().GetComponent<SignArea>() != nullptr;
  if (!onSign) {
    // Forgetting the last point breaks the stroke; otherwise coming back onto the sign area would
    // draw a straight line from where the finger left it.
    hasLast_ = false;
    return;
  }
  // A fast finger jumps several stamps a frame: fill the line between, half a radius apart.
  if (hasLast_) {
    // The lower bound keeps a zero radius from causing a division by zero.
    const float step = std::max(stamp->radius / 2, 1e-4f);
    const float length = glm::length(hit.point - last_);
    const int steps = static_cast<int>(std::floor(length / step));
    // With a radius of 0.2 the step is 0.1, so a move of 0.35 stamps at 0.1, 0.2 and 0.3, and the
    // call below adds the end point. A move of zero length gives no steps, so the division by
    // length is not reached.
    for (int i = 1; i <= steps; ++i) stamp->PaintAt(last_ + (hit.point - last_) * (static_cast<float>(i) * step / length));
  }
  stamp->PaintAt(hit.point);
  hasLast_ = true;
  last_ = hit.point;
}

void SignBrush::Lift(engine::Finger& finger) {
  (void)finger;
  hasLast_ = false;
}

}  // namespace Corvane::MiniGames::AutopsyReport
