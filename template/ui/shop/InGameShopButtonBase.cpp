/*
 * Runs a shop button from showing a variant to selecting it. Init stores the variant and selects
 * it at once if it is already active; later clicks arrive through the virtual OnButtonSelected.
 * The buyable and rewarded buttons use their override as a gate: they pay, start an ad or pass
 * straight on, and the base OnButtonSelected then does the actual selecting. RewardedUnlock is the
 * shared ad path, and SetDefault undoes a selection. The flags isSelected and isAdInProgress keep
 * repeated taps from paying or showing an ad twice.
 */
#include "template/ui/shop/InGameShopButtonBase.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/async/Combinators.h"
#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/tween/Tweens.h"
#include "framework/ads/IAdProvider.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane {
namespace {

constexpr const char* kPlacement = "ingameshop";

void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void HideImageObject(const engine::Ref<engine::Image>& image) {
  if (engine::Image* i = image.Get()) i->gameObject().SetActive(false);
}

}  // namespace

engine::Button* InGameShopButtonBase::Button() {
  if (!button_) button_ = GetComponent<engine::Button>();
  return button_.Get();
}

void InGameShopButtonBase::Awake() {
  // A click binding is not copied with a template, so each copy binds its own.
  if (engine::Button* b = Button()) click_ = engine::Connect(b->onClick, [this] { OnButtonSelected(); });
}

void InGameShopButtonBase::ScaleTo(float scale) {
  // Press and release tweens share this object as their id, so a quick release replaces the press
  // tween instead of running against it.
  engine::Tweens::Kill(this);
  engine::Tweens::Scale(transform(), scale, kPressDuration).SetId(engine::TweenId(this));
}

void InGameShopButtonBase::OnPointerDown(engine::PointerEventData&) { ScaleTo(kPressedScale); }
void InGameShopButtonBase::OnPointerUp(engine::PointerEventData&) { ScaleTo(1.0f); }

void InGameShopButtonBase::Init(std::shared_ptr<UpgradeableObject> obj) {
  // A null `obj` still replaces the old variant; the button then shows nothing new, and the other
  // methods check for it.
  upgradeableObject = std::move(obj);
  if (!upgradeableObject) return;
  if (engine::Image* image = icon.Get()) image->sprite = upgradeableObject->previewSprite;
  // This is a virtual call, so for an active variant a derived override runs before the derived
  // Init has set up its offer objects.
  if (upgradeableObject->IsActive()) OnButtonSelected();
}

void InGameShopButtonBase::OnButtonSelected() {
  // Listeners run before this variant is activated and before the button is disabled.
  if (!OnSelected.Empty()) OnSelected(*this);
  if (upgradeableObject) upgradeableObject->Activate();
  if (engine::Image* image = backGround.Get()) image->sprite = selectedBg;
  if (engine::Button* b = Button()) b->SetEnabled(false);
}

void InGameShopButtonBase::SetDefault() {
  isSelected = false;
  if (engine::Button* b = Button()) b->SetEnabled(true);
  if (upgradeableObject) upgradeableObject->Deactivate();
  if (engine::Image* image = backGround.Get()) image->sprite = defaultBg;
}

