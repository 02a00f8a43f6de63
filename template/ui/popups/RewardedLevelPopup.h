#pragma once
// Comes before a level marked as rewarded: the level is played after a rewarded ad, or skipped
// (counted as skipped, the game scene reloads). The skip acts once.
#include <functional>
#include <utility>

#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "template/ui/popups/BasePopup.h"

namespace Corvane::PopupSystem {

class RewardedLevelPopup : public BasePopup {
 public:
  static constexpr const char* kPlacement = "vip_level";

  ENGINE_AUTHORED(RewardedLevelPopup, CORVANE_BASE_POPUP_FIELDS, bannerImage, popupHeader, popupText, playButton,
                  skipButton, skipButtonAppearDelay)
  engine::Ref<engine::Image> bannerImage;
  engine::Ref<engine::Text> popupHeader;
  engine::Ref<engine::Text> popupText;
  engine::Ref<engine::Button> playButton;
  engine::Ref<engine::Button> skipButton;
  float skipButtonAppearDelay = 2.0f;

  /// The level's rewarded-popup header, text and banner; `onComplete` runs when the ad has
  /// rewarded the player, before the popup closes.
  template <class Level>
  void Init(const Level& level, std::function<void()> onComplete) {
    if (engine::Text* header = popupHeader.Get()) header->text = level.RewardedPopupHeader();
    if (engine::Text* body = popupText.Get()) body->text = level.RewardedPopupText();
    if (engine::Image* banner = bannerImage.Get()) banner->sprite = level.RewardedPopupImage();
    _onRewardedComplete = std::move(onComplete);
  }

  /// Shows the rewarded ad; fire and forget (the play button's click).
  void PlayRewardedLevel();
  /// Skips the level and reloads the game scene, once; nothing without a game service.
  void SkipGame();

 protected:
  void Start() override;

 private:
  void ActivateSkipButton();
  engine::Task<> ShowLevelAd();

  bool _clickedOnce = false;
  bool skipped_ = false;
  std::function<void()> _onRewardedComplete;
  engine::ScopedConnection playClick_;
  engine::ScopedConnection skipClick_;
};

}  // namespace Corvane::PopupSystem
