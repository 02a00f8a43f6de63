/*
 * Plays the steps of a mini-game in turn, connected to one running step at a time. Init has to
 * come first, since it fills the step list. Activate then leads to StartStep, and each successful
 * OnStepCompleted moves the index and starts the next step, until the last one leads to
 * MiniGameCompleted. A failed step ends the chain without MiniGameCompleted, so the owner learns
 * of it from OnStepComplete alone.
 */
#include "template/core/levels/BaseMiniGameHandler.h"

#include "engine/scene/GameObject.h"
#include "template/core/levels/MiniGameInterstitials.h"

namespace Corvane::LevelSystem {

void BaseMiniGameHandler::Inject(engine::di::Container& container) {
  Construct(container.Resolve<Framework::ITeskFrameworkGateway>(), container.Resolve<StandardSetupConfigs>());
}

void BaseMiniGameHandler::Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                                    std::shared_ptr<StandardSetupConfigs> configs) {
  _frameworkGateway = std::move(frameworkGateway);
  _configs = std::move(configs);
}

void BaseMiniGameHandler::Init(engine::Component* handler) {
  levelHandler = handler;
  if (engine::VirtualCamera* camera = virtualCamera.Get()) camera->SetEnabled(false);
  steps.clear();
  for (BaseStepHandler* step : gameObject().GetComponentsInChildren<BaseStepHandler>()) steps.emplace_back(step);
  stepCountInMiniGame = static_cast<int>(steps.size());
  for (const auto& step : steps) step->Initialize(this);
  // Starts at 1 so the first step is left as it is: of three steps, 1 and 2 go off. With none or
  // one the loop does nothing.
  for (std::size_t i = 1; i < steps.size(); ++i) steps[i]->SetEnabled(false);
}

engine::VirtualCamera* BaseMiniGameHandler::GetVirtualCamera() const {
  if (const BaseStepHandler* step = currentStep.Get()) {
    if (engine::VirtualCamera* own = step->VirtualCamera()) return own;
  }
  return virtualCamera.Get();
}

void BaseMiniGameHandler::MiniGameStarted() {
  stepIndex = 0;
  StartStep();
}

void BaseMiniGameHandler::StartStep() {
  stepCompleted_.Reset();
  if (stepIndex < 0 || stepIndex >= stepCountInMiniGame) {
    // A mini-game without steps has nothing to play: it is done at once.
    MiniGameCompleted(false);
    return;
  }
  BaseStepHandler* step = steps[static_cast<std::size_t>(stepIndex)].Get();
  if (!step) return;
  currentStep = step;
  step->Activate();
  // Connected before OnStepStart is raised, so a step that a listener completes at once is still
  // heard.
  stepCompleted_ = engine::Connect(step->OnStepComplete, [this](bool failed) { OnStepCompleted(failed); });
  OnStepStart.Invoke(stepIndex);
}

void BaseMiniGameHandler::OnStepCompleted(bool failed) {
  // Dropped first, so a step that reports its end twice moves the index only once.
  stepCompleted_.Reset();
  const bool wantsAd = WantsMiniGameInterstitial(_configs, &StandardSetupConfigs::StandardSetupConfigData::hasAdOnStepComplete);
  OnStepComplete.Invoke(stepIndex, failed);
  // With no current step, GetVirtualCamera falls back to the mini-game's own camera. After a
  // failure stepIndex still names the failed step.
  currentStep = nullptr;
  if (!failed) {
    ++stepIndex;
    if (stepIndex < stepCountInMiniGame) {
      StartStep();
    } else {
      MiniGameCompleted(false);
    }
  }
  // Requested last, once the next step or the mini-game's end has been handled. A failed step can
  // ask for an ad too.
  if (wantsAd) RequestMiniGameInterstitial(_frameworkGateway, kStepCompletedPlacement);
}

void BaseMiniGameHandler::MiniGameCompleted(bool failed) { OnMiniGameComplete.Invoke(miniGameId, failed); }

}  // namespace Corvane::LevelSystem
