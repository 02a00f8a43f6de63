/*
 * Runs SceneService in a real engine loop and checks which scenes it loads and unloads, and in
 * what order. The fixture registers scenes by path, among them a main scene that builds the
 * service with a fake loading panel beside it. Start loads that scene and subscribes to the
 * service's events; the panel, the scene probes and the events then write into one shared trace.
 * Loads take several frames, so a test requests one, calls Settle to run them, and then compares
 * the results.
 */
#include "template/core/scenes/SceneService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pool/ObjectPool.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Trace.h"
#include "template/core/locator/Tesk.h"
#include "tests/support/framework/FrameworkComposition.h"
#include "tests/support/framework/ScriptedAds.h"

namespace Corvane {
namespace {

using engine::SceneManager;

// The service's stack lists these full paths, while a scene's name and the trace use only the last
// part: Scenes/Levels/Autopsy is noted as Autopsy.
constexpr const char* kMain = "Scenes/Main";
constexpr const char* kPermanent = "Scenes/Sound";
constexpr const char* kGame = "Scenes/Game";
constexpr const char* kLevel = "Scenes/Levels/Autopsy";
constexpr const char* kMeta = "Scenes/Meta";
/// Frames the fake panel takes to become visible.
constexpr int kPanelFrames = 2;
/// Covers the first-frames wait, the panel, a load of one frame per scene and the linger.
constexpr double kSettleSeconds = 1.0;

// Global because the panel and the probes hold no reference to the fixture. It is null between
// tests, when Note does nothing.
engine::testing::Trace* gTrace = nullptr;

void Note(const std::string& text) {
  if (gTrace) gTrace->Add(text);
}

// A loading panel that takes a couple of frames to appear and hides at once.
class FakeLoadingPanel : public engine::Behaviour, public ILoadingPanel {
 public:
  bool IsVisible() const override { return visible_; }
  // Only starts the countdown. With 2 frames, the first Update leaves 1 and the second reaches 0
  // and shows the panel, so the trace can tell whether a load waited for it.
  void Appear() override {
    Note("panel appear");
    framesLeft_ = kPanelFrames;
  }
  void Disappear() override {
    Note("panel disappear");
    visible_ = false;
  }

 protected:
  void Update() override {
    if (framesLeft_ > 0 && --framesLeft_ == 0) {
      visible_ = true;
      Note("panel visible");
    }
  }

 private:
  bool visible_ = false;
  int framesLeft_ = 0;
};

// Something that lives in a stacked scene and says when it goes.
class SceneProbe : public engine::Behaviour {
 protected:
  // Runs while the scene's name can still be read, so this line comes before the service's
  // unloaded line for that scene.
  void OnDestroy() override { Note("destroyed " + gameObject().scene().name()); }
};

class SceneServiceTest : public ::testing::Test {
 protected:
  SceneServiceTest() {
    gTrace = &trace;
    fw.Compose();
    engine::Resources::RegisterAsset("TeskSettings", {{"permanentScenes", {kPermanent}},
                                                      {"mainScene", kMain},
                                                      {"initialScene", kGame},
                                                      {"gameScene", kGame},
                                                      {"metaScene", kMeta}});
    configs = std::make_shared<StandardSetupConfigs>();
    SceneManager::AddScene(kMain, [this](engine::Scene) {
      auto& root = engine::GameObject::Create("SceneService");
      // The panel sits on the same object as the service, because the finder in Start reaches it
      // through the service's GetComponent.
      root.AddComponent<FakeLoadingPanel>();
      root.AddComponent<SceneService>(
          [this](SceneService& s) { s.Construct(fw.Gateway(), configs); });
    });
    for (const char* path : {kPermanent, kGame, kLevel, kMeta}) {
      SceneManager::AddScene(path, [](engine::Scene) { engine::GameObject::Create("Root").AddComponent<SceneProbe>(); });
    }
  }
  // Reset before the members go: trace is destroyed before fw, so a probe destroyed along with the
  // engine would otherwise write to a trace that no longer exists.
  ~SceneServiceTest() override { gTrace = nullptr; }

