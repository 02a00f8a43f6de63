#pragma once
// A joint between the body on its own object (or the world, when the object has none) and a
// connected body. Drives are springs with dampers: the position drives pull the connected body's
// anchor towards the joint's anchor plus `targetPosition`; the slerp drive turns the connected
// body towards `targetRotation` applied to the rotation it had, relative to the joint's object,
// when the joint first acted. A drive's pull is capped by its maximumForce. Locked motions are
// hard constraints; Free ones are left to the drives.
#include <limits>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Rigidbody;
namespace detail {
class PhysicsWorld;
}

struct JointDrive {
  /// N/m (or N·m/rad for the slerp drive).
  float positionSpring = 0.0f;
  /// N·s/m (or N·m·s/rad).
  float positionDamper = 0.0f;
  float maximumForce = std::numeric_limits<float>::max();
};

enum class ConfigurableJointMotion { Locked, Free };
enum class RotationDriveMode { XYAndZ, Slerp };

class ConfigurableJoint final : public Component {
 public:
  ENGINE_AUTHORED(ConfigurableJoint, connectedBody, anchor, connectedAnchor, autoConfigureConnectedAnchor,
                  configuredInWorldSpace, xMotion, yMotion, zMotion, angularXMotion, angularYMotion,
                  angularZMotion, xDrive, yDrive, zDrive, slerpDrive, rotationDriveMode, targetPosition,
                  targetRotation)
  ConfigurableJoint() = default;
  ~ConfigurableJoint() override;

  Ref<Rigidbody> connectedBody;
  /// In this object's space.
  glm::vec3 anchor{0.0f};
  /// In the connected body's space.
  glm::vec3 connectedAnchor{0.0f};
  /// When the joint first acts, connectedAnchor becomes the point of the connected body that
  /// lies at the joint's anchor, so the drives hold the pose the bodies were in.
  bool autoConfigureConnectedAnchor = true;
  /// Drive axes and targetPosition in world axes, otherwise in this object's axes.
  bool configuredInWorldSpace = false;
  ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
  ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
  JointDrive xDrive;
  JointDrive yDrive;
  JointDrive zDrive;
  /// Acts only with rotationDriveMode Slerp.
  JointDrive slerpDrive;
  RotationDriveMode rotationDriveMode = RotationDriveMode::XYAndZ;
  glm::vec3 targetPosition{0.0f};
  glm::quat targetRotation{1.0f, 0.0f, 0.0f, 0.0f};

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class detail::PhysicsWorld;
  bool registered_ = false;
};

}  // namespace engine
