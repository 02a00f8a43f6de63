/*
 * Carries one scene level from registration to its result. Init supplies the level and the shop
 * variants and has to come before the start; then the Playing change or the first-frame routine
 * reaches TryStartLevel, which may put a reward popup in front of StartLevel. CompleteLevel ends
 * the run and reports the result one frame later. The flags started_ and completed_, cleared on
 * enable, let the start and the result each happen once per run.
 */
#include "template/ui/minigame/BaseSceneLevelHandler.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/minigame/ProgressReports.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/popups/RewardedLevelPopup.h"
#include "template/ui/shop/InGameShopService.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::LevelSystem {

void SceneLevelHandlerBase::OnEnable() {
  // A handler that is enabled again begins a new run, so both one-time flags are cleared.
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
    // The home menu can start the game while this level's scene is still loading: the Playing
    // change has then come and gone, so the level starts once its handler has had a first frame.
    if (game->IsGamePlaying()) StartRoutine(StartAfterFirstFrame());
  }
}

engine::Routine SceneLevelHandlerBase::StartAfterFirstFrame() {
  co_await engine::routine::NextFrame();
  // A frame has passed, so the service and its state are both asked for again; the game may have
  // stopped playing in between.
  auto* game = Tesk::HasService<GameSystem::GameService>() ? Tesk::GetService<GameSystem::GameService>() : nullptr;
  if (game && game->IsGamePlaying()) TryStartLevel();
}

void SceneLevelHandlerBase::OnDisable() { gameState_.Reset(); }

void SceneLevelHandlerBase::Report(const std::string& kind, const std::string& text) {
  ProgressReports::Current().Raise(kind, text);
}

void SceneLevelHandlerBase::Init(std::shared_ptr<SceneLevel> level) {
  level_ = std::move(level);
  // A position that is already set wins; the marker among the children is searched for only when
  // there is none.
  if (!defaultTutorialTextPosition) {
    if (auto* marker = GetComponentInChildren<TutorialSystem::TextTutorialPosition>()) {
      defaultTutorialTextPosition = marker->GetComponent<engine::RectTransform>();
    }
  }
  PrepareInGameShop();
  // Wakes the game service when it has not woken yet.
  Tesk::GetService<GameSystem::GameService>();
}

// Fills two parallel lists: entry i of initialObjects is the variant chosen from set i of
// currentInGameShopDataset, and StartLevel pairs them by index. A set that does not load is left
// out of both, so with sets A, B and C where B fails, index 1 means C in each list.
void SceneLevelHandlerBase::PrepareInGameShop() {
  if (!defaultInGameShopPosition) {
    if (auto* marker = GetComponentInChildren<InGameShopPosition>()) {
      defaultInGameShopPosition = marker->GetComponent<engine::RectTransform>();
    }
  }
  // A second registration prepares afresh rather than offering every set twice.
  currentInGameShopDataset.clear();
  initialObjects.clear();
  if (!level_) return;
  for (const std::string& name : level_->InGameShopDataSet()) {
    std::shared_ptr<InGameShopData> set = InGameShopData::Load(name);
    if (!set) {
      engine::Debug::LogError("The level '" + level_->ID() + "' offers the shop set '" + name +
                              "', which does not load; it is left out.");
      continue;
    }
    // The first active bought variant wins, then the first active rewarded one, then the set's
    // default. With a bought and a rewarded variant both active, the bought one is chosen.
    UpgradeableObject* chosen = nullptr;
    for (auto& bought : set->BuyableObjects()) {
      if (bought.IsActive()) {
        chosen = &bought;
        break;
      }
    }
    if (!chosen) {
      for (auto& rewarded : set->RewardedObjects()) {
        if (rewarded.IsActive()) {
          chosen = &rewarded;
          break;
        }
      }
    }
    if (!chosen) chosen = &set->DefaultObject();
    chosen->Activate();
    chosen->Unlock();
    // Moving the shared pointer does not move the set, so chosen still points to the same variant;
    // the list now keeps the set alive for it.
    currentInGameShopDataset.push_back(std::move(set));
    initialObjects.push_back(chosen);
  }
}

void SceneLevelHandlerBase::OnGameStateChanged(GameSystem::GameState state) {
  if (state == GameSystem::GameState::Playing) TryStartLevel();
}

