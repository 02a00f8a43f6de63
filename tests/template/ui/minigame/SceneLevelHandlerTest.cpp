// A scene level played as the game plays it (main scene, game scene, level scene over it): the
// rewarded-level gate in front of the level, the shop sets a handler prepares and shows, and a
// plain level that only starts.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Touches.h"
#include "engine/testing/UiObject.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/game/GameService.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevel.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/panels/PanelService.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/popups/RewardedLevelPopup.h"
#include "template/ui/shop/InGameShopService.h"
#include "tests/template/core/levels/LevelSupport.h"
#include "tests/template/ui/popups/PopupFakes.h"
#include "tests/template/ui/shop/ShopSupport.h"

namespace Corvane::LevelSystem {
namespace scene_level_handler_test {

using engine::testing::UiObject;
using GameSystem::GameService;
using GameSystem::GameState;
using PopupSystem::RewardedLevelPopup;

constexpr double kDt = Corvane::testing::kDt;
// The three scenes are built in code by the fixture. The settings and the level refer to them by
// these names, so a name changed in one place only would load nothing.
constexpr const char* kMain = "Scenes/Main";
constexpr const char* kGame = "Scenes/Game";
constexpr const char* kLevelScene = "Scenes/TestLevel";
constexpr const char* kShopSet = "Shop/TestCoats";
constexpr const char* kLevelId = "vault";
// Saved before the game loads and expected back in the start event and the ad call; a skip must
// leave one more, 5.
constexpr std::int32_t kLevelNumber = 4;
// Has to be the key the level service reads, or the saved number would have no effect.
constexpr const char* kLevelNumberKey = "Tesk.LevelService.CurrentLevelNumber";
constexpr glm::vec2 kScreen{1080, 1920};
/// Long enough for the game and level scenes to load and the controller's start to pass.
constexpr double kSettleSeconds = 1.0;

// A mini-game that counts its starts and wears what the shop sets hand it.
class TestHandler : public BaseSceneLevelHandler<SceneLevel> {
 public:
  ENGINE_AUTHORED(TestHandler, defaultTutorialTextPosition, defaultInGameShopPosition)
  int started = 0;
  // The ids of the variants announced by the shop sets, in order, so a variant announced twice
  // shows up twice.
  std::vector<std::string> worn;

