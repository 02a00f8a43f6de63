/*
 * Carries one step through its life: Initialize binds the mini-game and leaves the camera off,
 * Activate starts play, and StepComplete reports the result and switches the step off.
 */
#include "template/core/levels/BaseStepHandler.h"

#include "engine/scene/GameObject.h"
#include "template/core/levels/BaseMiniGameHandler.h"

namespace Corvane::LevelSystem {

std::string BaseStepHandler::HeaderText() const {
  if (!headerText.empty()) return headerText;
  const auto* miniGame = GetMiniGameHandler<BaseMiniGameHandler>();
  return miniGame ? miniGame->HeaderText() : std::string();
}

void BaseStepHandler::Initialize(BaseMiniGameHandler* miniGame) {
  miniGameHandler = miniGame;
  isActiveAndPlaying = false;
  if (!virtualCamera) virtualCamera = GetComponentInChildren<engine::VirtualCamera>();
  if (engine::VirtualCamera* camera = virtualCamera.Get()) camera->SetEnabled(false);
  // Runs last, so a subclass can already use the mini-game handler and the camera found above.
  Init();
}

void BaseStepHandler::Activate() {
  SetEnabled(true);
  isActiveAndPlaying = true;
  StepStarted();
}

void BaseStepHandler::StepComplete(bool failed) {
  StepCompleted(failed);
  if (engine::VirtualCamera* camera = virtualCamera.Get()) camera->SetEnabled(false);
  OnStepComplete.Invoke(failed);
  // Listeners last for one run, so a replayed step needs them connected again.
  OnStepComplete.Clear();
  SetEnabled(false);
}

}  // namespace Corvane::LevelSystem
