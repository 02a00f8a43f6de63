#pragma once
// The shop's tests: a gateway whose only service is an ad service scripted per rewarded show
// (earn, decline, fail, or hold until the test answers), the coin currency, a level service at
// a chosen level, and a shop strip template built as a designer would author it.
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Canvas.h"
#include "framework/ads/IAdProvider.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/levels/LevelService.h"
#include "template/core/save/SaveService.h"
#include "template/ui/shop/InGameShopService.h"
#include "tests/support/template/QuietAdProvider.h"
#include "tests/support/template/QuietGateway.h"
#include "tests/template/ui/UiFrames.h"

namespace Corvane::testing {

enum class AdAnswer { Earn, Decline, Fail, Hold };

class ScriptedAd final : public Corvane::testing::QuietAdProvider {
 public:
  /// Answers, one per rewarded show, oldest first; Decline once they run out.
  std::deque<AdAnswer> answers;
  /// "placement level_index rewarded_id" per rewarded show.
  std::vector<std::string> shows;
  std::shared_ptr<engine::CompletionSource<bool>> held;

  engine::Task<bool> ShowRewarded(std::string placement, Framework::Ads::AdExtras extras) override {
    std::string entry = placement;
    if (extras) {
      for (const char* name : {"level_index", "rewarded_id"}) {
        const auto* value = extras->Find(name);
        entry += " " + (value ? value->ToString() : std::string("-"));
      }
    }
    shows.push_back(entry);
    const AdAnswer answer = answers.empty() ? AdAnswer::Decline : answers.front();
    if (!answers.empty()) answers.pop_front();
    if (answer == AdAnswer::Fail) throw std::runtime_error("no fill");
    if (answer != AdAnswer::Hold) co_return answer == AdAnswer::Earn;
    held = std::make_shared<engine::CompletionSource<bool>>();
    auto waiting = held->Task();
    co_return co_await waiting;
  }
};

class AdOnlyGateway final : public Corvane::testing::QuietGateway {
 public:
  explicit AdOnlyGateway(std::shared_ptr<ScriptedAd> ad) : ad_(std::move(ad)) {}

  std::shared_ptr<Framework::Ads::IAdProvider> Ad() const override { return ad_; }

 private:
  std::shared_ptr<ScriptedAd> ad_;
};

constexpr const char* kStripPrefab = "TestShopStrip";
/// The strip template's own alpha, below 1 so a fade that lost it shows.
constexpr float kStripAlpha = 0.8f;
constexpr glm::vec2 kButtonSize{200, 200};

/// The strip: a canvas group at the root and the three buttons side by side, each with its
/// background, icon and offer objects.
inline void RegisterStrip() {
  engine::PrefabRegistry::Register(kStripPrefab, [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto strip = engine::testing::UiObject::Of(root);
    strip.Size({640, 220}).With<engine::CanvasGroup>();
    strip.Get<engine::CanvasGroup>().alpha = kStripAlpha;
    auto button = [&](const char* name, float x) {
      engine::testing::UiObject b(name, root);
      b.At({x, 0}).Size(kButtonSize).AddImage().AddButton();
      engine::testing::UiObject icon("Icon", b.object());
      icon.Size({120, 120}).AddImage(false);
      return b;
    };
    auto bases = [](InGameShopButtonBase& b, engine::GameObject& object) {
      b.backGround = object.GetComponent<engine::Image>();
      b.icon = object.transform().GetChild(0).gameObject().GetComponent<engine::Image>();
      b.defaultBg = {"ShopButtonDefault", kButtonSize, {0.5f, 0.5f}};
      b.selectedBg = {"ShopButtonSelected", kButtonSize, {0.5f, 0.5f}};
    };
    auto def = button("Default", -220);
    auto& defaultButton = def.object().AddComponent<InGameShopDefaultButton>();
    bases(defaultButton, def.object());

    auto buy = button("Buyable", 0);
    engine::testing::UiObject price("Price", buy.object());
    price.AddText("0", 40);
    engine::testing::UiObject watch("Watch", buy.object());
    engine::testing::UiObject buyLock("Lock", buy.object());
    buyLock.AddImage(false);
    auto& buyable = buy.object().AddComponent<InGameShopBuyableButton>();
    bases(buyable, buy.object());
    buyable.normalButton = price.object();
    buyable.purchaseText = price.object().GetComponent<engine::Text>();
    buyable.rewardedButton = watch.object();
    buyable.lockIcon = buyLock.object().GetComponent<engine::Image>();

    auto rew = button("Rewarded", 220);
    engine::testing::UiObject offer("Watch", rew.object());
    engine::testing::UiObject rewLock("Lock", rew.object());
    rewLock.AddImage(false);
    auto& rewarded = rew.object().AddComponent<InGameShopRewardedButton>();
    bases(rewarded, rew.object());
    rewarded.rewardedButton = offer.object();
    rewarded.lockIcon = rewLock.object().GetComponent<engine::Image>();

    root.AddComponent<InGameShopHandler>().buttons = {engine::Ref<InGameShopButtonBase>(defaultButton),
                                                      engine::Ref<InGameShopButtonBase>(buyable),
                                                      engine::Ref<InGameShopButtonBase>(rewarded)};
  });
}

inline UpgradeableObject Variant(std::string id, std::int32_t price = 0) {
  UpgradeableObject v;
  v.objectID = std::move(id);
  v.Price = price;
  v.previewSprite = {v.objectID + "Icon", 96, 96};
  return v;
}

/// A set of a default coat, one bought for `price` and one unlocked by an ad.
inline std::shared_ptr<InGameShopData> CoatSet(std::int32_t price = 100, std::string prefix = "") {
  auto set = std::make_shared<InGameShopData>();
  set->dataID = prefix + "Coats";
  set->defaultObject = Variant(prefix + "Grey Coat");
  set->buyableObjects = {Variant(prefix + "Red Coat", price), Variant(prefix + "Spare Coat", 1)};
  set->rewardedObjects = {Variant(prefix + "Gold Coat")};
  return set;
}

/// The game-scene side of the shop: the gateway published by its wrapper, the coin currency,
/// a level service at level `kLevel`, and the shop service on a root canvas with its default
/// parent.
class ShopScene {
 public:
  static constexpr std::int32_t kLevel = 7;