  void Init(std::shared_ptr<SceneLevel> level) override {
    // The base goes first because it loads the shop sets; before it there would be nothing to
    // subscribe to.
    BaseSceneLevelHandler::Init(std::move(level));
    for (const auto& set : CurrentInGameShopDataSet()) {
      // Subscribed during Init, before the level starts, so the announcement made at the start is
      // not missed.
      set->OnDataChanged += [this](UpgradeableObject& variant) { worn.push_back(variant.objectID); };
    }
  }
  // A count and not a flag, so that a second start would be noticed.
  void LevelStarted() override { ++started; }
};

// Registers the rewarded-level popup as a prefab built in code, with the picture, the two texts
// and the two buttons it refers to. It must run before the game scene is built, which takes the
// popup from the prototype.
void RegisterRewardedTemplate() {
  engine::PrefabRegistry::Register("Rewarded", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    UiObject::Of(root).Size(kScreen).With<engine::Canvas>().With<engine::CanvasGroup>().With<engine::GraphicRaycaster>();
    // The popup is authored hidden and becomes visible when it appears.
    root.GetComponent<engine::Canvas>()->SetEnabled(false);
    auto& popup = root.AddComponent<RewardedLevelPopup>();
    // Makes a button that can really be tapped: it has a size, an image to hit and a place of its
    // own. The two centres are 200 apart and each button is 120 high, so 80 units lie between them
    // and a tap cannot land on both.
    auto button = [&](const char* name, glm::vec2 at) {
      return engine::Ref<engine::Button>(
          UiObject(name, root).At(at).Size({300, 120}).AddImage().AddButton().Get<engine::Button>());
    };
    popup.bannerImage = engine::Ref<engine::Image>(UiObject("Banner", root).Size({600, 300}).AddImage().Get<engine::Image>());
    popup.popupHeader = engine::Ref<engine::Text>(UiObject("Header", root).AddText("Title", 40).Get<engine::Text>());
    popup.popupText = engine::Ref<engine::Text>(UiObject("Text", root).AddText("Lorem", 30).Get<engine::Text>());
    popup.playButton = button("Play", {0, -300});
    popup.skipButton = button("Skip", {0, -500});
  });
}

// One shop variant as asset data. The price can be left out for variants that are not bought, and
// the icon is named after the id, such as "Grey CoatIcon".
engine::ordered_json Variant(const char* id, std::int32_t price = 0) {
  return {{"objectID", id}, {"Price", price}, {"previewSprite", {{"name", std::string(id) + "Icon"}}}};
}

class SceneLevelHandlerTest : public ::testing::Test {
 protected:
  // Only registers assets and scenes; nothing loads until a test asks for it. A test can therefore
  // still change `level` first, by making it rewarded or giving it a shop set, and the game scene
  // built later sees the change.
  SceneLevelHandlerTest() {
    RegisterRewardedTemplate();
    Corvane::testing::RegisterStrip();
    // The currency that the settings below list by this name.
    engine::Resources::RegisterAsset("Money", {{"key", "Money"}});
    // The main scene holds what outlasts a level, and the game scene is the one loaded first and
    // again after a skip.
    engine::Resources::RegisterAsset(
        "TeskSettings",
        {{"mainScene", kMain}, {"initialScene", kGame}, {"gameScene", kGame}, {"currencyScriptables", {"Money"}}});
    // One variant of each kind, default, buyable and rewarded, so the tests can tell by its id
    // which kind was chosen.
    engine::Resources::RegisterAsset(kShopSet, {{"dataID", "Coats"},
                                                {"defaultObject", Variant("Grey Coat")},
                                                {"buyableObjects", {Variant("Red Coat", 100)}},
                                                {"rewardedObjects", {Variant("Gold Coat")}}});
    // The id turns up in the ad call and in error messages, and the popup fields are checked word
    // for word in the rewarded test.
    level->id = kLevelId;
    level->scene = kLevelScene;
    level->rewardedPopupHeader = "Vault";
    level->rewardedPopupText = "Crack it after a short ad.";
    level->rewardedPopupImage = {"VaultBanner", 600, 300};
    engine::SceneManager::AddScene(kMain, [this](engine::Scene) {
      engine::GameObject::Create("Wrapper").AddComponent<GameSystem::TeskFrameworkWrapper>(
          [this](GameSystem::TeskFrameworkWrapper& w) { w.Construct(gateway, configs); });
      engine::GameObject::Create("SceneService").AddComponent<SceneService>([this](SceneService& s) {
        s.Construct(gateway, configs);
      });
    });
    // The callback runs on each load of the scene, so a reload builds a new set of services.
    engine::SceneManager::AddScene(kGame, [this](engine::Scene) { BuildGameScene(); });
    engine::SceneManager::AddScene(kLevelScene, [](engine::Scene) {
      auto& handler = engine::GameObject::Create("Level");
      // The marker stands in the level scene before the handler is added; the shop strip is
      // expected under it and not in the default slot.
      UiObject("ShopSlot", handler).At({0, -600}).With<InGameShopPosition>();
      handler.AddComponent<TestHandler>();
    });
  }
  // Ends an ad that a test left open while the engine and the scenes still exist, since this body
  // runs before the members are destroyed. It also runs when no ad was opened, so End has to
  // accept that.
  ~SceneLevelHandlerTest() override { gateway->ads->End(false); }

  void BuildGameScene() {
    UiObject::MakeCanvas("UI").gameObject().AddComponent<PanelSystem::PanelService>();
    UiObject::MakeCanvas("PopupCanvas", 30).gameObject().AddComponent<PopupSystem::PopupService>(
        [](PopupSystem::PopupService& s) {
          // The service takes the prototype registered in the constructor and spawns its popups
          // from it.
          s.popupPrefabs.emplace_back(engine::PrefabRegistry::Prototype("Rewarded")->GetComponent<PopupSystem::BasePopup>());
        });
    auto& shopCanvas = UiObject::MakeCanvas("ShopCanvas", 20);
    // The fallback place for the shop, used by a level without a marker of its own.
    UiObject slot("DefaultShopSlot", shopCanvas.gameObject());
    shopCanvas.gameObject().AddComponent<InGameShopService>([&](InGameShopService& s) {
      s.inGameShopHandler =
          engine::PrefabRegistry::Prototype(Corvane::testing::kStripPrefab)->GetComponent<InGameShopHandler>();
      s.defaultParent = slot.rect();
    });
    engine::GameObject::Create("GameService").AddComponent<GameService>();
    engine::GameObject::Create("CurrencyService").AddComponent<CurrencyService>();
    auto& levels = engine::GameObject::Create("LevelService");
    // The setup holds the fixture's own level object, so it is the level played whatever number is
    // saved.
    levels.AddComponent<LevelService>([this](LevelService& s) { s.dynamicLevelSetup = testing::MakeSetup({}, {level}); });
    // Made last, under the level service's object, once the services above are in place.
    engine::GameObject::Create("Controller", &levels.transform()).AddComponent<SceneLevelController>();
  }

