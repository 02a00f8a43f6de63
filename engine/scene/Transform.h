#pragma once
// Placement and hierarchy of a GameObject. Every object has exactly one Transform (or a
// subclass such as RectTransform: adding one replaces the plain Transform, keeping the pose
// and the hierarchy). Transforms take no lifecycle callbacks.
//
// Euler angles are degrees, applied Z first, then X, then Y (q = Ry * Rx * Rz), and read
// back in [0, 360). forward is +Z, up +Y, right +X.
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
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
  void SetLocalPosition(const glm::vec3& p) { localPosition_ = p; }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) { localRotation_ = q; }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) { localScale_ = s; }
  glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation_ = EulerToQuat(degrees); }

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

 protected:
  /// Takes the local pose of the transform it replaces.
  virtual void CopyPoseFrom(const Transform& other);

 private:
  friend class GameObject;
  friend class World;
  glm::mat4 LocalMatrix() const;

  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

}  // namespace engine