void SceneLevelHandlerBase::TryStartLevel() {
  // Playing may be raised again (a second caller of StartGame); the level starts once.
  if (started_) return;
  // Set before the popup is made, not when the level starts: Playing raised again while the popup
  // is open would otherwise bring up a second one.
  started_ = true;
  if (!level_ || !level_->IsRewarded()) {
    StartLevel();
    return;
  }
  auto* popups = Tesk::GetService<PopupSystem::PopupService>();
  auto* popup = popups ? popups->Create<PopupSystem::RewardedLevelPopup>() : nullptr;
  if (!popup) {
    // Without its gate the level is still played: a player is never left in front of nothing.
    engine::Debug::LogError("The level '" + level_->ID() +
                            "' is rewarded but no rewarded-level popup can be made; it starts without one.");
    StartLevel();
    return;
  }
  // The reward may come after this handler's scene is gone.
  engine::Ref<SceneLevelHandlerBase> self(*this);
  popup->Init(*level_, [self] {
    if (SceneLevelHandlerBase* handler = self.Get()) handler->StartLevel();
  });
  popup->Appear();
}

// The order matters to a mini-game: listeners hear the level number first, LevelStarted runs next,
// and the chosen variants arrive last, when its own setup has been done.
void SceneLevelHandlerBase::StartLevel() {
  onLevelStart_(CurrentLevelNumber());
  LevelStarted();
  ShowDefaultTutorialText();
  if (level_ && level_->ShowOnStart()) ShowInGameShopUI(0, 0.0f);
  // The mini-game dresses itself in the chosen variants.
  for (std::size_t i = 0; i < currentInGameShopDataset.size(); ++i) {
    currentInGameShopDataset[i]->OnDataChanged(*initialObjects[i]);
  }
}

// The strip is hidden before the index is checked, so with two sets an index of 2 only hides what
// was showing.
void SceneLevelHandlerBase::ShowInGameShopUI(std::size_t index, float delay) {
  HideInGameShopUI();
  if (index >= currentInGameShopDataset.size()) return;
  auto* shop = Tesk::GetService<InGameShopService>();
  if (!shop) {
    engine::Debug::LogError("The level's shop cannot show: there is no in-game shop service.");
    return;
  }
  if (defaultInGameShopPosition) shop->SetParent(defaultInGameShopPosition.Get());
  shop->Init(currentInGameShopDataset[index]);
  shop->Appear(delay);
}

void SceneLevelHandlerBase::HideInGameShopUI() {
  // An unregistered shop service has shown no strip; a level without a shop asks nothing of it.
  if (!Tesk::HasService<InGameShopService>()) return;
  Tesk::GetService<InGameShopService>()->Disappear();
}

void SceneLevelHandlerBase::ShowDefaultTutorialText() {
  // Takes away the hint of an earlier call first, even when the level has no text of its own to
  // show.
  HideDefaultTextTutorial();
  if (!level_ || level_->DefaultTutorialText().empty()) return;
  auto* tutorials = Tesk::GetService<TutorialSystem::TutorialService>();
  auto* hint = tutorials ? tutorials->Create<TutorialSystem::TextTutorial>() : nullptr;
  if (!hint) return;
  defaultTextTutorial = hint;
  hint->SetText(level_->DefaultTutorialText());
  // An anchor in the scene takes precedence; the fixed position is the fallback for a level that
  // has none.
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
  // Tweens still running on the hint's rectangle are ended first so that they do not compete with
  // its disappearance.
  if (auto* rect = hint->GetComponent<engine::RectTransform>()) engine::Tweens::Kill(rect);
  hint->Disappear();
}

// Changes only a hint that exists already; without one the text is dropped and not kept for a
// later hint.
void SceneLevelHandlerBase::SetDefaultTutorialText(const std::string& text, bool withAnimation) {
  if (auto* hint = defaultTextTutorial.Get()) hint->SetText(text, withAnimation);
}

// The first result stands: CompleteLevel(false) followed by CompleteLevel(true) remains a win, and
// the second call only logs a warning.
void SceneLevelHandlerBase::CompleteLevel(bool isFail) {
  if (completed_) {
    engine::Debug::LogWarning("The level's result is already reported; CompleteLevel(" +
                              std::string(isFail ? "true" : "false") + ") is ignored.");
    return;
  }
  // Set before LevelCompleted, so an override that calls CompleteLevel again is turned away and
  // does not recurse.
  completed_ = true;
  HideDefaultTextTutorial();
  LevelCompleted(isFail);
  HideInGameShopUI();
  // The level number is read now and passed by value, because by the next frame the current level
  // may have changed.
  StartRoutine(ReportNextFrame(CurrentLevelNumber(), isFail));
}

engine::Routine SceneLevelHandlerBase::ReportNextFrame(std::int32_t levelNumber, bool isFail) {
  // The wait lets the call that ended the level finish, including the hiding of hint and shop,
  // before listeners react to the result.
  co_await engine::routine::NextFrame();
  onLevelComplete_(levelNumber, isFail);
}

std::int32_t SceneLevelHandlerBase::CurrentLevelNumber() {
  auto* levels = Tesk::GetService<LevelService>();
  return levels ? levels->CurrentLevelNumber() : 0;
}

}  // namespace Corvane::LevelSystem
