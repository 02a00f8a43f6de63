/*
 * Offers a gift in exchange for a rewarded ad. Start wires the two buttons and schedules the skip;
 * play awaits the ad, and a reward leads through turning the box, opening it and paying into
 * currency 0 to a delayed Disappear. _clickedOnce locks both button handlers while an ad is
 * pending and once the choice is final, and skipDue_ records that the skip delay has run out.
 */
#include "template/ui/popups/GiftPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/popups/PopupAds.h"

namespace Corvane::PopupSystem {
namespace {

void Show(const engine::Ref<engine::Button>& button, bool shown) {
  if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

}  // namespace

void GiftPopup::Start() {
  BasePopup::Start();
  if (engine::Button* skip = skipButton.Get()) {
    skipClick_ = engine::Connect(skip->onClick, [this] { OnSkipButtonPressed(); });
  }
  Show(skipButton, false);
  InvokeDelayed([this] { ActivateSkipButton(); }, skipButtonAppearDelay);
  if (engine::Button* play = playButton.Get()) {
    playClick_ = engine::Connect(play->onClick, [this] { PlayRewardedLevel(); });
  }
  if (engine::Text* label = moneyLabel.Get()) {
    label->text = std::to_string(giftAmount);
    label->gameObject().SetActive(showMoneyLabel);
    // Starts at zero so that OpenBox can grow the label to full size.
    if (showMoneyLabel) label->transform().SetLocalScale(glm::vec3(0.0f));
  }
}

void GiftPopup::ActivateSkipButton() {
  // Recorded even if the button stays hidden during an ad, so that ShowGiftAd can offer the skip
  // afterwards.
  skipDue_ = true;
  if (!_clickedOnce) Show(skipButton, true);
}

void GiftPopup::OnSkipButtonPressed() {
  if (_clickedOnce) return;
  _clickedOnce = true;
  Disappear();
}

void GiftPopup::PlayRewardedLevel() {
  if (_clickedOnce) return;
  _clickedOnce = true;
  ShowGiftAd().Forget();
}

engine::Task<> GiftPopup::ShowGiftAd() {
  // The token ties the wait to the popup's life; on cancellation the coroutine returns without
  // touching a member.
  auto shown = ShowRewardedFor(kPlacement, GetCancellationTokenOnDestroy());
  bool rewarded = false;
  try {
    rewarded = co_await shown;
  } catch (const engine::OperationCanceledException&) {
    co_return;  // the popup is gone
  }
  // Unlocks both buttons for another try. If the skip is not due yet, its timer shows it later.
  _clickedOnce = false;
  if (rewarded) {
    OnSuccessRewarded();
  } else if (skipDue_) {
    // Play was tapped before the skip delay ran out: the skip is offered now.
    Show(skipButton, true);
  }
}

void GiftPopup::OnSuccessRewarded() {
  Show(playButton, false);
  Show(skipButton, false);
  // Locks again what ShowGiftAd has just unlocked, so neither button handler acts during the
  // opening.
  _clickedOnce = true;
  engine::TweenAnimation* idle = boxTween.Get();
  if (idle) idle->Kill();
  // The idle tween's object is preferred, then the animator's; with neither, the box opens without
  // turning.
  engine::Transform* box = idle ? &idle->transform() : boxAnimator ? &boxAnimator->transform() : nullptr;
  if (!box) {
    OpenBox();
    return;
  }
  engine::Tweens::LocalRotate(*box, {0.0f, 180.0f, 0.0f}, kBoxTurnDuration, engine::RotateMode::Shortest)
      .OnComplete([self = engine::Ref<GiftPopup>(*this)] {
        // The turn may complete after the popup is gone, so the callback goes through a Ref and
        // does nothing when that is null.
        if (GiftPopup* popup = self.Get()) popup->OpenBox();
      });
}

void GiftPopup::OpenBox() {
  if (engine::Animator* animator = boxAnimator.Get()) animator->SetTrigger(kOpenTrigger);
  InvokeDelayed(
      [this] {
        if (engine::Text* label = moneyLabel.Get()) {
          engine::Tweens::Scale(label->transform(), glm::vec3(1.0f), kLabelDuration).SetEase(engine::Ease::OutBack);
        }
      },
      kLabelDelay);
  // This delay and the label's both count from the opening, not one after the other.
  InvokeDelayed([this] { GiftMoneyAndDisappear(); }, kPayDelay);
}

void GiftPopup::GiftMoneyAndDisappear() {
  auto* currencies = Tesk::GetService<CurrencyService>();
  TeskCurrency* coins = currencies ? currencies->GetCurrency(0) : nullptr;
  if (!coins) {
    engine::Debug::LogError("The gift popup has no currency 0 to pay into; it closes without a gift.");
    Disappear();
    return;
  }
  if (!coins->HasFlowListener()) {
    // Nothing would ever report the landing coins: pay at once and close.
    engine::Debug::LogError("No panel shows the coin flow of the gift; the coins are paid without it.");
    coins->AddCurrency(giftAmount, true);
    CloseLater();
    return;
  }
  // Here the closing waits for the flow's callback, whereas the direct payment above schedules it
  // at once.
  coins->AddCurrency(giftAmount, glm::vec2(0.0f),
                     [self = engine::Ref<GiftPopup>(*this)] {
                       if (GiftPopup* popup = self.Get()) popup->CloseLater();
                     },
                     0);
}

void GiftPopup::CloseLater() {
  InvokeDelayed([this] { Disappear(); }, kCloseDelay);
}

}  // namespace Corvane::PopupSystem
