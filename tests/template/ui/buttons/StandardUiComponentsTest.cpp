/*
 * Checks three small handlers: a label that shows the current level, a retry button that reloads
 * the game scene, and a settings button that opens a popup. Each test builds its own engine with
 * just the services its handler needs. The two button handlers are called directly, without a
 * touch, and the engine then runs long enough for the scene loads or popup animations to finish.
 */
#include "template/ui/buttons/StandardUiComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/testing/UiObject.h"
#include "template/core/levels/LevelService.h"
#include "template/core/save/SaveService.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/popups/SettingsPopup.h"
#include "tests/template/ui/buttons/ButtonSupport.h"
#include "tests/template/ui/panels/PanelSupport.h"

namespace Corvane::StandardUiComponents {
namespace {

using Corvane::testing::kDt;
using SaveSystem::SaveService;

constexpr const char* kLevelKey = "Tesk.LevelService.CurrentLevelNumber";

// Moves the saved level on in its first Update, before that frame ends.
class LevelBump : public engine::Behaviour {
 public:
  int to = 0;

 protected:
  // Writes on the first frame only. A label that read the level when it started would miss this
  // value.
  void Update() override {
    if (engine::Time::frameCount() == 1) SaveService::SetInt(kLevelKey, to);
  }
};

TEST(LevelIndicatorHandler, ShowsTheSavedLevelNumberPlusOneAsTheFirstFrameEnds) {
  struct Case {
    bool saved;
    int number;
    // The label is the saved number plus one: a saved 4 reads "Level 5", and a missing save counts
    // as 0 and reads "Level 1".
    const char* label;
  } cases[] = {{false, 0, "Level 1"}, {true, 0, "Level 1"}, {true, 4, "Level 5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    engine::Engine engine;
    engine::testing::LogRecorder log(engine);
    engine::testing::SceneBuilder scene;
    scene.Object("LevelService").Add<LevelSystem::LevelService>();
    auto label = scene.Object("Label");
    // A text no case expects, so an untouched label is told from one that was written.
    auto& text = label.Add<engine::Text>([](engine::Text& t) { t.text = "LEVEL"; });
    label.Add<LevelIndicatorHandler>([&](LevelIndicatorHandler& h) { h.levelText = engine::Ref<engine::Text>(text); });
    // Set during the first frame: the label reads it at the frame's end, not at its start.
    if (c.saved) label.Add<LevelBump>([&](LevelBump& b) { b.to = c.number; });
    // Waking runs no frame, so the authored text must still be there; the single step after it is
    // the frame under test.
    scene.Wake();
    EXPECT_EQ(text.text, "LEVEL");
    engine.Step(kDt);
    EXPECT_EQ(text.text, c.label);
  }
}

// The main scene holds the scene service and the retry handler; the game scene is reloaded.
TEST(RetryButtonHandler, TappedTwiceItReloadsTheGameSceneOnce) {
  engine::Engine engine;
  // Both the initial and the game scene are the same one, so starting up loads the very scene that
  // retry loads again.
  engine::Resources::RegisterAsset(
      "TeskSettings", {{"mainScene", "Scenes/Main"}, {"initialScene", "Scenes/Game"}, {"gameScene", "Scenes/Game"}});
  // Retry lives in the main scene, so the pointer stays usable while the game scene is replaced.
  RetryButtonHandler* retry = nullptr;
  engine::SceneManager::AddScene("Scenes/Main", [&](engine::Scene) {
    auto& root = engine::GameObject::Create("SceneService");
    root.AddComponent<SceneService>([](SceneService& s) { s.Construct(nullptr, nullptr); });
    retry = &root.AddComponent<RetryButtonHandler>();
  });
  engine::SceneManager::AddScene("Scenes/Game", [](engine::Scene) { engine::GameObject::Create("Level"); });
  engine::SceneManager::LoadScene("Scenes/Main", engine::LoadSceneMode::Single);
  // Lets the start-up loads finish, so the listener added below counts only the reloads asked for
  // by retry.
  engine.RunFor(1.0, kDt);
  auto* service = Tesk::GetService<SceneService>();
  ASSERT_NE(service, nullptr);
  std::vector<std::int64_t> reloads;
  service->OnGameSceneLoaded += [&](engine::Scene) { reloads.push_back(engine.GetClock().frameCount); };

  retry->OnRetryButtonClick();
  engine.Step(kDt);
  // The second call comes one frame after the first. The handler still reports itself clicked
  // after the reload, which is the state that keeps a repeated tap from loading again.
  retry->OnRetryButtonClick();
  engine.RunFor(1.0, kDt);
  EXPECT_EQ(reloads.size(), 1u);
  EXPECT_TRUE(retry->IsClicked());
}

TEST(SettingsButtonHandler, EveryTapMakesAndShowsANewSettingsPopup) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  PanelSystem::testing::PanelScene panels;
  // Registration has to come before the service is set up, because the service's list refers to
  // the popup component on the registered prototype.
  engine::PrefabRegistry::Register("Settings", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    engine::testing::UiObject::Of(root).Size({1080, 1920}).With<engine::Canvas>().With<engine::CanvasGroup>();
    root.GetComponent<engine::Canvas>()->SetEnabled(false);
    auto& popup = root.AddComponent<PopupSystem::SettingsPopup>();
    popup.background = engine::Ref<engine::Image>(
        engine::testing::UiObject("Background", root).Size({1080, 1920}).AddImage().Get<engine::Image>());
  });
  auto& canvas = engine::testing::UiObject::MakeCanvas("Popups", 10);
  auto& popups = canvas.gameObject().AddComponent<PopupSystem::PopupService>([](PopupSystem::PopupService& s) {
    s.popupPrefabs = {engine::Ref<PopupSystem::BasePopup>(
        engine::PrefabRegistry::Prototype("Settings")->GetComponent<PopupSystem::SettingsPopup>())};
  });
  auto& handler = engine::GameObject::Create("SettingsButton").AddComponent<SettingsButtonHandler>();

  handler.OnSettingsButtonClick();
  // A second between the calls lets the first popup finish opening, so the second call meets an
  // open popup and not one in transition.
  engine.RunFor(1.0, kDt);
  handler.OnSettingsButtonClick();
  engine.RunFor(1.0, kDt);
  const auto open = popups.Popups();
  ASSERT_EQ(open.size(), 2u);
  // Two different objects: the open popup is neither reused nor replaced.
  EXPECT_NE(open[0], open[1]);
  for (const auto* popup : open) EXPECT_TRUE(popup->IsVisible());
}

}  // namespace
}  // namespace Corvane::StandardUiComponents