  /// Loads the game and steps until the level's handler has registered and the controller's
  /// start has passed.
  void Play() {
    // Written before the load, because the services read it as they start.
    SaveSystem::SaveService::SetInt(kLevelNumberKey, kLevelNumber);
    engine::SceneManager::LoadScene(kMain, engine::LoadSceneMode::Single);
    // The scenes load over several frames, so this waits for the handler for up to 4 seconds. A
    // failure here leaves only Play(), which is why the tests check for it afterwards.
    ASSERT_TRUE(engine.RunUntil([] { return Handler() != nullptr; }, kSettleSeconds * 4, kDt));
    handler = Handler();
    // The handler has not started its level yet when it is first found, so subscribing here still
    // catches the first start.
    handler->OnLevelStart() += [this](std::int32_t number) { levelStarts.push_back(number); };
    engine.RunFor(kSettleSeconds, kDt);
    // Fetched once the scenes are up. The pointers belong to this load of the game scene; after a
    // reload they must not be used.
    game = Tesk::GetService<GameService>();
    popups = Tesk::GetService<PopupSystem::PopupService>();
    shop = Tesk::GetService<InGameShopService>();
  }
  // Finds the level's handler, or null while something is still missing: the level service, its
  // controller, or the loaded level scene. It is polled from before the game scene exists, hence
  // the check for the service before asking for it.
  static TestHandler* Handler() {
    auto* levels = Tesk::HasService<LevelService>() ? Tesk::GetService<LevelService>() : nullptr;
    auto* controller = levels ? levels->GetController<SceneLevelController>() : nullptr;
    if (!controller || !engine::SceneManager::GetSceneByName(kLevelScene).isLoaded()) return nullptr;
    return engine::Object::FindFirstObjectByType<TestHandler>();
  }
  static std::int32_t SavedLevelNumber() { return SaveSystem::SaveService::GetInt(kLevelNumberKey, 0); }
  void Tap(const engine::Ref<engine::Button>& button) {
    // Stops here when the button is not set, before it is dereferenced.
    ASSERT_TRUE(button);
    engine::testing::Tap(engine, button->gameObject(), kDt);
  }

