/*
 * Measures the render boxes below an object, rescales the object to fit a given box, and tells
 * template objects from placed ones. Both bounds methods share one loop and differ only in whether
 * disabled renderers count; scaling builds on the enabled ones.
 */
#include "template/core/extensions/SceneObjectExtensions.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/render/Renderer.h"

namespace Corvane {

namespace {

engine::Bounds EncapsulateRenderers(const engine::GameObject& object, bool enabledOnly) {
  const std::vector<engine::Renderer*> renderers = object.GetComponentsInChildren<engine::Renderer>();
  bool any = false;
  engine::Bounds box;
  for (const engine::Renderer* renderer : renderers) {
    if (enabledOnly && !renderer->enabled()) continue;
    const engine::Bounds b = renderer->bounds();
    // The first box replaces the default one; otherwise the result would also take in the zero
    // box.
    if (!any) box = b;
    any = true;
    box.Encapsulate(b);
  }
  return box;
}

}  // namespace

engine::Bounds SceneObjectExtensions::GetVisibleBounds(const engine::GameObject& object) {
  return EncapsulateRenderers(object, true);
}

engine::Bounds SceneObjectExtensions::GetBounds(const engine::GameObject& object) {
  return EncapsulateRenderers(object, false);
}

void SceneObjectExtensions::ScaleToBounds(engine::GameObject& object, const engine::Bounds& targetBounds) {
  const glm::vec3 visible = GetVisibleBounds(object).size;
  float factor = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // The smallest ratio wins so that no axis overshoots: a visible box of 2 x 4 x 0 in a target
    // of 10 x 10 x 1 gives 5 and 2.5, so the factor is 2.5.
    if (visible[axis] > 0.0f) factor = std::min(factor, targetBounds.size[axis] / visible[axis]);
  }
  // Infinity is left when no axis set a limit, as with no enabled renderer.
  if (factor == std::numeric_limits<float>::infinity()) return;
  engine::Transform& t = object.transform();
  t.SetLocalScale(t.localScale() * factor);
}

bool SceneObjectExtensions::IsPrefab(const engine::GameObject& object) {
  if (!engine::Application::isPlaying()) throw engine::InvalidOperationException("IsPrefab works at runtime only!");
  return object.scene().buildIndex() < 0;
}

}  // namespace Corvane
