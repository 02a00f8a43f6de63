/*
 * Computes where a virtual camera stands and picks which one is live. ApplyStages writes the
 * follow and look-at results into the transform; State then reads that transform and adds noise to
 * a copy, so calling State first gives the pose from before the stages ran. Choosing is separate:
 * OnEnable stamps a camera from the process-wide counter, and LiveAmong compares priority first
 * and that stamp second.
 */
#include "engine/camera/VirtualCamera.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/detail/World.h"

namespace engine {

namespace {

// A new enable always beats every earlier one; only the order matters, so one counter for the
// process is enough.
std::uint64_t nextActivationOrder = 0;

// Axes are a third of a cycle apart so a shake is not a straight line.
constexpr double kAxisPhase = 2.0 * std::numbers::pi / 3.0;

// Because of the phase shifts, time 0 is not a zero offset: x starts at 0, y at about 0.87 and z
// at about -0.87 of their amplitudes.
glm::vec3 Wave(const glm::vec3& amplitude, double frequency, double time) {
  const double angle = 2.0 * std::numbers::pi * frequency * time;
  return {amplitude.x * static_cast<float>(std::sin(angle)), amplitude.y * static_cast<float>(std::sin(angle + kAxisPhase)),
          amplitude.z * static_cast<float>(std::sin(angle + 2.0 * kAxisPhase))};
}

}  // namespace

// The gain is folded in as time accumulates, so changing frequencyGain alters the speed from here
// on without making the shake jump.
void CameraNoise::Advance(float dt) { noiseTime_ += static_cast<double>(dt) * static_cast<double>(frequencyGain); }

glm::vec3 CameraNoise::PositionOffset() const {
  if (!profile) return glm::vec3(0.0f);
  return Wave(profile->positionAmplitude, profile->frequency, noiseTime_) * amplitudeGain;
}

glm::vec3 CameraNoise::RotationOffset() const {
  if (!profile) return glm::vec3(0.0f);
  return Wave(profile->rotationAmplitude, profile->frequency, noiseTime_) * amplitudeGain;
}

glm::vec3 CameraFollow::PositionFor(const glm::vec3& targetPosition, const glm::quat& targetRotation) const {
  // Heading only: the target's forward flattened onto the ground plane.
  const glm::vec3 forward = targetRotation * glm::vec3(0.0f, 0.0f, 1.0f);
  // A target facing +X gives atan2(1, 0), a quarter turn, which swings an offset of (0, 0, -10) to
  // (-10, 0, 0), still behind the target.
  const float yaw = std::atan2(forward.x, forward.z);
  const glm::quat heading = glm::angleAxis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
  return targetPosition + heading * followOffset;
}

CameraFollow* VirtualCamera::Follow() const { return gameObject().GetComponent<CameraFollow>(); }
CameraNoise* VirtualCamera::Noise() const { return gameObject().GetComponent<CameraNoise>(); }

CameraNoise& VirtualCamera::GetOrAddNoise() {
  if (CameraNoise* noise = Noise()) return *noise;
  return gameObject().AddComponent<CameraNoise>();
}

void VirtualCamera::ApplyStages() {
  Transform& own = transform();
  // Follow runs before look-at because the look direction is measured from the position the camera
  // has just been moved to.
  if (Transform* target = follow.Get()) {
    if (const CameraFollow* stage = Follow(); stage && stage->enabled()) {
      own.SetPosition(stage->PositionFor(target->position(), target->rotation()));
    }
  }
  if (Transform* target = lookAt.Get()) {
    const glm::vec3 direction = target->position() - own.position();
    // With the target practically at the camera there is no direction to normalize, so the old
    // rotation stays.
    if (glm::length(direction) > 1e-6f) {
      const glm::vec3 forward = glm::normalize(direction);
      // Straight up or down: keep world up usable by looking along world forward's up.
      const glm::vec3 up = std::abs(forward.y) > 0.9999f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
      own.SetRotation(glm::quatLookAtLH(forward, up));
    }
  }
}

CameraState VirtualCamera::State() const {
  CameraState state;
  const Transform& own = transform();
  state.position = own.position();
  state.rotation = own.rotation();
  state.fieldOfView = lens.fieldOfView;
  if (const CameraNoise* noise = Noise(); noise && noise->enabled() && noise->profile) {
    state.position += noise->PositionOffset();
    // Multiplying on the right applies the shake about the camera's own axes, not the world's.
    state.rotation = state.rotation * glm::quat(glm::radians(noise->RotationOffset()));
  }
  return state;
}

std::vector<VirtualCamera*> VirtualCamera::Enabled() {
  std::vector<VirtualCamera*> out;
  World* world = World::TryCurrent();
  if (!world) return out;
  for (Component* c : world->ListedInSearchOrder(detail::ComponentList::VirtualCameras)) {
    auto* camera = static_cast<VirtualCamera*>(c);
    if (camera->isActiveAndEnabled()) out.push_back(camera);
  }
  return out;
}

VirtualCamera* VirtualCamera::Live() { return LiveAmong(Enabled()); }

VirtualCamera* VirtualCamera::LiveAmong(const std::vector<VirtualCamera*>& cameras) {
  VirtualCamera* live = nullptr;
  for (VirtualCamera* camera : cameras) {
    // Priorities 10, 20, 20 with stamps 3, 1, 2 pick the third camera: the stamp counts only
    // between equal priorities.
    if (!live || camera->priority > live->priority ||
        (camera->priority == live->priority && camera->activationOrder_ > live->activationOrder_)) {
      live = camera;
    }
  }
  return live;
}

void VirtualCamera::OnEnable() {
  Behaviour::OnEnable();
  activationOrder_ = ++nextActivationOrder;
}

}  // namespace engine
