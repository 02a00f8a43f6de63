#pragma once
// The gift the level-won menu offers every few wins: a box opened by a rewarded ad, paying coins
// through the coin flow, then closing. It never traps the player: the skip is offered once an ad
// has ended without a reward, and a popup with nothing to pay into closes.
#include <cstdint>

#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "template/ui/currency/CurrencyPanelHandler.h"
#include "template/ui/popups/BasePopup.h"

namespace Corvane::PopupSystem {

class GiftPopup : public BasePopup {
 public:
  static constexpr const char* kPlacement = "level_gift";
  static constexpr const char* kOpenTrigger = "openBox";
  static constexpr float kBoxTurnDuration = 0.2f;
  /// After the trigger: the label pops in, then the coins go.
  static constexpr float kLabelDelay = 1.5f;
  static constexpr float kLabelDuration = 0.5f;
  static constexpr float kPayDelay = 2.0f;
  /// After the coins have landed.
  static constexpr float kCloseDelay = 0.5f;

  ENGINE_AUTHORED(GiftPopup, CORVANE_BASE_POPUP_FIELDS, currencyPanelHandler, playButton, skipButton, boxAnimator,
                  boxTween, skipButtonAppearDelay, giftAmount, showMoneyLabel, moneyLabel)
  /// Not read: the coins fly to whichever panel listens to the coin currency's flow.
  engine::Ref<CurrencyPanelHandler> currencyPanelHandler;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Button> skipButton;
  engine::Ref<engine::Animator> boxAnimator;
  /// The box's idle motion; the box turns on its object.
  engine::Ref<engine::TweenAnimation> boxTween;
  float skipButtonAppearDelay = 2.0f;
  std::int32_t giftAmount = 500;
  bool showMoneyLabel = true;
  engine::Ref<engine::Text> moneyLabel;

  /// Shows the rewarded ad; fire and forget (the play button's click).
  void PlayRewardedLevel();
  void OnSkipButtonPressed();

  /// An ad is showing, or the gift is taken or skipped.
  bool ClickedOnce() const { return _clickedOnce; }

 protected:
  void Start() override;

 private:
  void ActivateSkipButton();
  engine::Task<> ShowGiftAd();
  void OnSuccessRewarded();
  void OpenBox();
  void GiftMoneyAndDisappear();
  void CloseLater();

  bool _clickedOnce = false;
  bool skipDue_ = false;
  engine::ScopedConnection playClick_;
  engine::ScopedConnection skipClick_;
};

}  // namespace Corvane::PopupSystem
