#pragma once
// Placement and hierarchy of a GameObject. Every object has exactly one Transform (or a
// subclass such as RectTransform: adding one replaces the plain Transform, keeping the pose
// and the hierarchy). Transforms take no lifecycle callbacks.
//
// Euler angles are degrees, applied Z first, then X, then Y (q = Ry * Rx * Rz), and read
// back in [0, 360). forward is +Z, up +Y, right +X.
#include <cstdint>
#include <limits>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"

namespace engine {

glm::quat EulerToQuat(const glm::vec3& degrees);
glm::vec3 QuatToEuler(const glm::quat& rotation);

class Transform : public Component {
 public:
  Transform();
  Transform(const Transform& other);

  // --- hierarchy ------------------------------------------------------------------------
  /// Null for a root.
  Transform* parent() const;
  /// Moves under `parent` (null: to the root of the object's scene). With worldPositionStays
  /// the world pose is kept, otherwise the local pose. A parent in another scene moves the
  /// object there. Parenting under itself or a descendant is refused with an error.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& root() const;
  int childCount() const;
  /// Child at a sibling index (0-based); throws ArgumentOutOfRangeException out of range.
  Transform& GetChild(int index) const;
  /// Index among its siblings (among the scene's roots for a root).
  int GetSiblingIndex() const;
  /// Clamped to the range of siblings.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling();
  /// Last among siblings: drawn on top.
  void SetAsLastSibling();
  /// Child by name, or a path of child names separated by '/'; null when absent.
  Transform* Find(std::string_view path) const;
  /// True for itself and its descendants.
  bool IsChildOf(const Transform& ancestor) const;

  // --- pose -----------------------------------------------------------------------------
  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    if (p != localPosition_) Moved();
    localPosition_ = p;
  }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    if (q != localRotation_) Moved();
    localRotation_ = q;
  }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    if (s != localScale_) Moved();
    localScale_ = s;
  }
  glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  glm::vec3 position() const;
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
  /// World scale, ignoring skew from rotated non-uniform parents.
  glm::vec3 lossyScale() const;
  void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
  void SetLocalPositionAndRotation(const glm::vec3& local, const glm::quat& rotation);

  glm::vec3 forward() const;
  glm::vec3 up() const;
  glm::vec3 right() const;

  /// Keeps the world pose (as reading it does) and tells which one it is: the number changes
  /// whenever this transform or one above it moves or the hierarchy above it changes, and no other
  /// transform of the thread ever has it, so a cache of a world pose checks itself in O(1).
  std::uint64_t poseVersion() const {
    KeepWorld();
    return poseVersion_;
  }

  /// Its own placement in its parent's space; localToWorldMatrix is the parents' product with it.
  glm::mat4 localMatrix() const { return LocalMatrix(); }
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  /// Rotation only.
  glm::vec3 TransformDirection(const glm::vec3& local) const;
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
  /// Rotation and scale.
  glm::vec3 TransformVector(const glm::vec3& local) const;
  glm::vec3 InverseTransformVector(const glm::vec3& world) const;

  std::unique_ptr<Component> Clone() const override;

  /// A box in a transform's own space; empty (nothing in it) until something is added.
  struct Box {
    glm::vec3 min{std::numeric_limits<float>::infinity()};
    glm::vec3 max{-std::numeric_limits<float>::infinity()};
    /// Non-finite numbers went into it: it may hold anything.
    bool unbounded = false;
    bool empty() const { return !unbounded && !(min.x <= max.x && min.y <= max.y && min.z <= max.z); }
    void Add(const glm::vec3& p);
  };
  /// The box around the own rectangles (OwnRect) of this transform and of everything under it,
  /// active or not, in this transform's space. Kept until something in the subtree moves, changes
  /// shape, or gains a child, so asking again costs only what changed since.
  const Box& SubtreeRectBounds() const;
  /// False only when no own rectangle of the subtree can hold the world point (x, y; z ignored,
  /// as RectTransform::ContainsWorldPoint does), `localToWorld` being this transform's matrix.
  bool SubtreeRectsMayHold(glm::vec2 world, const glm::mat4& localToWorld) const;

 protected:
  /// Takes the local pose of the transform it replaces.
  virtual void CopyPoseFrom(const Transform& other);
  /// The rectangle on the z = 0 plane of its own space that this transform stands for (a
  /// RectTransform's rect); false for none.
  virtual bool OwnRect(glm::vec2& min, glm::vec2& max) const {
    (void)min;
    (void)max;
    return false;
  }
  /// The own rectangle changed: the kept bounds of this transform and its parents go.
  void ShapeChanged() { DropBounds(); }

 private:
  friend class GameObject;
  friend class World;
  glm::mat4 LocalMatrix() const;
  /// The local pose is about to change: the kept world pose of this subtree and the kept bounds
  /// up the parents go.
  void Moved() const {
    if (worldKept_) DropWorld();
    if (boundsKept_) DropBounds();
  }
  /// This one's kept world pose and its descendants'. A kept pose implies kept poses all the way
  /// up, so a descendant already dropped has nothing kept under it.
  void DropWorld() const;
  /// Computes the world pose from the parent's, kept until this or a parent moves or the
  /// hierarchy above it changes.
  void KeepWorld() const;
  /// This one's kept bounds and its parents' (a parent's are kept only while all under it are).
  void DropBounds() const;
  /// Every kept bounds in the subtree and above it (its rectangles hang on the parent's).
  void DropSubtreeBounds() const;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable bool boundsKept_ = false;
  mutable Box bounds_;
  // The world pose, computed as the parents' product with the local pose (the same operations
  // in the same order as without keeping it, so the numbers are the same).
  mutable bool worldKept_ = false;
  mutable glm::mat4 localToWorld_{1.0f};
  mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 worldScale_{1.0f};
  mutable std::uint64_t poseVersion_ = NextPoseVersion();
  static std::uint64_t NextPoseVersion();
};

}  // namespace engine