  /// Loads the main scene, whose service loads the permanent and the initial scene; runs until
  /// the game scene is up and the panel gone.
  void Start(bool withPanel = true) {
    if (withPanel) {
      // Looks the service up at each call, because it does not exist yet when the finder is set;
      // until then the result is null.
      SceneService::SetLoadingPanelFinder([] {
        auto* service = Tesk::GetService<SceneService>();
        return service ? static_cast<ILoadingPanel*>(service->GetComponent<FakeLoadingPanel>()) : nullptr;
      });
    }
    SceneManager::LoadScene(kMain, engine::LoadSceneMode::Single);
    fw.engine.Step(engine::kDefaultDelta);
    service = Tesk::GetService<SceneService>();
    ASSERT_NE(service, nullptr);
    // Subscribing has to wait for the step that brings the service up. The Clear at the end drops
    // the notes of the start-up loads, so a test's trace begins with its own requests.
    service->OnSceneLoaded += [](engine::Scene s) { Note("loaded " + s.name()); };
    service->OnSceneUnLoaded += [](engine::Scene s) { Note("unloaded " + s.name()); };
    service->OnGameSceneLoaded += [](engine::Scene s) { Note("game loaded " + s.name()); };
    service->OnGameSceneUnLoaded += [](engine::Scene s) { Note("game unloaded " + s.name()); };
    Settle();
    trace.Clear();
  }
  /// Long enough for any load of these tests to end and its panel to go.
  void Settle() { fw.engine.RunFor(kSettleSeconds, engine::kDefaultDelta); }
  std::vector<std::string> Open() const {
    std::vector<std::string> names;
    for (int i = 0; i < SceneManager::sceneCount(); ++i) names.push_back(SceneManager::GetSceneAt(i).name());
    return names;
  }
  std::vector<std::string> AdCalls() { return Framework::testing::AdRequestCalls(); }

  Framework::testing::FrameworkComposition fw;
  engine::testing::LogRecorder log{fw.engine};
  engine::testing::Trace trace;
  std::shared_ptr<StandardSetupConfigs> configs;
  SceneService* service = nullptr;
};

TEST_F(SceneServiceTest, StartsWithThePermanentScenesOffTheStackAndTheInitialSceneAtIndexZero) {
  Start();
  EXPECT_EQ(Open(), (std::vector<std::string>{"Main", "Sound", "Game"}));
  // Main and Sound are open yet not on the stack, so index 0 is the game scene and index 1 the
  // place above it.
  EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{kGame});
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game");
}

TEST_F(SceneServiceTest, ALevelAtIndexOneStacksOnTheGameSceneBehindTheLoadingPanel) {
  Start();
  service->LoadScene(kLevel, 1, true);
  Settle();
  EXPECT_EQ(service->ActiveScenes(), (std::vector<std::string>{kGame, kLevel}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Autopsy");
  // Nothing unloaded; the load starts once the panel is visible, and the panel goes
  // kLoadingPanelLinger seconds after the scene is in.
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"panel appear", "panel visible", "loaded Autopsy", "panel disappear"}));
  // Turns seconds into frames, with 0.5 added so that a quotient such as 29.9999 gives 30 and not
  // 29. The upper bound below allows two frames more.
  const auto linger = static_cast<std::int64_t>(SceneService::kLoadingPanelLinger / engine::kDefaultDelta + 0.5);
  EXPECT_GE(trace.FrameOf("panel disappear") - trace.FrameOf("loaded Autopsy"), linger);
  EXPECT_LE(trace.FrameOf("panel disappear") - trace.FrameOf("loaded Autopsy"), linger + 2);
}

TEST_F(SceneServiceTest, ReloadingTheGameSceneUnloadsTheStackTopFirstThenLoadsTheNewGameScene) {
  Start();
  service->LoadScene(kLevel, 1, false);
  Settle();
  trace.Clear();
  configs->SetData(std::make_shared<StandardSetupConfigs::StandardSetupConfigData>());  // reload ad on
  service->LoadGameScene(true).Forget();
  Settle();
  EXPECT_EQ(AdCalls(), std::vector<std::string>{"ShowInterstitial(gamescenereloaded,true)"});
  // Autopsy is gone before Game starts to go, and only then is the new Game loaded. For the game
  // scene, the game event comes before the general one. The level is not opened again.
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"panel appear", "panel visible", "destroyed Autopsy",
                                                    "unloaded Autopsy", "destroyed Game", "game unloaded Game",
                                                    "unloaded Game", "game loaded Game", "loaded Game",
                                                    "panel disappear"}));
  EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{kGame});
  EXPECT_EQ(Open(), (std::vector<std::string>{"Main", "Sound", "Game"}));
}

TEST_F(SceneServiceTest, WithoutTheReloadAdSwitchOrWithoutShowAdsNoAdIsAskedFor) {
  Start();
  // Each round leaves out one of the two conditions: first ads are allowed but the switch is off,
  // then the switch is on but ads are not allowed. The stack must end as Game both times.
  for (bool showAds : {true, false}) {
    auto data = std::make_shared<StandardSetupConfigs::StandardSetupConfigData>();
    data->hasAdOnGameSceneReload = !showAds;
    configs->SetData(data);
    service->LoadGameScene(showAds).Forget();
    Settle();
    EXPECT_TRUE(AdCalls().empty());
    EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{kGame});
  }
}

