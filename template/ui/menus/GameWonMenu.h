#pragma once
// Shown when a level is won: every few wins a gift popup first, then the level-complete coins fly
// to the coin panel, and once they have landed the next level loads (behind the no-internet popup
// while the device is offline and offline play is not allowed).
#include <memory>
#include <vector>

#include "engine/di/Container.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/currency/CurrencyService.h"
#include "template/ui/menus/BaseMenu.h"
#include "template/ui/popups/GiftPopup.h"

namespace Corvane::MenuSystem {

class GameWonMenu : public BaseMenu, public engine::di::IInjectable {
 public:
  /// The coin currency the level reward is paid into.
  static constexpr const char* kRewardCurrency = "Money";
  /// Where the reward coins start, in root-canvas units from its centre.
  static constexpr glm::vec2 kCoinSenderPosition{0.0f, -320.0f};
  /// Seconds between the gift popup's end (or the menu's first frame) and the payout.
  static constexpr float kPayoutDelay = 0.35f;

  ENGINE_AUTHORED(GameWonMenu, CORVANE_BASE_MENU_FIELDS, conffeties, emojiImage)
  /// Played when the gift popup closes.
  std::vector<engine::Ref<engine::ParticleSystem>> conffeties;
  engine::Ref<engine::Image> emojiImage;

  void Inject(engine::di::Container& container) override;
  void Construct(std::shared_ptr<StandardSetupConfigs> configs) { _configs = std::move(configs); }

  /// Continue: the no-internet gate, then the next level.
  void OnPlayButtonClick();
  void PlayConfettis();
  void PlayEmoji();

  PopupSystem::GiftPopup* GiftPopupShown() const { return giftPopup.Get(); }

 protected:
  void PreAppear() override;
  engine::Routine CRAppearProgress() override;

 private:
  CurrencyService* Currencies();
  void PayReward();

  std::shared_ptr<StandardSetupConfigs> _configs;
  engine::Ref<CurrencyService> _currencyService;
  engine::Ref<PopupSystem::GiftPopup> giftPopup;
  bool giftPopupDisappeared = false;
};

}  // namespace Corvane::MenuSystem