  // Declared first, so it exists before the members that use it and is destroyed after them.
  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  std::shared_ptr<PopupSystem::testing::FakeGateway> gateway = std::make_shared<PopupSystem::testing::FakeGateway>();
  std::shared_ptr<StandardSetupConfigs> configs = testing::ConfigsWith("default");
  // Shared with the level setup, so changes made before Play() take effect in the game.
  std::shared_ptr<SceneLevel> level = std::make_shared<SceneLevel>();
  // This and the three service pointers stay null until Play() has succeeded.
  TestHandler* handler = nullptr;
  GameService* game = nullptr;
  PopupSystem::PopupService* popups = nullptr;
  InGameShopService* shop = nullptr;
  std::vector<std::int32_t> levelStarts;
};

TEST_F(SceneLevelHandlerTest, APlainLevelOnlyStartsWithoutPopupHintOrShop) {
  Play();
  // An ASSERT that fails inside Play() does not end the test, and going on would use null
  // pointers.
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(game->IsGamePlaying());
  EXPECT_EQ(levelStarts, std::vector<std::int32_t>{kLevelNumber});
  EXPECT_EQ(handler->started, 1);
  EXPECT_EQ(popups->Popups().size(), 0u);
  EXPECT_EQ(handler->DefaultTextTutorial(), nullptr);
  // Without a shop set there is nothing to spawn, and for the same reason the handler wears
  // nothing.
  EXPECT_EQ(shop->SpawnedInGameShopHandler(), nullptr);
  EXPECT_EQ(handler->worn, std::vector<std::string>{});
  EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{});
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

// A tap on the home menu can start the game while the level scene is still loading; the level
// still starts, once, when its handler has had its first frame.
TEST_F(SceneLevelHandlerTest, ALevelWhoseSceneLoadsAfterTheGameStartedStillStartsOnce) {
  // Play() is no use here, since it returns only after the level has started, so its steps are
  // repeated with a start in between.
  SaveSystem::SaveService::SetInt(kLevelNumberKey, kLevelNumber);
  engine::SceneManager::LoadScene(kMain, engine::LoadSceneMode::Single);
  ASSERT_TRUE(engine.RunUntil([] { return Tesk::HasService<GameService>(); }, kSettleSeconds, kDt));
  ASSERT_EQ(Handler(), nullptr) << "the level scene must not be up yet";
  // Playing is announced while no handler is there to hear it, so the level has to catch up once
  // its scene is loaded.
  Tesk::GetService<GameService>()->StartGame();
  ASSERT_TRUE(engine.RunUntil([] { return Handler() != nullptr; }, kSettleSeconds * 4, kDt));
  handler = Handler();
  handler->OnLevelStart() += [this](std::int32_t number) { levelStarts.push_back(number); };
  // Being found is not enough: the handler gets its first frame before the level starts.
  EXPECT_EQ(handler->started, 0) << "not before the handler's first frame";
  engine.RunFor(kSettleSeconds, kDt);
  EXPECT_EQ(handler->started, 1);
  EXPECT_EQ(levelStarts, std::vector<std::int32_t>{kLevelNumber});
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST_F(SceneLevelHandlerTest, ARewardedLevelWaitsBehindItsPopupUntilTheAdRewardsThePlayer) {
  // Set before Play(), while the level has not been read yet.
  level->isRewarded = true;
  Play();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(game->IsGamePlaying());
  auto* popup = popups->Get<RewardedLevelPopup>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_EQ(popup->popupHeader->text, "Vault");
  EXPECT_EQ(popup->popupText->text, "Crack it after a short ad.");
  EXPECT_EQ(popup->bannerImage->sprite.name, "VaultBanner");
  // The game is already playing, but the level itself is held back until the reward; the start
  // event waits as well.
  EXPECT_EQ(handler->started, 0);
  EXPECT_EQ(levelStarts, std::vector<std::int32_t>{});

  // A second Playing (the home menu's start) makes no second popup.
  game->StartGame();
  engine.RunFrames(1, kDt);
  EXPECT_EQ(popups->Popups().size(), 1u);

  Tap(popup->playButton);
  // Closes the ad without a reward: the popup stays and its play button can be used again.
  gateway->ads->End(false);
  EXPECT_EQ(handler->started, 0) << "no reward, no level";
  Tap(popup->playButton);
  gateway->ads->End(true);
  // Checked right after End(true), with no frame between, so the reward starts the level directly.
  EXPECT_EQ(handler->started, 1);
  EXPECT_EQ(levelStarts, std::vector<std::int32_t>{kLevelNumber});
  EXPECT_TRUE(popup->IsDisappearing());
  const std::string call = "vip_level level_index=" + std::to_string(kLevelNumber) + " level_id=" + kLevelId;
  // Both tries are recorded with the same text, "vip_level level_index=4 level_id=vault".
  EXPECT_EQ(gateway->ads->rewarded, (std::vector<std::string>{call, call}));
}

TEST_F(SceneLevelHandlerTest, SkippingARewardedLevelSkipsItOnceAndReloadsTheGameSceneWithoutStartingIt) {
  level->isRewarded = true;
  Play();
  ASSERT_FALSE(HasFatalFailure());
  auto* popup = popups->Get<RewardedLevelPopup>();
  ASSERT_NE(popup, nullptr);
  // The skip button comes up only after this delay, so an earlier tap would find nothing to press.
  engine.RunFor(popup->skipButtonAppearDelay, kDt);
  // A Ref turns empty when its object is destroyed, whereas the raw `handler` pointer would dangle
  // after the reload below.
  engine::Ref<TestHandler> live(*handler);
  Tap(popup->skipButton);
  EXPECT_TRUE(game->IsGameSkipped());
  // The number moves from 4 to 5 with the tap itself, before the reload.
  EXPECT_EQ(SavedLevelNumber(), kLevelNumber + 1);
  EXPECT_EQ(live->started, 0);
  EXPECT_EQ(gateway->gamesPlayed, 1);

  engine.RunFor(kSettleSeconds, kDt);
  EXPECT_FALSE(live) << "the reload took the level's scene with it";
  // Still 5: loading the game scene again must not count the skip a second time.
  EXPECT_EQ(SavedLevelNumber(), kLevelNumber + 1);
}

struct ChoiceCase {
  const char* name;
  bool boughtActive;
  bool rewardedActive;
  // The id expected to win for the two flags above.
  const char* chosen;
};
// gtest's own printer would dump the struct's bytes, padding included.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ShopChoice : public SceneLevelHandlerTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ShopChoice, TheLevelWearsTheActiveBoughtElseRewardedElseDefaultVariantAndSavesIt) {
  const ChoiceCase& c = GetParam();
  // A separate object that shares only its id with the variant in the shop set. What is set on it
  // can reach the level only through the state saved for that id.
  UpgradeableObject bought;
  bought.objectID = "Red Coat";
  UpgradeableObject rewarded;
  rewarded.objectID = "Gold Coat";
  // Done before Play(), since the level picks its variant while it starts.
  bought.SetIsActive(c.boughtActive);
  rewarded.SetIsActive(c.rewardedActive);
  level->inGameShopDataSet = {kShopSet};
  Play();
  ASSERT_FALSE(HasFatalFailure());
  // There is one initial variant for each shop set, and this level has one set.
  ASSERT_EQ(handler->InitialObjects().size(), 1u);
  const UpgradeableObject& chosen = *handler->InitialObjects()[0];
  // With both active the bought Red Coat wins over the Gold Coat; with only the rewarded one
  // active it is the Gold Coat; with none it falls back to the Grey Coat.
  EXPECT_EQ(chosen.objectID, c.chosen);
  // The chosen variant is saved as active and unlocked, which also holds for the Grey Coat that
  // nothing had activated.
  EXPECT_TRUE(chosen.IsActive());
  EXPECT_TRUE(chosen.IsUnlocked());
  EXPECT_EQ(handler->worn, std::vector<std::string>{c.chosen}) << "raised once, as the level started";
  EXPECT_EQ(shop->SpawnedInGameShopHandler(), nullptr) << "showOnStart is off";
}

// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Saved, ShopChoice,
                         ::testing::Values(ChoiceCase{"BothActive", true, true, "Red Coat"},
                                           ChoiceCase{"RewardedActive", false, true, "Gold Coat"},
                                           ChoiceCase{"NoneActive", false, false, "Grey Coat"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLevelHandlerTest, ShowOnStartShowsTheFirstSetAtTheLevelsMarkerAndTheResultHidesIt) {
  level->inGameShopDataSet = {kShopSet};
  // Without this the sets are still prepared and worn, but no strip is shown.
  level->showOnStart = true;
  Play();
  ASSERT_FALSE(HasFatalFailure());
  InGameShopHandler* strip = shop->SpawnedInGameShopHandler();
  ASSERT_NE(strip, nullptr);
  // The marker in the level scene takes precedence over the shop canvas's default slot.
  EXPECT_EQ(strip->transform().parent(), &handler->defaultInGameShopPosition->transform());
  EXPECT_EQ(shop->InGameShop(), handler->CurrentInGameShopDataSet()[0]) << "the level's own copy";
  // Tells later whether the strip still exists; the raw pointer could not.
  engine::Ref<InGameShopHandler> shown(*strip);

  handler->CompleteLevel(false);
  // Twice the fade's length leaves time for both the fade and the removal after it.
  engine.RunFor(InGameShopService::kFadeDuration * 2, kDt);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(game->IsGameWon());
}

TEST_F(SceneLevelHandlerTest, ShowingASetThatIsNotThereHidesTheShownShopAndShowsNone) {
  // The second set does not exist. It is logged and left out, and it keeps no empty place in the
  // list.
  level->inGameShopDataSet = {kShopSet, "Shop/Missing"};
  Play();
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(log.Contains("The level 'vault' offers the shop set 'Shop/Missing', which does not load; it is left out."));
  ASSERT_EQ(handler->CurrentInGameShopDataSet().size(), 1u);
  handler->ShowInGameShopUI(0, 0.0f);
  engine::Ref<InGameShopHandler> shown(*shop->SpawnedInGameShopHandler());
  // With one set left, index 1 is past the end. The call must not read there; it takes the shown
  // shop away and puts nothing in its place.
  handler->ShowInGameShopUI(1, 0.0f);
  engine.RunFor(InGameShopService::kFadeDuration * 2, kDt);
  EXPECT_FALSE(shown);
}

}  // namespace scene_level_handler_test
}  // namespace Corvane::LevelSystem