  explicit ShopScene(double coins = 0) : ad(std::make_shared<ScriptedAd>()) {
    engine::Resources::RegisterAsset("Money", {{"key", "Money"}});
    engine::Resources::RegisterAsset("TeskSettings", {{"currencyScriptables", {"Money"}}});
    SaveSystem::SaveService::SetDouble("Tesk.CurrencyService.Currencies.Money", coins);
    SaveSystem::SaveService::SetInt("Tesk.LevelService.CurrentLevelNumber", kLevel);
    RegisterStrip();
    Build();
  }

  /// Builds the scene's objects again (as after a reload).
  void Build() {
    canvas = &engine::testing::UiObject::MakeCanvas("ShopCanvas");
    engine::testing::SceneBuilder scene;
    scene.Object("TeskFrameworkWrapper").Add<GameSystem::TeskFrameworkWrapper>([this](GameSystem::TeskFrameworkWrapper& w) {
      w.Construct(std::make_shared<AdOnlyGateway>(ad), nullptr);
    });
    scene.Object("CurrencyService").Add<CurrencyService>();
    scene.Object("LevelService").Add<LevelSystem::LevelService>();
    engine::testing::UiObject slot("ShopSlot", &canvas->transform());
    slot.At({0, -700});
    service = &canvas->gameObject().AddComponent<InGameShopService>([&](InGameShopService& s) {
      s.inGameShopHandler = engine::PrefabRegistry::Prototype(kStripPrefab)->GetComponent<InGameShopHandler>();
      s.defaultParent = slot.rect();
    });
    scene.Wake();
  }

  /// Spawns a strip for `set` under the default parent and returns it.
  InGameShopHandler& Show(std::shared_ptr<InGameShopData> set) {
    service->SetParent(nullptr);
    service->Init(std::move(set));
    service->Appear();
    return *service->SpawnedInGameShopHandler();
  }

  double Coins() const { return Tesk::GetService<CurrencyService>()->GetCurrency(0)->Currency(); }
  static InGameShopButtonBase& ButtonOf(InGameShopHandler& strip, std::size_t i) { return *strip.buttons[i]; }

  std::shared_ptr<ScriptedAd> ad;
  engine::Canvas* canvas = nullptr;
  InGameShopService* service = nullptr;
};

}  // namespace Corvane::testing