engine::Task<> InGameShopButtonBase::RewardedUnlock() {
  // The flag turns away a second tap while an ad is running; it is set further down, with no
  // suspension in between.
  if (isAdInProgress || !upgradeableObject) co_return;
  auto gateway = GameSystem::TeskFrameworkWrapper::FrameworkGateway();
  auto ad = gateway ? gateway->Services().Ad() : nullptr;
  if (!ad) {
    engine::Debug::LogError("InGameShop: there is no ad service for the rewarded unlock of " +
                            upgradeableObject->objectID + ".");
    co_return;
  }
  auto* levels = Tesk::GetService<LevelSystem::LevelService>();
  Framework::Analytics::AnalyticsParameters extras;
  extras.Set("level_index", levels ? levels->CurrentLevelNumber() : 0);
  extras.Set("rewarded_id", upgradeableObject->objectID);

  isAdInProgress = true;
  auto shown = engine::AttachCancellation(ad->ShowRewarded(kPlacement, std::move(extras)),
                                          GetCancellationTokenOnDestroy());
  bool earned = false;
  std::string failure;
  try {
    earned = co_await shown;
  } catch (const engine::OperationCanceledException&) {
    // The button is gone (a scene reload during the ad): touch nothing of it.
    co_return;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  // Cleared on success and failure alike, before any return below, so the offer can be tried again
  // after an ad that failed or earned nothing.
  isAdInProgress = false;
  if (!failure.empty()) {
    engine::Debug::LogError("InGameShop: the rewarded unlock of " + upgradeableObject->objectID + " failed: " + failure);
    co_return;
  }
  if (!earned) co_return;
  CloseOffer();
  if (SavesRewardedUnlock()) upgradeableObject->Unlock();
  isSelected = true;
  // Names the base version on purpose: the override would return at once, as isSelected is already
  // true.
  InGameShopButtonBase::OnButtonSelected();
}

// --- buyable ---------------------------------------------------------------------------------

void InGameShopBuyableButton::Init(std::shared_ptr<UpgradeableObject> obj) {
  InGameShopButtonBase::Init(std::move(obj));
  if (!upgradeableObject) return;
  // Affordability is read once here, so the offer shown reflects the balance at the time of Init,
  // while a click checks it again.
  if (upgradeableObject->CanAfford()) {
    SetObjectActive(rewardedButton, false);
    SetObjectActive(normalButton, true);
    if (engine::Text* text = purchaseText.Get()) {
      text->text = upgradeableObject->Price == 0 ? "Free" : std::to_string(upgradeableObject->Price);
    }
  } else {
    SetObjectActive(normalButton, false);
    SetObjectActive(rewardedButton, true);
  }
  // Comes last because the branches above switch an offer object on even for a variant that is
  // already unlocked.
  if (upgradeableObject->IsUnlocked()) CloseOffer();
}

void InGameShopBuyableButton::CloseOffer() {
  SetObjectActive(normalButton, false);
  SetObjectActive(rewardedButton, false);
  HideImageObject(lockIcon);
}

void InGameShopBuyableButton::OnButtonSelected() {
  if (isSelected || !upgradeableObject) return;
  if (upgradeableObject->IsUnlocked()) {
    InGameShopButtonBase::OnButtonSelected();
    isSelected = true;
    return;
  }
  if (upgradeableObject->CanAfford()) {
    // CanAfford found currency 0.
    TeskCurrency* coins = Tesk::GetService<CurrencyService>()->GetCurrency(0);
    // With 500 coins and a price of 200 this leaves 300. The price is taken before Unlock, and an
    // unlocked variant goes through the branch above, so it is not paid for again.
    coins->SetCurrency(coins->Currency() - upgradeableObject->Price, false);
    CloseOffer();
    upgradeableObject->Unlock();
    isSelected = true;
    InGameShopButtonBase::OnButtonSelected();
    return;
  }
  // Neither unlocked nor affordable: the click falls back to the rewarded ad, which unlocks
  // without taking coins.
  RewardedUnlock().Forget();
}

// --- rewarded --------------------------------------------------------------------------------

void InGameShopRewardedButton::Init(std::shared_ptr<UpgradeableObject> obj) {
  InGameShopButtonBase::Init(std::move(obj));
  if (upgradeableObject && upgradeableObject->IsUnlocked()) CloseOffer();
}

void InGameShopRewardedButton::CloseOffer() {
  SetObjectActive(rewardedButton, false);
  HideImageObject(lockIcon);
}

void InGameShopRewardedButton::OnButtonSelected() {
  if (isSelected || !upgradeableObject) return;
  if (upgradeableObject->IsUnlocked()) {
    InGameShopButtonBase::OnButtonSelected();
    return;
  }
  RewardedUnlock().Forget();
}

}  // namespace Corvane
