#include "template/ui/minigame/BaseSceneLevelHandler.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::LevelSystem {

void SceneLevelHandlerBase::OnEnable() {
  started_ = false;
  completed_ = false;
  auto* levels = Tesk::GetService<LevelService>();
  auto* controller = levels ? levels->GetController<SceneLevelController>() : nullptr;
  if (!controller) {
    engine::Debug::LogError("The level handler on '" + gameObject().name() + "' finds no scene-level controller.");
  } else {
    controller->RegisterLevelHandler(this);
  }
  if (auto* game = Tesk::GetService<GameSystem::GameService>()) {
    gameState_ = engine::Connect(game->OnGameStateChanged,
                                 [this](GameSystem::GameState state) { OnGameStateChanged(state); });
  }
}

void SceneLevelHandlerBase::OnDisable() { gameState_.Reset(); }

void SceneLevelHandlerBase::Init(std::shared_ptr<SceneLevel> level) {
  level_ = std::move(level);
  if (!defaultTutorialTextPosition) {
    if (auto* marker = GetComponentInChildren<TutorialSystem::TextTutorialPosition>()) {
      defaultTutorialTextPosition = marker->GetComponent<engine::RectTransform>();
    }
  }
  // Wakes the game service when it has not woken yet.
  Tesk::GetService<GameSystem::GameService>();
}

void SceneLevelHandlerBase::OnGameStateChanged(GameSystem::GameState state) {
  if (state == GameSystem::GameState::Playing) TryStartLevel();
}

void SceneLevelHandlerBase::TryStartLevel() {
  // Playing may be raised again (a second caller of StartGame); the level starts once.
  if (started_) return;
  started_ = true;
  if (level_ && level_->IsRewarded()) {
    engine::Debug::LogWarning("The level '" + level_->ID() +
                              "' is rewarded but no rewarded-level popup exists; it starts without one.");
  }
  StartLevel();
}

void SceneLevelHandlerBase::StartLevel() {
  onLevelStart_(CurrentLevelNumber());
  LevelStarted();
  ShowDefaultTutorialText();
}

void SceneLevelHandlerBase::ShowDefaultTutorialText() {
  HideDefaultTextTutorial();
  if (!level_ || level_->DefaultTutorialText().empty()) return;
  auto* tutorials = Tesk::GetService<TutorialSystem::TutorialService>();
  auto* hint = tutorials ? tutorials->Create<TutorialSystem::TextTutorial>() : nullptr;
  if (!hint) return;
  defaultTextTutorial = hint;
  hint->SetText(level_->DefaultTutorialText());
  if (defaultTutorialTextPosition) {
    hint->SetAnchor(defaultTutorialTextPosition.Get());
  } else {
    hint->SetAppearPosition(kDefaultTutorialPosition);
  }
  hint->Appear();
}

void SceneLevelHandlerBase::HideDefaultTextTutorial() {
  auto* hint = defaultTextTutorial.Get();
  if (!hint) return;
  if (auto* rect = hint->GetComponent<engine::RectTransform>()) engine::Tweens::Kill(rect);
  hint->Disappear();
}

void SceneLevelHandlerBase::SetDefaultTutorialText(const std::string& text, bool withAnimation) {
  if (auto* hint = defaultTextTutorial.Get()) hint->SetText(text, withAnimation);
}

void SceneLevelHandlerBase::CompleteLevel(bool isFail) {
  if (completed_) {
    engine::Debug::LogWarning("The level's result is already reported; CompleteLevel(" +
                              std::string(isFail ? "true" : "false") + ") is ignored.");
    return;
  }
  completed_ = true;
  HideDefaultTextTutorial();
  LevelCompleted(isFail);
  StartRoutine(ReportNextFrame(CurrentLevelNumber(), isFail));
}

engine::Routine SceneLevelHandlerBase::ReportNextFrame(std::int32_t levelNumber, bool isFail) {
  co_await engine::routine::NextFrame();
  onLevelComplete_(levelNumber, isFail);
}

std::int32_t SceneLevelHandlerBase::CurrentLevelNumber() {
  auto* levels = Tesk::GetService<LevelService>();
  return levels ? levels->CurrentLevelNumber() : 0;
}

}  // namespace Corvane::LevelSystem
