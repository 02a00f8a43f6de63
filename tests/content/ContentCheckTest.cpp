// Checks of what the designer authored: every scene of the build list builds, the scenes that
// are open together hold each template service once, and every template a panel list names is
// there.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/Content.h"
#include "tests/content/GameStart.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "template/core/locator/IService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"
#include "engine/scene/Prefab.h"
#include "framework/services/ForceUpdateService.h"
#include "framework/services/TeskPopup.h"
#include "engine/resources/Resources.h"
#include "template/ui/panels/LoadingPanel.h"
#include "template/ui/panels/PanelService.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/shop/InGameShopService.h"
#include "template/ui/tutorials/HandTutorials.h"
#include "template/ui/tutorials/TutorialService.h"
#include "template/core/currency/CurrencyService.h"
#include "template/ui/menus/GameFailMenu.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/menus/GameWonMenu.h"
#include "template/ui/menus/MenuService.h"

namespace Corvane::Content {
namespace content_check_test {

// Builds the authored scenes, templates, shop sets, level lists and popup canvas, and checks that
// the parts that refer to one another agree. Tests that need a running game go through
// StartTheGame and then look services up in Tesk; those that only read assets stop after
// RegisterContent. Many end by asking the engine's console for unhandled errors, which catches
// faults no single check names. Several also register a broken asset under a test name, to prove
// that the checker reports it. The constant below limits the waits, in simulated seconds.
constexpr double kStartSeconds = 10.0;

// A fatal assertion needs a function returning void, and it leaves only this helper: the calling
// test is marked failed but carries on with its next line.
void StartTheGame(engine::Engine& engine) { ASSERT_TRUE(StartTheGameScenes(engine)); }

TEST(ContentCheck, EverySceneOfTheBuildListBuildsOnItsOwn) {
  int count = 0;
  {
    // Lives only inside this block: the count is copied out, and this engine is gone before the
    // loop makes one for each scene.
    engine::Engine engine;
    RegisterContent(engine);
    count = engine::SceneManager::sceneCountInBuildSettings();
  }
  // With an empty build list the loop would check nothing and the test would pass.
  ASSERT_GT(count, 0);
  for (int index = 0; index < count; ++index) {
    // A new engine for each scene, so that a scene which leans on objects from another one shows
    // up.
    engine::Engine engine;
    RegisterContent(engine);
    const std::string path = engine::SceneManager::GetScenePathByBuildIndex(index);
    SCOPED_TRACE(path);
    engine::testing::LogRecorder log(engine);
    engine::SceneManager::LoadScene(index, engine::LoadSceneMode::Single);
    // The scene is checked after one step, so errors from its first frame are counted as well.
    engine.Step();
    EXPECT_TRUE(engine::SceneManager::GetSceneByName(path).isLoaded());
    EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
  }
}

TEST(ContentCheck, TheScenesOpenTogetherHoldEachServiceClassOnce) {
  engine::Engine engine;
  // Attached before the start, since a double registration would be logged while the scenes load.
  engine::testing::LogRecorder log(engine);
  StartTheGame(engine);
  std::map<std::string, std::vector<std::string>> where;
  engine::detail::VisitLoadedComponents(true, [&](engine::Component& component) {
    if (dynamic_cast<IService*>(&component)) {
      where[typeid(component).name()].push_back(component.gameObject().scene().name() + "/" +
                                                component.gameObject().name());
    }
    return true;
  });
  // Guards the loop below, which has nothing to fail on when no service was found.
  EXPECT_FALSE(where.empty());
  for (const auto& [type, places] : where) EXPECT_EQ(places.size(), 1u) << type;
  EXPECT_FALSE(log.Contains(" service is already registered."));
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST(ContentCheck, EveryTemplateAPanelListNamesExists) {
  engine::Engine engine;
  StartTheGame(engine);
  int services = 0;
  engine::detail::VisitLoadedComponents(true, [&](engine::Component& component) {
    if (auto* panels = dynamic_cast<PanelSystem::PanelService*>(&component)) {
      ++services;
      for (std::size_t i = 0; i < panels->PanelPrefabs().size(); ++i) {
        // An entry whose template is missing tests as false; the index in the message tells which
        // one it is.
        EXPECT_TRUE(panels->PanelPrefabs()[i]) << component.gameObject().name() << " template " << i;
      }
    }
    return true;
  });
  // Also proves that the visit met a panel service at all, as the checks inside it would otherwise
  // have been skipped.
  EXPECT_EQ(services, 1);
}

TEST(ContentCheck, EveryTemplateThePopupAndHintListsNameExists) {
  engine::Engine engine;
  StartTheGame(engine);
  auto* popups = Tesk::GetService<PopupSystem::PopupService>();
  ASSERT_NE(popups, nullptr);
  EXPECT_NE(popups->Canvas(), nullptr);
  // The two lists must be equally long before they are walked together: the name printed for a bad
  // entry is read from PopupTemplates() by the same index.
  ASSERT_EQ(popups->PopupPrefabs().size(), PopupTemplates().size());
  for (std::size_t i = 0; i < popups->PopupPrefabs().size(); ++i) {
    EXPECT_TRUE(popups->PopupPrefabs()[i]) << PopupTemplates()[i];
  }
  auto* hints = Tesk::GetService<TutorialSystem::TutorialService>();
  ASSERT_NE(hints, nullptr);
  EXPECT_NE(hints->Canvas(), nullptr);
  // Here too the sizes must match, so that index i names the same hint in both lists.
  ASSERT_EQ(hints->HandTutorialPrefabs().size(), HintTemplates().size());
  for (std::size_t i = 0; i < hints->HandTutorialPrefabs().size(); ++i) {
    EXPECT_TRUE(hints->HandTutorialPrefabs()[i]) << HintTemplates()[i];
  }
}

TEST(ContentCheck, EachHintTypeIsMadeFromItsTemplateWithEveryPartItUses) {
  engine::Engine engine;
  StartTheGame(engine);
  // Starts recording only after the game is up, so the error count at the end covers the hints
  // alone.
  engine::testing::LogRecorder log(engine);
  auto* hints = Tesk::GetService<TutorialSystem::TutorialService>();
  // Made in the order of HintTemplates(), which supplies the trace names. The casts below also
  // depend on it: index 1 is the tap-and-hold hint and index 3 the eight-slide one, so a new type
  // must not shift them.
  std::vector<TutorialSystem::BaseHandTutorial*> made{
      hints->Create<TutorialSystem::TapHandTutorial>(), hints->Create<TutorialSystem::TapAndHoldHandTutorial>(),
      hints->Create<TutorialSystem::SlideHandTutorial>(), hints->Create<TutorialSystem::EightSlideHandTutorial>(),
      hints->Create<TutorialSystem::TextTutorial>()};
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(HintTemplates()[i]);
    ASSERT_NE(made[i], nullptr);
    EXPECT_TRUE(made[i]->handImage && made[i]->shadowImage && made[i]->handContainer);
    EXPECT_TRUE(made[i]->textArea && made[i]->textMesh);
  }
  EXPECT_TRUE(static_cast<TutorialSystem::TapAndHoldHandTutorial*>(made[1])->circleImage);
  EXPECT_NE(static_cast<TutorialSystem::EightSlideHandTutorial*>(made[3])->FigureAnimator(), nullptr);
  // All the hints are shown together, so the second that follows also tests that none hides or
  // breaks another.
  for (auto* hint : made) {
    hint->SetText("Look here");
    hint->Appear();
  }
  engine.RunFor(1.0);
  for (auto* hint : made) EXPECT_TRUE(hint->IsVisible());
  EXPECT_EQ(log.CountErrors(), 0u);
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST(ContentCheck, TheGameSceneReloadsBehindTheLoadingPanel) {
  engine::Engine engine;
  StartTheGame(engine);
  auto* panels = Tesk::GetService<PanelSystem::PanelService>();
  auto* loading = panels->Get<PanelSystem::LoadingPanel>();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->IsVisible());
  // The task is let go rather than awaited; the test follows the reload by watching the loading
  // panel.
  Tesk::GetService<SceneService>()->LoadGameScene(false).Forget();
  // Waiting for the panel to show comes first. It is hidden at this point, so the wait for it to
  // hide would succeed at once and prove nothing.
  EXPECT_TRUE(engine.RunUntil([&] { return loading->IsVisible(); }, kStartSeconds));
  EXPECT_TRUE(engine.RunUntil([&] { return !loading->IsVisible(); }, kStartSeconds));
  // The level's own scene loads over the game scene again.
  const auto first = engine::Resources::LoadJson(ShippedLevels().at(0));
  ASSERT_TRUE(first);
  // The order counts: the game scene comes first, then the scene named by the first shipped level.
  EXPECT_EQ(Tesk::GetService<SceneService>()->ActiveScenes(),
            (std::vector<std::string>{GameScenePath, (*first)["scene"].get<std::string>()}));
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST(ContentCheck, ThePanelTemplatesCopyIntoThePanelCanvas) {
  engine::Engine engine;
  StartTheGame(engine);
  auto* panels = Tesk::GetService<PanelSystem::PanelService>();
  for (const char* name : {MultiChoicePanelPrefab, TextNotificationPrefab}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine::PrefabRegistry::Has(name));
    // Instantiated under the panel canvas, the parent the template is meant for, so that a part
    // which fails there is noticed.
    auto* copy = engine::Object::Instantiate(name, &panels->Canvas()->gameObject().transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<PanelSystem::IPanel>(), nullptr);
  }
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

// The win menu waits for the coins to land before the next level: without the coin currency or a
// panel that takes its coin flow it could only go on with an error.
TEST(ContentCheck, TheGameSceneHoldsAMenuForEveryPlayedStateAndACoinPanelForTheWinMenu) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  StartTheGame(engine);
  // The menu service can arrive later than the scenes, so the test waits for it before looking it
  // up.
  ASSERT_TRUE(engine.RunUntil([] { return Tesk::HasService<MenuSystem::MenuService>(); }, kStartSeconds));
  auto* menus = Tesk::GetService<MenuSystem::MenuService>();
  const struct {
    GameSystem::GameState state;
    const std::type_info& type;
  } expected[] = {{GameSystem::GameState::Ready, typeid(MenuSystem::HomeMenu)},
                  {GameSystem::GameState::Playing, typeid(MenuSystem::GamePlayMenu)},
                  {GameSystem::GameState::Paused, typeid(MenuSystem::PauseMenu)},
                  {GameSystem::GameState::Won, typeid(MenuSystem::GameWonMenu)},
                  {GameSystem::GameState::Failed, typeid(MenuSystem::GameFailMenu)}};
  for (const auto& e : expected) {
    // Only the first menu for a state is examined; further menus for the same state are allowed as
    // long as they come later in the list.
    const MenuSystem::IMenu* first = nullptr;
    for (const auto* menu : menus->Menus()) {
      if (menu->GameState() == e.state) {
        first = menu;
        break;
      }
    }
    ASSERT_NE(first, nullptr) << GameSystem::ToString(e.state);
    // An exact comparison of types: a class derived from the expected menu would fail. The
    // assertion before it is fatal because first is dereferenced here.
    EXPECT_TRUE(typeid(*first) == e.type) << GameSystem::ToString(e.state);
  }
  ASSERT_TRUE(menus->Canvas()) << "mini-games read the menu canvas's scale";

  const auto* currencies = Tesk::GetService<CurrencyService>();
  ASSERT_NE(currencies, nullptr);
  const TeskCurrency* money = currencies->GetCurrency(MenuSystem::GameWonMenu::kRewardCurrency);
  ASSERT_NE(money, nullptr) << "the level reward's currency";
  EXPECT_TRUE(money->HasFlowListener()) << "a panel takes the coin flow the win menu waits for";
  // Searches the log since before the start for the win menu's own messages, which would tell of a
  // part it lacks.
  EXPECT_FALSE(log.Contains("GameWonMenu:"));
}

/// Why the shop set `name` cannot be shown, one line each; empty when it can.
std::vector<std::string> ShopSetErrors(const std::string& name) {
  auto set = InGameShopData::Load(name);
  // A set that does not load has no content to examine, so this is its only line.
  if (!set) return {name + ": does not load"};
  std::vector<std::string> errors;
  // Each error gets the set's name in front, since the lists of several sets can be printed in one
  // test run.
  for (const std::string& error : set->AuthoringErrors()) errors.push_back(name + ": " + error);
  return errors;
}

TEST(ContentCheck, EveryShopSetHasABuyableAndARewardedVariant) {
  engine::Engine engine;
  RegisterContent(engine);
  // Gathers the listed names for the comparison with the folder further down.
  std::set<std::string> listed;
  for (const std::string& name : ShopSets()) {
    listed.insert(name);
    EXPECT_EQ(ShopSetErrors(name), std::vector<std::string>{});
  }
  EXPECT_FALSE(listed.empty());
  // A set file nobody listed would escape the check.
  const auto folder = engine::Resources::Root() / ShopSetFolder;
  // The iterator does not descend, so only files directly in the folder are compared with the
  // list.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    // Rebuilds the resource name from the file: Lamp.json would become the folder's name, a slash
    // and Lamp, which is the form ShopSets() uses.
    const std::string name = std::string(ShopSetFolder) + "/" + entry.path().stem().string();
    EXPECT_TRUE(listed.count(name)) << name << " is not in ShopSets()";
  }

