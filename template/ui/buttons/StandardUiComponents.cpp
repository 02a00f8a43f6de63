/*
 * Small screen handlers that look their service up at the moment of use and do nothing if it is
 * absent. The level label waits in a routine before it is written; the two buttons act directly
 * when called.
 */
#include "template/ui/buttons/StandardUiComponents.h"

#include "engine/text/Format.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/popups/SettingsPopup.h"

namespace Corvane::StandardUiComponents {

void LevelIndicatorHandler::Start() { StartRoutine(ShowLevel()); }

engine::Routine LevelIndicatorHandler::ShowLevel() {
  // The level service has chosen the level by then.
  co_await engine::routine::EndOfFrame();
  auto* levels = Tesk::GetService<LevelSystem::LevelService>();
  engine::Text* text = levelText.Get();
  if (!levels || !text) co_return;
  // The stored number counts from zero, so 0 is shown as "Level 1".
  text->text = engine::Format(kLevelFormat, levels->CurrentLevelNumber() + 1);
}

void RetryButtonHandler::OnRetryButtonClick() {
  if (isClicked_) return;
  // Set before the load starts, so a second tap during the load cannot start another one.
  isClicked_ = true;
  if (auto* scenes = Tesk::GetService<SceneService>()) scenes->LoadGameScene(true).Forget();
}

void SettingsButtonHandler::OnSettingsButtonClick() {
  if (auto* popups = Tesk::GetService<PopupSystem::PopupService>()) popups->Show<PopupSystem::SettingsPopup>();
}

}  // namespace Corvane::StandardUiComponents
