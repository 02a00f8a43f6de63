#pragma once
// The chalk: it travels its outline path only while a finger is held (TouchScreen each held
// frame, OnFingerUp when it lifts), and only once play has begun (CanMove). The painter under it
// draws the line on the floor as it goes.
#include "engine/input/Touch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/spline/Spline.h"

namespace Corvane::MiniGames::ChalkOutline {

class UIController;

class ChalkController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ChalkController, follower, visual, chalkMoveSpeed)

  engine::Ref<engine::SplineFollower> follower;
  /// The default chalk model.
  engine::Ref<engine::Transform> visual;
  /// Path speed while a finger is held, world units a second.
  float chalkMoveSpeed = 1.0f;

  engine::SplineFollower* Follower() const { return follower.Get(); }
  engine::Transform* Visual() const { return visual.Get(); }
  float CurrentMoveSpeed() const { return currentMoveSpeed; }
  bool CanMove = false;

  void TouchScreen();
  void OnFingerUp();

 protected:
  void Start() override;
  void Update() override;

 private:
  float currentMoveSpeed = 0.0f;
};

/// The scene's touch input of the level: a finger held anywhere but on the interface moves the
/// chalk, and its first press hides the hint.
class ChalkTouchInput : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ChalkTouchInput, chalk, uiController)

  engine::Ref<ChalkController> chalk;
  engine::Ref<UIController> uiController;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Down(engine::Finger& finger);
  void Held(engine::Finger& finger);
  void Up(engine::Finger& finger);

  engine::FingerBinding fingers_;
};

}  // namespace Corvane::MiniGames::ChalkOutline