  // A set with an empty buyable list and no rewarded entry. Both faults must be reported, in this
  // order, which shows that the check does not stop at the first.
  engine::Resources::RegisterAsset("Shop/Broken", {{"dataID", "Broken"},
                                                   {"defaultObject", {{"objectID", "Plain"}}},
                                                   {"buyableObjects", engine::ordered_json::array()}});
  EXPECT_EQ(ShopSetErrors("Shop/Broken"),
            (std::vector<std::string>{"Shop/Broken: no buyable variant", "Shop/Broken: no rewarded variant"}));
}

TEST(ContentCheck, EveryLevelOffersOnlyListedShopSets) {
  engine::Engine engine;
  RegisterContent(engine);
  // Kept in a variable because begin() and end() on the next line must belong to the same vector.
  const std::vector<std::string> sets = ShopSets();
  const std::set<std::string> listed(sets.begin(), sets.end());
  const auto folder = engine::Resources::Root() / "Levels";
  int levels = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    ++levels;
    const std::string name = "Levels/" + entry.path().stem().string();
    auto json = engine::Resources::LoadJson(name);
    ASSERT_TRUE(json.has_value()) << name;
    // A set nobody listed escapes the shop-set check, and one that does not load is dropped.
    for (const auto& set : json->value("inGameShopDataSet", engine::ordered_json::array())) {
      // The type is tested first: get<std::string>() throws on a value that is not a string, and
      // && keeps it from being reached. A level without the key gets the empty array and passes.
      EXPECT_TRUE(set.is_string() && listed.count(set.get<std::string>())) << name << " offers " << set.dump();
    }
  }
  // Without this, an empty folder would pass with no level read.
  EXPECT_GT(levels, 0);
}