TEST_F(SceneServiceTest, TheReloadReturnsEveryPooledObjectFirst) {
  Start();
  auto& prototype = engine::GameObject::Create("Coin");
  auto* coin = engine::ObjectPool::Current().Spawn(prototype);
  ASSERT_NE(coin, nullptr);
  service->CleanAndReload();
  // Checked before another frame runs, so the coin must be returned within the call itself.
  EXPECT_FALSE(engine::ObjectPool::Current().IsSpawned(*coin));
  Settle();
}

TEST_F(SceneServiceTest, ASceneThatIsLoadingIsNotRequestedTwice) {
  Start();
  service->LoadScene(kLevel, 1, false);
  // No frame has run since the request, so the call itself must mark the scene as loading. The
  // next request is refused because of that mark, before its panel appears.
  ASSERT_TRUE(service->IsSceneLoading(kLevel));
  service->LoadScene(kLevel, 1, true);
  EXPECT_TRUE(log.Contains(std::string(kLevel) + " is already loading!"));
  Settle();
  EXPECT_EQ(trace.Count("loaded Autopsy"), 1u);
  EXPECT_EQ(trace.Count("panel appear"), 0u);
  EXPECT_EQ(service->ActiveScenes(), (std::vector<std::string>{kGame, kLevel}));
}

TEST_F(SceneServiceTest, AnInvalidSceneIsLoggedAndThePanelStillGoes) {
  Start();
  service->LoadScene("Scenes/Nowhere", 1, true);
  Settle();
  // The panel comes up even for a bad name, so this path also has to end in Disappear, or the
  // panel would stay.
  EXPECT_TRUE(log.Contains("Scenes/Nowhere is not a valid scene!"));
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"panel appear", "panel visible", "panel disappear"}));
  EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{kGame});
}

TEST_F(SceneServiceTest, WithoutALoadingPanelTheLoadRunsWithoutIt) {
  Start(false);
  EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{kGame});
  service->LoadMetaScene(false);
  Settle();
  EXPECT_EQ(service->ActiveScenes(), (std::vector<std::string>{kGame, kMeta}));
  EXPECT_EQ(trace.Count("panel appear"), 0u);
}

TEST_F(SceneServiceTest, TheMetaSceneWithTheGameSceneSetsTheFlagAndReloadsWithoutAnAd) {
  Start();
  service->LoadMetaScene(true);
  // The flag is set during the call, before the reload has run. The meta scene itself is not
  // stacked: after settling only Game is there.
  EXPECT_TRUE(service->ShouldLoadMetaScene);
  Settle();
  EXPECT_TRUE(AdCalls().empty());
  EXPECT_EQ(service->ActiveScenes(), std::vector<std::string>{kGame});
}

TEST_F(SceneServiceTest, ScenesAreAddressedByBuildPathOrBareName) {
  Start();
  struct Case {
    const char* text;
    bool valid;
  };
  // Only the full path or its last part counts. A partial path, an added extension, another letter
  // case and an empty string are refused.
  for (const Case& c : {Case{kLevel, true}, Case{"Autopsy", true}, Case{"Levels/Autopsy", false},
                        Case{"Autopsy.scene", false}, Case{"autopsy", false}, Case{"", false}}) {
    EXPECT_EQ(SceneService::IsSceneValid(c.text), c.valid) << c.text;
  }
  EXPECT_TRUE(SceneService::IsSceneOpen("Game"));
  EXPECT_TRUE(SceneService::IsSceneOpen(kGame));
  // Being registered is not enough, as the level was not loaded in this test.
  EXPECT_FALSE(SceneService::IsSceneOpen(kLevel));
}

TEST(SceneServiceNames, ABuildPathWithAnExtensionIsValidByItsBareName) {
  engine::Engine engine;
  // The bare name drops both folders and extension, giving Polygraph. Polygraph.scene drops only
  // the folders, so it matches neither form.
  SceneManager::AddScene("Scenes/Lab/Polygraph.scene");
  EXPECT_TRUE(SceneService::IsSceneValid("Polygraph"));
  EXPECT_TRUE(SceneService::IsSceneValid("Scenes/Lab/Polygraph.scene"));
  EXPECT_FALSE(SceneService::IsSceneValid("Polygraph.scene"));
}

}  // namespace
}  // namespace Corvane
