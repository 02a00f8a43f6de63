/*
 * Offers a rewarded retry against a running countdown. PreAppear starts the countdown, whose last
 * step acts as a press of the no-thanks button. Retry shows an ad and reloads the scene if it was
 * rewarded; no-thanks skips the level and then loads the scene. _isClicked is shared by both
 * paths, so whichever comes first blocks the other until it is cleared.
 */
#include "template/ui/menus/GameFailMenu.h"

#include "engine/async/Combinators.h"
#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "framework/ads/IAdProvider.h"
#include "template/core/extensions/IEnumerableExtensions.h"
#include "template/core/game/GameService.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/menus/MenuFlow.h"
#include "template/ui/popups/PopupAds.h"
// After the scene headers: the tween headers' detail names would shadow theirs.
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace Corvane::MenuSystem {

// When no gateway was resolved, Retry falls back to the one held by TeskFrameworkWrapper.
void GameFailMenu::Inject(engine::di::Container& container) {
  Construct(container.TryResolve<Framework::ITeskFrameworkGateway>(), container.TryResolve<StandardSetupConfigs>());
}

void GameFailMenu::Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                             std::shared_ptr<StandardSetupConfigs> configs) {
  _frameworkGateway = std::move(frameworkGateway);
  _configs = std::move(configs);
}

void GameFailMenu::PreAppear() {
  BaseMenu::PreAppear();
  _countDownSequence = CountDown();
  if (engine::Text* text = levelText.Get()) {
    const auto* levels = Tesk::GetService<LevelSystem::LevelService>();
    // The level number counts from zero: 4 reads "LEVEL 5", and without a LevelService the text is
    // "LEVEL 1".
    text->text = "LEVEL " + std::to_string((levels ? levels->CurrentLevelNumber() : 0) + 1);
  }
}

// Runs a pause, the draining ring, the shrinking rewarded button, a second pause and then the
// automatic no-thanks. A missing ring or rewarded button is replaced by an interval of the same
// length, so the callback comes at the same time either way. The no-thanks button is inserted at a
// fixed time and grows alongside.
engine::Sequence GameFailMenu::CountDown() {
  engine::Sequence sequence = engine::Tweens::Sequence();
  sequence.AppendInterval(kCountDownStart);
  if (engine::Image* ring = countDownImage.Get()) {
    sequence.Append(engine::Tweens::FillAmount(*ring, 0.0f, kCountDownDuration).SetEase(engine::Ease::Linear));
  } else {
    sequence.AppendInterval(kCountDownDuration);
  }
  if (engine::Button* noThanks = noThanksButton.Get()) {
    sequence.Insert(kNoThanksAt, engine::Tweens::Scale(noThanks->transform(), 1.0f, kButtonScaleDuration));
  }
  if (engine::Button* rewarded = rewardedButton.Get()) {
    sequence.Append(
        engine::Tweens::Scale(rewarded->transform(), 0.0f, kButtonScaleDuration).SetEase(engine::Ease::InBack));
  } else {
    sequence.AppendInterval(kButtonScaleDuration);
  }
  sequence.AppendInterval(kButtonScaleDuration);
  const engine::Ref<GameFailMenu> self(this);
  sequence.AppendCallback([self] {
    if (GameFailMenu* menu = self.Get()) menu->OnNoThanksButtonPressed();
  });
  sequence.SetLink(self);
  return sequence;
}

void GameFailMenu::OnRetryButtonTap() {
  if (_isClicked) return;
  _isClicked = true;
  Retry().Forget();
}

engine::Task<> GameFailMenu::Retry() {
  auto gateway = _frameworkGateway ? _frameworkGateway : GameSystem::TeskFrameworkWrapper::FrameworkGateway();
  auto ads = gateway ? gateway->Services().Ad() : nullptr;
  bool rewarded = false;
  if (!ads) {
    engine::Debug::LogWarning("GameFailMenu: no ad service for the rewarded retry.");
  } else {
    // Resumes only while the menu lives: a reload during the ad destroys it.
    auto shown = engine::AttachCancellation(ads->ShowRewarded(kRetryPlacement, PopupSystem::LevelAdExtras()),
                                            GetCancellationTokenOnDestroy());
    try {
      rewarded = co_await shown;
    } catch (const engine::OperationCanceledException&) {
      // Leaves without touching a member, since the menu may already be destroyed.
      co_return;
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string("GameFailMenu: the rewarded retry failed: ") + e.what());
    }
  }
  if (rewarded) {
    // The fail kept the level number, so the reload plays the same level.
    LoadNextGameScene("GameFailMenu");
    co_return;
  }
  // Reached when there was no ad service, the ad failed or no reward was earned; both buttons
  // respond again.
  _isClicked = false;
}

void GameFailMenu::OnNoThanksButtonPressed() {
  if (_isClicked) return;
  _isClicked = true;
  if (NoInternetGateCloses(_configs.get())) {
    if (PopupSystem::NoInternetPopup* popup = ShowNoInternetPopup("GameFailMenu")) {
      const engine::Ref<GameFailMenu> self(this);
      // Closing the popup repeats the press, so the gate is checked again and the popup returns
      // while it still closes. _isClicked has to be cleared first, or the repeated call would
      // return at once. The handler holds a Ref because the popup may outlast the menu.
      popup->OnPostDisappear() += [self] {
        if (GameFailMenu* menu = self.Get()) {
          menu->_isClicked = false;
          menu->OnNoThanksButtonPressed();
        }
      };
      popup->Appear();
      return;
    }
  }
  Disappear();
  if (auto* game = Tesk::GetService<GameSystem::GameService>()) {
    // Comes before the scene load; a missing GameService is only logged and the scene loads
    // anyway.
    game->SkipGame();
  } else {
    engine::Debug::LogError("GameFailMenu: no GameService to skip the level.");
  }
  LoadNextGameScene("GameFailMenu");
}

void GameFailMenu::SpawnEmoji() {
  if (engine::Image* image = emojiImage.Get()) {
    image->sprite = IEnumerableExtensions::GetRandom(emojis);
    engine::Transform& t = image->transform();
    // Back to the origin first, so the bob runs between y 0 and 25, one second each way.
    t.SetLocalPosition({0.0f, 0.0f, 0.0f});
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Tweens::LocalMoveY(t, 25.0f, 1.0f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  }
  if (engine::Text* text = consolationText.Get()) text->text = IEnumerableExtensions::GetRandom(consolationTexts);
}

}  // namespace Corvane::MenuSystem
