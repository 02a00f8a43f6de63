/*
 * Moves, resets, names and walks transforms through the engine's own getters and setters. The
 * single-axis setters read the world position, replace one component and write the whole vector
 * back, so the other axes keep their values. Work on children goes through the live hierarchy,
 * which is why re-parenting first takes a separate child list. Camera visibility is handed on to
 * the vector helpers.
 */
#include "template/core/extensions/TransformExtensions.h"

#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "template/core/extensions/VectorExtensions.h"

namespace Corvane {

void TransformExtensions::SetX(engine::Transform& t, float x) {
  glm::vec3 p = t.position();
  p.x = x;
  t.SetPosition(p);
}

void TransformExtensions::SetY(engine::Transform& t, float y) {
  glm::vec3 p = t.position();
  p.y = y;
  t.SetPosition(p);
}

void TransformExtensions::SetZ(engine::Transform& t, float z) {
  glm::vec3 p = t.position();
  p.z = z;
  t.SetPosition(p);
}

void TransformExtensions::SetXY(engine::Transform& t, glm::vec2 xy) { SetXY(t, xy.x, xy.y); }
void TransformExtensions::SetXY(engine::Transform& t, float x, float y) { t.SetPosition({x, y, t.position().z}); }
void TransformExtensions::SetXZ(engine::Transform& t, glm::vec2 xz) { SetXZ(t, xz.x, xz.y); }
void TransformExtensions::SetXZ(engine::Transform& t, float x, float z) { t.SetPosition({x, t.position().y, z}); }

void TransformExtensions::AddToPosition(engine::Transform& t, glm::vec3 delta) { t.SetPosition(t.position() + delta); }

::Corvane::Pose TransformExtensions::Pose(const engine::Transform& t) { return {t.position(), t.rotation()}; }
::Corvane::Pose TransformExtensions::LocalPose(const engine::Transform& t) { return {t.localPosition(), t.localRotation()}; }

void TransformExtensions::CenterOnChildren(engine::Transform& t) {
  // The list is taken before any detaching, because SetParent changes the child count and indices
  // that a live loop would rely on.
  const std::vector<engine::Transform*> children = GetChildren(t);
  if (children.empty()) return;
  glm::vec3 sum{0.0f};
  for (engine::Transform* child : children) {
    sum += child->position();
    // Detached so that moving the parent below does not drag the children along.
    child->SetParent(nullptr, true);
  }
  // The mean of world positions: children at x = 2 and x = 6 put the parent at x = 4. The early
  // return above keeps the divisor from being zero.
  t.SetPosition(sum / static_cast<float>(children.size()));
  for (engine::Transform* child : children) child->SetParent(&t, true);
}

std::string TransformExtensions::GetLongName(const engine::Transform* t) {
  if (t == nullptr) return "";
  // Recurses up to the missing parent of the root, which yields the empty text, so each level adds
  // a slash and its own name.
  return GetLongName(t->parent()) + "/" + t->name();
}

std::vector<engine::Transform*> TransformExtensions::GetChildren(const engine::Transform& t) {
  std::vector<engine::Transform*> out;
  out.reserve(static_cast<std::size_t>(t.childCount()));
  // Direct children only, in index order; the pointers are borrowed from the hierarchy.
  for (int i = 0; i < t.childCount(); ++i) out.push_back(&t.GetChild(i));
  return out;
}

void TransformExtensions::ResetLocalTransformation(engine::Transform& t, bool includeScale) {
  t.SetLocalPosition(glm::vec3(0.0f));
  t.SetLocalEulerAngles(glm::vec3(0.0f));
  if (includeScale) t.SetLocalScale(glm::vec3(1.0f));
}

void TransformExtensions::ResetTransformation(engine::Transform& t) {
  t.SetPosition(glm::vec3(0.0f));
  // Rotation and scale are reset locally but position in world space, so under a turned or scaled
  // parent the object sits at the world origin and still takes on the parent's turn and scale. The
  // quaternion's first argument is w, which makes this the identity.
  t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  t.SetLocalScale(glm::vec3(1.0f));
}

void TransformExtensions::SetLayer(engine::Transform& t, int layer) {
  // An explicit stack replaces recursion, so a deep hierarchy does not use up the call stack.
  // Visiting order does not matter, as each object gets the same layer.
  std::vector<engine::Transform*> stack{&t};
  while (!stack.empty()) {
    engine::Transform* current = stack.back();
    stack.pop_back();
    current->gameObject().SetLayer(layer);
    for (int i = 0; i < current->childCount(); ++i) stack.push_back(&current->GetChild(i));
  }
}

bool TransformExtensions::IsVisibleToCamera(const engine::Transform* t, const engine::Camera* camera) {
  if (t == nullptr || camera == nullptr) return false;
  // Only the transform's position is tested, so an object partly in view can still give false.
  return Vector3Extensions::IsVisibleToCamera(t->position(), camera);
}

bool TransformExtensions::IsPrefab(const engine::Transform& t) { return t.gameObject().scene().buildIndex() < 0; }

glm::vec3 TransformExtensions::GetRootCanvasPosition(const engine::Transform& t) {
  engine::Canvas* canvas = t.GetComponentInParent<engine::Canvas>(true);
  if (canvas == nullptr) return glm::vec3(0.0f);
  // The canvas found may be nested, so the conversion uses the topmost one.
  return canvas->rootCanvas().transform().InverseTransformPoint(t.position());
}

}  // namespace Corvane
