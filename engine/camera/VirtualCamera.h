#pragma once
// Virtual cameras: poses the main camera may take. Each is a component with a priority, a lens
// and optional stages on its own object (a follow stage, a noise stage). The brain on the main
// camera (CameraBrain.h) shows the live one: the enabled virtual camera on an active object with
// the highest priority, the one enabled last among equals.
//
// The pose of a virtual camera is its own transform's, unless a stage moves it: with a follow
// target and a follow stage the camera sits at the target's position plus the stage's offset,
// turned by the target's heading (yaw only, world up kept); with a look-at target it turns to
// face that target. The brain writes those poses into the virtual camera's transform before it
// reads them, so game code reads where the camera is. Noise is added on top and never written
// back.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

/// The lens a virtual camera gives the main camera.
struct LensSettings {
  /// Vertical field of view, degrees.
  float fieldOfView = 60.0f;
};

/// What a camera shows: the pose and the lens.
struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
};

/// A shake pattern (an asset): per axis a sine of the given amplitude and frequency, the axes
/// phase-shifted so they do not move in step. Position in world units, rotation in degrees.
struct NoiseProfile {
  std::string name;
  glm::vec3 positionAmplitude{0.0f};
  glm::vec3 rotationAmplitude{0.0f};
  /// Cycles per second at frequency gain 1.
  float frequency = 1.0f;
};

/// The noise stage of a virtual camera: shakes it by a profile (none: no noise), scaled by the
/// amplitude gain, its time running at the frequency gain (1 = the profile as authored). The
/// noise time advances by the scaled frame time times the frequency gain in the brain's pass.
class CameraNoise : public Behaviour {
 public:
  ENGINE_AUTHORED(CameraNoise, profile, amplitudeGain, frequencyGain)

  std::shared_ptr<const NoiseProfile> profile;
  float amplitudeGain = 1.0f;
  float frequencyGain = 1.0f;

  /// Moves the noise time on by `dt` × frequencyGain seconds.
  void Advance(float dt);
  double noiseTime() const { return noiseTime_; }
  /// The offset now: zero without a profile or with amplitude gain 0.
  glm::vec3 PositionOffset() const;
  /// Euler degrees.
  glm::vec3 RotationOffset() const;

 private:
  double noiseTime_ = 0.0;
};

/// The follow stage: holds the virtual camera at `followOffset` from its follow target, the
/// offset turned by the target's heading about world up. Game code scales the offset to zoom.
class CameraFollow : public Behaviour {
 public:
  ENGINE_AUTHORED(CameraFollow, followOffset)
  glm::vec3 followOffset{0.0f, 0.0f, -10.0f};

  /// Where the camera stands for a target at `targetPosition` with `targetRotation`.
  glm::vec3 PositionFor(const glm::vec3& targetPosition, const glm::quat& targetRotation) const;
};

class VirtualCamera : public Behaviour {
 public:
  ENGINE_AUTHORED(VirtualCamera, priority, lens, follow, lookAt, blendInTime)

  int priority = 10;
  LensSettings lens;
  /// Used by the follow stage; none: the camera stays where its transform is.
  Ref<Transform> follow;
  /// None: the camera keeps its transform's rotation.
  Ref<Transform> lookAt;
  /// Seconds of the blend into this camera; negative: the brain's default.
  float blendInTime = -1.0f;

  /// The stages on this camera's object (none when absent).
  CameraFollow* Follow() const;
  CameraNoise* Noise() const;
  /// The noise stage, added when there is none.
  CameraNoise& GetOrAddNoise();

  /// Moves the transform as the follow and look-at stages say (nothing without them).
  void ApplyStages();
  /// The transform's pose with noise on top and the lens.
  CameraState State() const;

  /// Order of enabling: a later enable has a higher number. Ties of priority go to the higher.
  std::uint64_t activationOrder() const { return activationOrder_; }

  /// The live one of all enabled virtual cameras on active objects: highest priority, then the
  /// latest enabled; null when there is none. Picked from the world's list of virtual cameras.
  static VirtualCamera* Live();
  /// Every enabled virtual camera on an active object, in the scene search's order.
  static std::vector<VirtualCamera*> Enabled();
  /// The one of `cameras` Live() would pick.
  static VirtualCamera* LiveAmong(const std::vector<VirtualCamera*>& cameras);

 protected:
  void OnEnable() override;
  detail::ComponentList ListedIn() const override { return detail::ComponentList::VirtualCameras; }

 private:
  std::uint64_t activationOrder_ = 0;
};

}  // namespace engine