TEST(ContentCheck, TheGameScenesShopShowsAnAuthoredSetOnItsThreeButtons) {
  engine::Engine engine;
  StartTheGame(engine);
  auto* shop = Tesk::GetService<InGameShopService>();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(shop->inGameShopHandler);
  ASSERT_TRUE(shop->defaultParent);
  const auto& buttons = shop->inGameShopHandler->buttons;
  // Fatal, as the three checks below index the buttons directly.
  ASSERT_EQ(buttons.size(), InGameShopHandler::kButtonCount);
  // The positions are fixed as default, buyable, rewarded. The cast of the strip's second button
  // further down relies on this order.
  EXPECT_NE(dynamic_cast<InGameShopDefaultButton*>(buttons[0].Get()), nullptr);
  EXPECT_NE(dynamic_cast<InGameShopBuyableButton*>(buttons[1].Get()), nullptr);
  EXPECT_NE(dynamic_cast<InGameShopRewardedButton*>(buttons[2].Get()), nullptr);

  engine::testing::LogRecorder log(engine);
  auto set = InGameShopData::Load(ShopSets()[0]);
  ASSERT_NE(set, nullptr);
  // With no parent given, the strip has to end up under defaultParent, as is checked below.
  shop->SetParent(nullptr);
  shop->Init(set);
  shop->Appear();
  // Twice the fade's length, so the fade is over and alpha can be compared with exactly 1.
  engine.RunFor(InGameShopService::kFadeDuration * 2);
  // The handler spawned for this showing, whose place and buttons are checked from here on; the
  // null check comes before its first use.
  InGameShopHandler* strip = shop->SpawnedInGameShopHandler();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->transform().parent(), &shop->defaultParent->transform());
  EXPECT_EQ(strip->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  auto* buyable = static_cast<InGameShopBuyableButton*>(strip->buttons[1].Get());
  // The icon must come from the set passed to Init, here from its first buyable entry.
  EXPECT_EQ(buyable->icon->sprite.name, set->buyableObjects[0].previewSprite.name);
  EXPECT_TRUE(buyable->rewardedButton->activeSelf()) << "a new player cannot pay for it yet";
  EXPECT_EQ(log.CountErrors(), 0u);
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

}  // namespace content_check_test
}  // namespace Corvane::Content

