/*
 * Holds each object's local pose and derives world poses and rectangle bounds from it on demand,
 * caching both. World poses are filled from the root down and dropped down the tree; bounds are
 * built from the children up and dropped up the tree. The dropping walks may stop early because a
 * kept world pose implies that the parent's is kept, and kept bounds imply that the children's
 * are. Code that fills or drops either cache must preserve these two rules. World-space setters
 * convert to the parent's space and go through the local setters.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/errors.h"
#include "engine/scene/detail/World.h"

namespace engine {
namespace {
// Brings an angle into [0, 360): -90 gives 270. A tiny negative such as -1e-9 rounds to exactly
// 360 when 360 is added, which the last test turns into 0.
float WrapDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d = 0.0f;
  return d;
}
// A zero parent scale gives 0 on that axis, not an infinity or NaN that would spread through the
// matrices.
float SafeDiv(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
}  // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Applied to a vector, the Z turn acts first, then X, then Y. QuatToEuler takes apart this same
  // product, so the two must change together.
  return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& rotation) {
  // M = Ry * Rx * Rz; glm matrices are m[column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // This element equals -sin(x): for x = 30 degrees it is -0.5, and asin(0.5) gives 30 back. The
  // clamp is needed because rounding can push it just past 1, where asin returns NaN.
  const float m12 = m[2][1];
  const float x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
  float y, z;
  // Both atan2 calls take terms multiplied by cos(x). Within about 0.08 degrees of +-90 these are
  // nearly 0 and the angles would be noise, hence the other branch.
  if (std::abs(m12) < 0.999999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: put the whole turn on Y.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Transform::Transform() { isTransform_ = true; }

// Copies the local pose but not the kept world pose or bounds, which belong to the other object's
// place in the hierarchy.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {
  isTransform_ = true;
}

std::unique_ptr<Component> Transform::Clone() const { return std::make_unique<Transform>(*this); }

void Transform::CopyPoseFrom(const Transform& other) {
  SetLocalPosition(other.localPosition_);
  SetLocalRotation(other.localRotation_);
  SetLocalScale(other.localScale_);
}

// --- kept rectangle bounds -----------------------------------------------------------------
void Transform::Box::Add(const glm::vec3& p) {
  // One NaN or infinite corner makes the box unbounded, and SubtreeRectsMayHold then never culls
  // the subtree.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
    unbounded = true;
    return;
  }
  min = glm::min(min, p);
  max = glm::max(max, p);
}

void Transform::DropBounds() const {
  if (!boundsKept_) return;
  boundsKept_ = false;
  if (!gameObject_) return;
  // Stops at the first ancestor without kept bounds: a box is kept only after its children's boxes
  // are, so nothing above that ancestor is kept either.
  for (const GameObject* o = gameObject_->parent_; o && o->transform_->boundsKept_; o = o->parent_) {
    o->transform_->boundsKept_ = false;
  }
}

std::uint64_t Transform::NextPoseVersion() {
  // Per thread, as an engine and its objects are: a move costs no atomic operation.
  static thread_local std::uint64_t next = 0;
  // The counter is shared by the thread's transforms, so a version identifies one state of one
  // transform; the first value is 1, not 0.
  return ++next;
}

void Transform::DropWorld() const {
  worldKept_ = false;
  poseVersion_ = NextPoseVersion();
  if (!gameObject_) return;
  for (const auto& child : gameObject_->children_) {
    // A child without a kept world pose is skipped with its whole subtree, since KeepWorld keeps a
    // parent before its children and nothing below can be kept.
    if (child->transform_->worldKept_) child->transform_->DropWorld();
  }
}

void Transform::KeepWorld() const {
  if (worldKept_) return;
  if (const Transform* p = parent()) {
    // The parent must be brought up to date first, as its three world values are read right after.
    // The recursion ends at a root or at the first ancestor already kept.
    p->KeepWorld();
    localToWorld_ = p->localToWorld_ * LocalMatrix();
    worldRotation_ = p->worldRotation_ * localRotation_;
    // Scales multiply per axis and ignore rotation: parent (2, 2, 2) and local (0.5, 1, 3) give
    // (1, 2, 6).
    worldScale_ = p->worldScale_ * localScale_;
  } else {
    localToWorld_ = LocalMatrix();
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  worldKept_ = true;
}

// Visits every descendant, kept or not, so each gets a new pose version; DropWorld would pass over
// those whose world pose is not kept.
void Transform::DropSubtreeBounds() const {
  std::vector<const GameObject*> stack{&gameObject()};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    o->transform_->boundsKept_ = false;
    // A new parent or a new transform above: the world pose under it is computed again.
    o->transform_->worldKept_ = false;
    o->transform_->poseVersion_ = NextPoseVersion();
    for (const auto& child : o->children_) stack.push_back(child.get());
  }
  // Ancestors' boxes include this subtree, so they go too. The chain followed is that of the
  // parent at the time of the call.
  if (const GameObject* p = gameObject().parent_) p->transform_->DropBounds();
}

// The box is in this transform's own space and leaves out its own local matrix. Moving the object
// therefore changes its ancestors' boxes but not its own.
const Transform::Box& Transform::SubtreeRectBounds() const {
  if (boundsKept_) return bounds_;
  Box box;
  glm::vec2 lo, hi;
  if (OwnRect(lo, hi)) {
    box.Add(glm::vec3(lo, 0.0f));
    box.Add(glm::vec3(hi, 0.0f));
  }
  for (const auto& child : gameObject().children_) {
    const Transform& t = *child->transform_;
    const Box& inner = t.SubtreeRectBounds();
    if (inner.unbounded) {
      box.unbounded = true;
      // Goes on to the remaining children so their boxes are kept as well, which DropBounds relies
      // on when it stops early.
      continue;
    }
    if (inner.empty()) continue;
    const glm::mat4 m = t.LocalMatrix();
    // The bits of corner choose min or max per axis: 5 is binary 101, so max x, min y, max z. All
    // eight are needed, because after a rotation any corner can be the outermost.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p((corner & 1) ? inner.max.x : inner.min.x, (corner & 2) ? inner.max.y : inner.min.y,
                        (corner & 4) ? inner.max.z : inner.min.z);
      box.Add(glm::vec3(m * glm::vec4(p, 1.0f)));
    }
  }
  bounds_ = box;
  boundsKept_ = true;
  return bounds_;
}

// A cheap test before the exact one: false means no rectangle in the subtree can contain the
// point, true only that one might. The matrix must be the one for this transform's space, and
// depth is ignored.
bool Transform::SubtreeRectsMayHold(glm::vec2 world, const glm::mat4& localToWorld) const {
  const Box& box = SubtreeRectBounds();
  if (box.unbounded) return true;
  if (box.empty()) return false;
  glm::vec2 lo(std::numeric_limits<float>::infinity()), hi(-std::numeric_limits<float>::infinity());
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                      (corner & 4) ? box.max.z : box.min.z);
    const glm::vec2 w(localToWorld * glm::vec4(p, 1.0f));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
  // Far wider than the rounding of the exact test, so culling never drops what it would hit.
  const float reach = std::max({std::abs(lo.x), std::abs(lo.y), std::abs(hi.x), std::abs(hi.y), std::abs(world.x),
                                std::abs(world.y)});
  // Grows with the coordinates as float rounding does: at a reach of 1000 the margin is 0.001 +
  // 0.1 = 0.101.
  const float margin = 1e-3f + 1e-4f * reach;
  // Written so that a NaN anywhere keeps the subtree.
  const bool outside = world.x < lo.x - margin || world.x > hi.x + margin || world.y < lo.y - margin ||
                       world.y > hi.y + margin;
  return !outside;
}

// --- hierarchy ---------------------------------------------------------------------------
Transform* Transform::parent() const {
  GameObject* p = gameObject().parent_;
  return p ? p->transform_ : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = gameObject();
  if (!IsAlive() || self.destroying_) return;
  if (newParent == parent()) return;
  // IsChildOf also holds for the transform itself, so this one test refuses both self-parenting
  // and cycles, which would make the upward walks endless.
  if (newParent && newParent->IsChildOf(*this)) {
    Debug::LogError("Cannot parent '" + self.name() + "' under itself or one of its children.");
    return;
  }
  if (newParent && newParent->gameObject().destroying_) return;
  // The world pose has to be read before Reparent; afterwards the same calls would answer in terms
  // of the new parent.
  const glm::vec3 worldPos = position();
  const glm::quat worldRot = rotation();
  const glm::vec3 worldScale = lossyScale();
  World::Current().Reparent(self, newParent ? &newParent->gameObject() : nullptr, -1);
  // Alive is tested again because the object may have gone during Reparent.
  if (worldPositionStays && IsAlive()) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Local scale is world scale divided by the new parent's: 2 under a parent of 4 becomes 0.5.
    const glm::vec3 ps = newParent ? newParent->lossyScale() : glm::vec3(1.0f);
    SetLocalScale({SafeDiv(worldScale.x, ps.x), SafeDiv(worldScale.y, ps.y), SafeDiv(worldScale.z, ps.z)});
  }
}

Transform& Transform::root() const {
  const GameObject* o = &gameObject();
  while (o->parent_) o = o->parent_;
  return *o->transform_;
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform& Transform::GetChild(int index) const {
  const auto& children = gameObject().children_;
  if (index < 0 || index >= static_cast<int>(children.size())) {
    throw ArgumentOutOfRangeException("index", std::to_string(index), "Transform child out of bounds.");
  }
  return *children[static_cast<std::size_t>(index)]->transform_;
}

int Transform::GetSiblingIndex() const {
  auto& siblings = World::Current().SiblingsOf(gameObject());
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &gameObject()) return static_cast<int>(i);
  }
  // 0 also stands for "not found", which is why SetSiblingIndex checks the slot again before
  // moving anything.
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = World::Current().SiblingsOf(gameObject());
  const int from = GetSiblingIndex();
  if (siblings.empty() || siblings[static_cast<std::size_t>(from)].get() != &gameObject()) return;
  // The target is the index after the move. In A B C D, moving B to 2 erases it (A C D) and
  // inserts at 2, giving A C B D. The clamp keeps the insert position valid, as size - 1 is the
  // end once one entry is out.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (to == from) return;
  auto owned = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  siblings.insert(siblings.begin() + to, std::move(owned));
  World::Current().HierarchyChanged();
}

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }
// Relies on the clamp in SetSiblingIndex to turn the largest int into the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

Transform* Transform::Find(std::string_view path) const {
  const GameObject* at = &gameObject();
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B" and "/A/B/" find the same object as "A/B". A path with no
    // named part leaves at on the start, and the result is null.
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : at->children_) {
      if (child->name() == part) {
        next = child.get();
        // Takes the first child of that name and never backtracks: with two children "A", "A/B"
        // fails if only the second has a "B".
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at == &gameObject() ? nullptr : at->transform_;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const GameObject* o = &gameObject(); o; o = o->parent_) {
    if (o == &ancestor.gameObject()) return true;
  }
  return false;
}

// --- pose ----------------------------------------------------------------------------------
glm::mat4 Transform::LocalMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  KeepWorld();
  return localToWorld_;
}

// The inverse is not cached but computed on each call, so converting many points is cheaper with
// one matrix held by the caller.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  const Transform* p = parent();
  // The local position is already in the parent's space, so only the parent's world matrix is
  // needed.
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& world) {
  const Transform* p = parent();
  SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

glm::quat Transform::rotation() const {
  KeepWorld();
  return worldRotation_;
}

void Transform::SetRotation(const glm::quat& world) {
  const Transform* p = parent();
  // World rotation is parent * local, so the local one is inverse(parent) * world. Normalizing
  // stops rounding errors from building up over repeated calls.
  SetLocalRotation(glm::normalize(p ? glm::inverse(p->rotation()) * world : world));
}

glm::vec3 Transform::lossyScale() const {
  KeepWorld();
  return worldScale_;
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rot) {
  // The position conversion uses only the parent's pose, so setting the rotation afterwards
  // doesn't shift it.
  SetPosition(world);
  SetRotation(rot);
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& local, const glm::quat& rot) {
  SetLocalPosition(local);
  SetLocalRotation(rot);
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  // w = 1 makes the translation count; TransformVector uses 0, which leaves it out but keeps
  // scale.
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
// Uses rotation alone, so the length is unchanged whatever the scale.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
  return glm::inverse(rotation()) * world;
}
glm::vec3 Transform::TransformVector(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 0.0f));
}
glm::vec3 Transform::InverseTransformVector(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 0.0f));
}

}  // namespace engine
