/*
 * Forwards tester commands and values to the running game, with no state of its own beyond the
 * PropertyChanged listeners. Members backed by a service fetch it by type at each call and test it
 * for null, so they can be called while it is absent; the level pool switch, time scale,
 * preferences and save deletion use static calls instead. SetLevel() is the one setter here that
 * raises PropertyChanged itself.
 */
#include "template/core/debug/DebugOptionsStandardSetup.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/EngineStatics.h"
#include "template/core/locator/Tesk.h"
#include "template/core/optimisation/OptimizationService.h"
#include "template/core/save/SaveService.h"
#include "template/core/scenes/SceneService.h"
#include "template/core/score/ScoreService.h"

namespace Corvane {

using GameSystem::GameService;
using GameSystem::GameState;
using LevelSystem::LevelService;

// Reaches the private constructor as a friend, which std::make_unique could not do.
struct DebugOptionsAccess {
  static std::unique_ptr<DebugOptionsStandardSetup> Make() {
    return std::unique_ptr<DebugOptionsStandardSetup>(new DebugOptionsStandardSetup());
  }
};

DebugOptionsStandardSetup& DebugOptionsStandardSetup::Instance() {
  static std::unique_ptr<DebugOptionsStandardSetup> instance;
  static bool hooked = false;
  // The lambda drops the object together with its PropertyChanged listeners, so listeners have to
  // subscribe again on the object made by the next call.
  detail::ResetWithEngine(hooked, [] { instance.reset(); });
  if (!instance) instance = DebugOptionsAccess::Make();
  return *instance;
}

// Listeners get the object and a name but not the new value, so raise this after the change, when
// they can read it back.
void DebugOptionsStandardSetup::OnPropertyChanged(const std::string& propertyName) {
  PropertyChanged(*this, propertyName);
}

// Failed also stands for a missing service, so a caller can't tell that from a lost game.
GameState DebugOptionsStandardSetup::GetGameState() const {
  auto* game = Tesk::GetService<GameService>();
  return game ? game->CurrentGameState() : GameState::Failed;
}

void DebugOptionsStandardSetup::SetGameState(GameState state) {
  if (auto* game = Tesk::GetService<GameService>()) game->SetCurrentGameState(state);
}

std::int32_t DebugOptionsStandardSetup::Level() const {
  auto* levels = Tesk::GetService<LevelService>();
  return levels ? levels->CurrentLevelNumber() : 0;
}

// The number is stored first, then the level and its controller are set, and the two events come
// last so that listeners read the updated level. An input of -5 is stored as 0, and 12000000 as
// 9999999.
void DebugOptionsStandardSetup::SetLevel(std::int32_t level) {
  auto* levels = Tesk::GetService<LevelService>();
  if (!levels) return;
  levels->SetCurrentLevelNumber(std::clamp(level, 0, kMaxLevel));
  levels->SetLevel();
  levels->SetController();
  OnPropertyChanged("Level");
  OnPropertyChanged("LevelID");
}

std::string DebugOptionsStandardSetup::LevelID() const {
  auto* levels = Tesk::GetService<LevelService>();
  // The service can exist while no level is chosen, so both are tested before the id is read.
  if (!levels || !levels->CurrentLevel()) return "";
  return levels->CurrentLevel()->ID();
}

void DebugOptionsStandardSetup::LoadGameScene() {
  auto* scenes = Tesk::GetService<SceneService>();
  if (!scenes) return;
  // Cleared before the load begins, so that code run by the load already finds it false.
  scenes->ShouldLoadMetaScene = false;
  scenes->LoadGameScene(false).Forget();
}

void DebugOptionsStandardSetup::LoadMetaScene() {
  if (auto* scenes = Tesk::GetService<SceneService>()) scenes->LoadMetaScene(true);
}

void DebugOptionsStandardSetup::StartGame() {
  if (auto* game = Tesk::GetService<GameService>()) game->StartGame();
}
void DebugOptionsStandardSetup::WinGame() {
  if (auto* game = Tesk::GetService<GameService>()) game->WinGame();
}
void DebugOptionsStandardSetup::FailGame() {
  if (auto* game = Tesk::GetService<GameService>()) game->FailGame();
}
void DebugOptionsStandardSetup::SkipGame() {
  if (auto* game = Tesk::GetService<GameService>()) game->SkipGame();
}

double DebugOptionsStandardSetup::Currency() const {
  auto* currencies = Tesk::GetService<CurrencyService>();
  // Two things can be missing, the service or currency 0; both end as a null pointer and read as
  // 0, the same as an empty balance.
  auto* currency = currencies ? currencies->GetCurrency(0) : nullptr;
  return currency ? currency->Currency() : 0;
}

void DebugOptionsStandardSetup::SetCurrency(double amount) {
  auto* currencies = Tesk::GetService<CurrencyService>();
  if (auto* currency = currencies ? currencies->GetCurrency(0) : nullptr) currency->SetCurrency(amount, false);
}

double DebugOptionsStandardSetup::CurrentScore() const {
  auto* score = Tesk::GetService<ScoreService>();
  return score ? score->CurrentScore() : 0;
}
void DebugOptionsStandardSetup::SetCurrentScore(double value) {
  if (auto* score = Tesk::GetService<ScoreService>()) score->SetCurrentScore(value);
}
double DebugOptionsStandardSetup::BestScore() const {
  auto* score = Tesk::GetService<ScoreService>();
  return score ? score->BestScore() : 0;
}
void DebugOptionsStandardSetup::SetBestScore(double value) {
  if (auto* score = Tesk::GetService<ScoreService>()) score->SetBestScore(value);
}

// Static on LevelService, so the switch can be read and set with no level service registered.
bool DebugOptionsStandardSetup::ForceLevelPool() const { return LevelService::ForceLevelPool(); }
void DebugOptionsStandardSetup::SetForceLevelPool(bool value) { LevelService::SetForceLevelPool(value); }

float DebugOptionsStandardSetup::TimeScale() const { return engine::Time::timeScale(); }
// Passed on as given; unlike SetLevel(), no range is applied here.
void DebugOptionsStandardSetup::SetTimeScale(float scale) { engine::Time::setTimeScale(scale); }

void DebugOptionsStandardSetup::ClearPreferences() {
  engine::Preferences::DeleteAll();
  // Must follow DeleteAll(), so that the emptied store is what gets saved. The template save file
  // has its own command, DeleteSave().
  engine::Preferences::Save();
  engine::Debug::Log("Preference store cleared successfully.");
}

void DebugOptionsStandardSetup::DeleteSave() { SaveSystem::SaveService::DeleteSave(true); }

void DebugOptionsStandardSetup::DecreaseQualityLevel() {
  if (auto* optimisation = Tesk::GetService<OptimizationService>()) optimisation->DecreaseQualityLevel();
}
void DebugOptionsStandardSetup::IncreaseQualityLevel() {
  if (auto* optimisation = Tesk::GetService<OptimizationService>()) optimisation->IncreaseQualityLevel();
}

}  // namespace Corvane
