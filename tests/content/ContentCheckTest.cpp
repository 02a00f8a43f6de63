// Checks of what the designer authored: every scene of the build list builds, the scenes that
// are open together hold each template service once, and every template a panel list names is
// there.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "template/core/locator/IService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"
#include "engine/scene/Prefab.h"
#include "template/ui/panels/LoadingPanel.h"
#include "template/ui/panels/PanelService.h"

namespace Corvane::Content {
namespace {

constexpr double kStartSeconds = 10.0;

/// Runs the game until the loading screen has gone and the scene service has its stack.
void StartTheGame(engine::Engine& engine) {
  RegisterContent(engine);
  engine::SceneManager::Boot();
  ASSERT_TRUE(engine.RunUntil(
      [] {
        auto* scenes = Tesk::HasService<SceneService>() ? Tesk::GetService<SceneService>() : nullptr;
        return MainSceneIsUp() && scenes && scenes->LoadingScenes().empty() && !scenes->ActiveScenes().empty();
      },
      kStartSeconds));
}

TEST(ContentCheck, EverySceneOfTheBuildListBuildsOnItsOwn) {
  int count = 0;
  {
    engine::Engine engine;
    RegisterContent(engine);
    count = engine::SceneManager::sceneCountInBuildSettings();
  }
  ASSERT_GT(count, 0);
  for (int index = 0; index < count; ++index) {
    engine::Engine engine;
    RegisterContent(engine);
    const std::string path = engine::SceneManager::GetScenePathByBuildIndex(index);
    SCOPED_TRACE(path);
    engine::testing::LogRecorder log(engine);
    engine::SceneManager::LoadScene(index, engine::LoadSceneMode::Single);
    engine.Step();
    EXPECT_TRUE(engine::SceneManager::GetSceneByName(path).isLoaded());
    EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
  }
}

TEST(ContentCheck, TheScenesOpenTogetherHoldEachServiceClassOnce) {
  engine::Engine engine;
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
        EXPECT_TRUE(panels->PanelPrefabs()[i]) << component.gameObject().name() << " template " << i;
      }
    }
    return true;
  });
  EXPECT_EQ(services, 1);
}

TEST(ContentCheck, TheGameSceneReloadsBehindTheLoadingPanel) {
  engine::Engine engine;
  StartTheGame(engine);
  auto* panels = Tesk::GetService<PanelSystem::PanelService>();
  auto* loading = panels->Get<PanelSystem::LoadingPanel>();
  ASSERT_NE(loading, nullptr);
  EXPECT_FALSE(loading->IsVisible());
  Tesk::GetService<SceneService>()->LoadGameScene(false).Forget();
  EXPECT_TRUE(engine.RunUntil([&] { return loading->IsVisible(); }, kStartSeconds));
  EXPECT_TRUE(engine.RunUntil([&] { return !loading->IsVisible(); }, kStartSeconds));
  EXPECT_EQ(Tesk::GetService<SceneService>()->ActiveScenes(), std::vector<std::string>{GameScenePath});
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST(ContentCheck, ThePanelTemplatesCopyIntoThePanelCanvas) {
  engine::Engine engine;
  StartTheGame(engine);
  auto* panels = Tesk::GetService<PanelSystem::PanelService>();
  for (const char* name : {MultiChoicePanelPrefab, TextNotificationPrefab}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine::PrefabRegistry::Has(name));
    auto* copy = engine::Object::Instantiate(name, &panels->Canvas()->gameObject().transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<PanelSystem::IPanel>(), nullptr);
  }
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace Corvane::Content