namespace Corvane::Content {
namespace content_check_test {

// The shipped set holds the built mini-games' levels only: a fresh game plays nothing else.
TEST(ShippedLevels, HoldEveryBuiltMiniGameAndNothingElse) {
  {
    engine::Engine engine;
    RegisterContent(engine);
    // Joined into one string so that a failure prints the problems themselves; an empty result
    // means there are none.
    EXPECT_EQ(Join(CheckShippedLevels()), "");
    // The first level of a fresh game is the first chapter's first mini-game.
    ASSERT_FALSE(ShippedLevels().empty());
    // Compares the front of two separately kept lists, so reordering either one alone breaks this.
    EXPECT_EQ(ShippedLevels().front(), MiniGames().front().defaultLevel);
  }
  // These two names are registered as assets in every case below, so they load and can only be
  // refused for their class. 'Levels/Gone' is not registered, which makes it the level that fails
  // to load.
  const std::string unbuilt = "Levels/Unbuilt01";
  const std::string placeholder = "Levels/Placeholder01";
  struct Case {
    const char* name;
    std::vector<std::string> levels;
    std::string problem;
  };
  // Each row disturbs a level list in one way. The fourth, for example, adds a name with no asset
  // while keeping a level for each built mini-game, so the load failure is what it shows.
  const std::vector<Case> cases = {
      {"a level of a mini-game not built", {"Levels/FindClues01", "Levels/ChalkOutline01", "Levels/CauseOfDeath01", "Levels/AutopsyReport01", "Levels/LieDetector01", unbuilt},
       "the shipped level 'Levels/Unbuilt01' is of no built mini-game ('UnbuiltMiniGame')"},
      {"a level of no mini-game", {placeholder, "Levels/FindClues01", "Levels/ChalkOutline01", "Levels/CauseOfDeath01", "Levels/AutopsyReport01", "Levels/LieDetector01"},
       "the shipped level 'Levels/Placeholder01' is of no built mini-game ('SceneLevel')"},
      {"a built mini-game left out", {"Levels/FindClues01", "Levels/ChalkOutline01", "Levels/CauseOfDeath01", "Levels/AutopsyReport01"},
       "the built mini-game LieDetector has no shipped level ('Levels/LieDetector01')"},
      {"a level that is not there", {"Levels/FindClues01", "Levels/ChalkOutline01", "Levels/CauseOfDeath01", "Levels/AutopsyReport01", "Levels/LieDetector01", "Levels/Gone"},
       "the shipped level 'Levels/Gone' does not load"},
      {"an empty set", {}, "the shipped level set lists no level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    RegisterContent(engine);
    engine::Resources::RegisterAsset(unbuilt, {{"$class", "UnbuiltMiniGame"}, {"id", "unbuilt_01"}, {"scene", "Scenes/Unbuilt"}});
    engine::Resources::RegisterAsset(placeholder, {{"$class", "SceneLevel"}, {"id", "placeholder_01"}, {"scene", "Scenes/Nowhere"}});
    // The case's levels are registered as a set of their own, which the setup asset below names as
    // its fallback list.
    engine::Resources::RegisterAsset("Test/LevelSet", {{"id", "test"}, {"levels", c.levels}});
    // Registered after RegisterContent under the setup's own name, so that the check reads the
    // case's levels through both the fallback list and the pool.
    engine::Resources::RegisterAsset(DynamicLevelSetupAsset, {{"levelSetupJson", ""},
                                                              {"fallbackList", "Test/LevelSet"},
                                                              {"levelPool", c.levels},
                                                              {"readOnly", true}});
    const auto problems = CheckShippedLevels();
    // Looks for the expected problem among those found and does not demand that it is alone: an
    // empty set, for instance, may also leave the mini-games without a level.
    EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end()) << Join(problems);
  }
}

}  // namespace content_check_test
}  // namespace Corvane::Content

