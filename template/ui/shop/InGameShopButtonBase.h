#pragma once
// The three buttons of the shop strip. Each shows one variant of the set; selecting it makes that
// variant the active one (saved), shows the selected background and disables the button, so a
// selected button cannot be clicked again. Click, pointer down and pointer up come from the
// button component on the same object.
#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "template/ui/shop/UpgradeableObject.h"

namespace Corvane {

#define CORVANE_SHOP_BUTTON_FIELDS icon, backGround, defaultBg, selectedBg

class InGameShopButtonBase : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  static constexpr float kPressedScale = 0.94f;
  /// Seconds of scaled time of the press and release scale.
  static constexpr float kPressDuration = 0.1f;

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> backGround;
  engine::Sprite defaultBg;
  engine::Sprite selectedBg;

  /// Raised with this button by the base OnButtonSelected.
  engine::Event<InGameShopButtonBase&> OnSelected;

  /// The button component of this object, looked up on first use.
  engine::Button* Button();

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  /// Shows `obj`; selects this button at once when `obj` is the active variant. `obj` points into
  /// the shown set and keeps it alive.
  virtual void Init(std::shared_ptr<UpgradeableObject> obj);
  /// Bound to the button's click.
  virtual void OnButtonSelected();
  /// Clickable again, not selected, its variant no longer active (saved).
  virtual void SetDefault();
  UpgradeableObject* GetUpgradeableObject() const { return upgradeableObject.get(); }
  bool IsSelected() const { return isSelected; }

 protected:
  InGameShopButtonBase() = default;
  InGameShopButtonBase(const InGameShopButtonBase&) = delete;

  void Awake() override;
  /// Hides the offer objects once the variant is unlocked.
  virtual void CloseOffer() {}
  /// Whether a successful ad unlocks the variant in the save file.
  virtual bool SavesRewardedUnlock() const { return true; }
  /// Shows the "ingameshop" rewarded ad; selects and unlocks the variant once the reward is
  /// earned. Taps while the ad runs do nothing, and nothing resumes once the button is gone.
  engine::Task<> RewardedUnlock();

  std::shared_ptr<UpgradeableObject> upgradeableObject;
  bool isSelected = false;
  bool isAdInProgress = false;

 private:
  void ScaleTo(float scale);

  engine::Ref<engine::Button> button_;
  engine::ScopedConnection click_;
};

class InGameShopDefaultButton final : public InGameShopButtonBase {
 public:
  ENGINE_AUTHORED(InGameShopDefaultButton, CORVANE_SHOP_BUTTON_FIELDS)
};

/// Shows the price while the player can pay it, else the watch-an-ad offer.
class InGameShopBuyableButton final : public InGameShopButtonBase {
 public:
  ENGINE_AUTHORED(InGameShopBuyableButton, CORVANE_SHOP_BUTTON_FIELDS, normalButton, rewardedButton, lockIcon,
                  purchaseText)
  engine::Ref<engine::GameObject> normalButton;
  engine::Ref<engine::GameObject> rewardedButton;
  engine::Ref<engine::Image> lockIcon;
  /// Optional.
  engine::Ref<engine::Text> purchaseText;

  void Init(std::shared_ptr<UpgradeableObject> obj) override;
  void OnButtonSelected() override;

 protected:
  void CloseOffer() override;
};

/// Unlocked only by a rewarded ad.
class InGameShopRewardedButton final : public InGameShopButtonBase {
 public:
  ENGINE_AUTHORED(InGameShopRewardedButton, CORVANE_SHOP_BUTTON_FIELDS, rewardedButton, lockIcon)
  engine::Ref<engine::GameObject> rewardedButton;
  engine::Ref<engine::Image> lockIcon;

  void Init(std::shared_ptr<UpgradeableObject> obj) override;
  void OnButtonSelected() override;

 protected:
  void CloseOffer() override;
  bool SavesRewardedUnlock() const override { return static_cast<bool>(rewardedButton); }
};

}  // namespace Corvane
