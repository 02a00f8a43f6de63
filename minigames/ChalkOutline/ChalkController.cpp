/*
 * Turns touches into chalk motion: a held finger sets the speed, lifting it sets zero, and Update
 * hands the current speed to the path follower. Touches that began on the interface are ignored.
 */
#include "minigames/ChalkOutline/ChalkController.h"

#include "minigames/ChalkOutline/UIController.h"

namespace Corvane::MiniGames::ChalkOutline {

void ChalkController::Start() { currentMoveSpeed = 0.0f; }

void ChalkController::TouchScreen() {
  // Read again on each held frame, so a finger already down when CanMove turns true starts the
  // chalk without a new press.
  if (CanMove) currentMoveSpeed = chalkMoveSpeed;
}

void ChalkController::OnFingerUp() { currentMoveSpeed = 0.0f; }

void ChalkController::Update() {
  if (engine::SplineFollower* path = follower.Get()) path->followSpeed = currentMoveSpeed;
}

void ChalkTouchInput::OnEnable() {
  fingers_.Bind([this](engine::Finger& f) { Down(f); }, [this](engine::Finger& f) { Held(f); },
                [this](engine::Finger& f) { Up(f); });
}

void ChalkTouchInput::OnDisable() { fingers_.Unbind(); }

void ChalkTouchInput::Down(engine::Finger& finger) {
  if (finger.startedOverGui) return;
  if (UIController* ui = uiController.Get()) ui->HideTutorial();
}

void ChalkTouchInput::Held(engine::Finger& finger) {
  if (finger.startedOverGui || finger.up) return;
  if (ChalkController* c = chalk.Get()) c->TouchScreen();
}

void ChalkTouchInput::Up(engine::Finger& finger) {
  if (finger.startedOverGui) return;
  if (ChalkController* c = chalk.Get()) c->OnFingerUp();
}

}  // namespace Corvane::MiniGames::ChalkOutline