namespace Corvane::Content {
namespace content_check_test {

// A missing update popup template would hold the start-up for ever once a newer version is out.
TEST(FrameworkPopups, TheCanvasListsTheUpdatePopupAndACanvasWithoutItIsReported) {
  engine::Engine engine;
  RegisterContent(engine);
  EXPECT_EQ(Join(CheckFrameworkPopups()), "");

  // Each case is a builder for a faulty canvas and the one problem it must give.
  const struct {
    const char* name;
    engine::PrefabBuilder build;
    std::string problem;
  } cases[] = {
      {"no update popup",
       [](engine::GameObject& root) {
         // Starts from the real canvas and takes out only the update popup, so the rest of the
         // canvas stays valid and the missing template is the sole difference.
         BuildFrameworkUICanvas(root);
         auto& templates = root.GetComponent<Framework::Services::TeskPopupHandler>()->settings.popupTemplates;
         // Picks the templates by their class, so the result does not depend on their position or
         // name.
         std::erase_if(templates, [](const auto& popup) {
           return dynamic_cast<const Framework::Services::ForceUpdatePopup*>(popup.Get()) != nullptr;
         });
       },
       "the framework's popup canvas lists no update popup template"},
      {"no handler", [](engine::GameObject&) {}, "the framework's popup canvas 'Broken' has no popup handler"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both cases register under the name 'Broken', each in a new engine with its content
    // registered first.
    engine::Engine broken;
    RegisterContent(broken);
    engine::PrefabRegistry::Register("Broken", c.build);
    // The whole list is compared, so a second, unexpected problem fails the case too.
    EXPECT_EQ(CheckFrameworkPopups("Broken"), std::vector<std::string>{c.problem});
  }
}

}  // namespace content_check_test
}  // namespace Corvane::Content
