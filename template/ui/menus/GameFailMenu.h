#pragma once
// Shown when a level is failed: a countdown ring, a retry of the same level for a rewarded ad,
// and otherwise (declined, or the countdown ran out) the level is skipped.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/ui/menus/BaseMenu.h"

namespace Corvane::MenuSystem {

class GameFailMenu : public BaseMenu, public engine::di::IInjectable {
 public:
  static constexpr const char* kRetryPlacement = "gamefailmenuretry";
  // The countdown, in seconds from the menu's appearance.
  static constexpr float kCountDownStart = 0.5f;
  static constexpr float kCountDownDuration = 10.0f;
  static constexpr float kNoThanksAt = 3.0f;
  static constexpr float kButtonScaleDuration = 0.25f;
  static constexpr float kAutoDeclineAt = kCountDownStart + kCountDownDuration + 2 * kButtonScaleDuration;

  ENGINE_AUTHORED(GameFailMenu, CORVANE_BASE_MENU_FIELDS, levelText, consolationText, emojis, emojiImage,
                  countDownImage, noThanksButton, rewardedButton, consolationTexts)
  engine::Ref<engine::Text> levelText;
  engine::Ref<engine::Text> consolationText;
  std::vector<engine::Sprite> emojis;
  engine::Ref<engine::Image> emojiImage;
  /// A filled ring emptied by the countdown.
  engine::Ref<engine::Image> countDownImage;
  engine::Ref<engine::Button> noThanksButton;
  engine::Ref<engine::Button> rewardedButton;
  std::vector<std::string> consolationTexts;

  void Inject(engine::di::Container& container) override;
  void Construct(std::shared_ptr<Framework::ITeskFrameworkGateway> frameworkGateway,
                 std::shared_ptr<StandardSetupConfigs> configs);

  /// Fire and forget: a rewarded ad, and the same level again when it paid.
  void OnRetryButtonTap();
  /// Skips the level (behind the no-internet popup where it applies).
  void OnNoThanksButtonPressed();
  void SpawnEmoji();

  bool IsClicked() const { return _isClicked; }

 protected:
  void PreAppear() override;

 private:
  engine::Task<> Retry();
  engine::Sequence CountDown();

  std::shared_ptr<Framework::ITeskFrameworkGateway> _frameworkGateway;
  std::shared_ptr<StandardSetupConfigs> _configs;
  engine::Tween _countDownSequence;
  bool _isClicked = false;
};

}  // namespace Corvane::MenuSystem
