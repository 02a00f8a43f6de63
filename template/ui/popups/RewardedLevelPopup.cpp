/*
 * Start wires the two buttons and hides the skip until its delay has run. Play leads through
 * ShowLevelAd, which runs the completion callback and closes the popup on a reward; skip leads to
 * the game service and a scene reload. Each path has its own flag against repeated taps.
 */
#include "template/ui/popups/RewardedLevelPopup.h"

#include "engine/scene/GameObject.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/popups/PopupAds.h"

namespace Corvane::PopupSystem {

void RewardedLevelPopup::Start() {
  BasePopup::Start();
  if (engine::Button* skip = skipButton.Get()) {
    skipClick_ = engine::Connect(skip->onClick, [this] { SkipGame(); });
    skip->gameObject().SetActive(false);
  }
  InvokeDelayed([this] { ActivateSkipButton(); }, skipButtonAppearDelay);
  if (engine::Button* play = playButton.Get()) {
    playClick_ = engine::Connect(play->onClick, [this] { PlayRewardedLevel(); });
  }
}

void RewardedLevelPopup::ActivateSkipButton() {
  if (engine::Button* skip = skipButton.Get()) skip->gameObject().SetActive(true);
}

void RewardedLevelPopup::PlayRewardedLevel() {
  if (_clickedOnce) return;
  // Set before the ad starts, so further taps during it return at once.
  _clickedOnce = true;
  ShowLevelAd().Forget();
}

engine::Task<> RewardedLevelPopup::ShowLevelAd() {
  auto shown = ShowRewardedFor(kPlacement, GetCancellationTokenOnDestroy());
  bool rewarded = false;
  try {
    rewarded = co_await shown;
  } catch (const engine::OperationCanceledException&) {
    co_return;  // the popup is gone, and with it the level it was for
  }
  // Cleared before the result is looked at, so that after an ad without a reward the play button
  // works again.
  _clickedOnce = false;
  if (!rewarded) co_return;
  if (_onRewardedComplete) _onRewardedComplete();
  Disappear();
}

void RewardedLevelPopup::SkipGame() {
  // Two taps before the reload would skip two levels.
  if (skipped_ || !Tesk::HasService<GameSystem::GameService>()) return;
  // Set only after the service check, so a tap without a game service does not use up the skip.
  skipped_ = true;
  Tesk::GetService<GameSystem::GameService>()->SkipGame();
  if (auto* scenes = Tesk::GetService<SceneService>()) scenes->LoadGameScene(true).Forget();
}

}  // namespace Corvane::PopupSystem
