#pragma once
// The brain on the main camera: every frame it finds the live virtual camera (VirtualCamera::Live),
// blends from what the camera showed to it when it changes, and writes the camera's pose and field
// of view. It runs in the LateUpdate stage, after every other component's LateUpdate (its execution
// order is kExecutionOrder), so moves made in Update, routines, tweens and LateUpdate of the
// same frame are shown in that frame.
//
// A blend lasts the new camera's `blendInTime`, or `defaultBlendTime` when that is negative, in
// scaled time. The frame the live camera changes starts the blend at weight 0; each later pass
// adds the frame's scaled time; the blend ends (IsBlending false) in the pass where the elapsed
// time reaches the duration. Position and field of view are interpolated linearly, rotation
// spherically, from the pose shown when the blend began (a blend interrupted mid-way starts from
// the mixed pose) to the new camera's current state. A blend of 0 s cuts. With no live camera the
// main camera keeps its last pose.
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class CameraBrain : public Behaviour {
 public:
  ENGINE_AUTHORED(CameraBrain, defaultBlendTime)
  /// After every other component's LateUpdate.
  static constexpr int kExecutionOrder = 10000;

  /// Seconds.
  float defaultBlendTime = 2.0f;

  /// The live virtual camera of the last pass (null before the first or when there was none).
  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blending_; }
  /// Seconds of the running blend (0 when none).
  float BlendDuration() const { return blending_ ? blendDuration_ : 0.0f; }
  float BlendElapsed() const { return blending_ ? blendElapsed_ : 0.0f; }
  /// What the brain wrote last.
  const CameraState& CurrentState() const { return shown_; }

  /// The camera on this object (null when missing: then the brain only tracks the live camera).
  Camera* OutputCamera() const;

  /// The brain's pass; the LateUpdate stage calls it.
  void ManualUpdate();

 protected:
  void LateUpdate() override { ManualUpdate(); }

 private:
  Ref<VirtualCamera> active_;
  bool hadActive_ = false;
  bool blending_ = false;
  float blendDuration_ = 0.0f;
  float blendElapsed_ = 0.0f;
  CameraState blendFrom_;
  CameraState shown_;
};

}  // namespace engine
