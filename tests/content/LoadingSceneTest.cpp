// The loading scene of the game as authored: the framework start-up behind it, the bar, the
// main scene's load, "Done", the cold-start app-open ad, the fade and the unload.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "framework/ads/PlaceholderAdService.h"
#include "framework/core/save/TeskFrameworkData.h"
#include "tests/support/content/PlaceholderLevels.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/backend/Session.h"
#include "framework/core/loading/LoadingSceneHandler.h"
#include "framework/core/loading/ProgressBar.h"
#include "framework/core/startup/TeskFrameworkInitializer.h"
#include "framework/privacy/PrivacyProvider.h"
#include "tests/support/framework/ScriptedAds.h"

namespace Corvane::Content {
namespace {

// Once the loading screen has gone: the persistent main scene and the game scene its scene
// service loads.
const std::vector<std::string> kScenesOfTheRunningGame = {"Main", "Game", "PlaceholderLevel"};

std::vector<std::string> OpenScenes() {
  std::vector<std::string> names;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) names.push_back(engine::SceneManager::GetSceneAt(i).name());
  return names;
}

using Framework::InitializationPhase;
using Framework::LoadingSceneHandler;

/// A device's second session: past the default session threshold of the cold-start ad (the
/// start-up counts this one).
void AllowTheColdStartAd() { Framework::TeskFrameworkData::SetSessionCount(1); }

/// Frames of `seconds` at the engine's default step.
constexpr int FramesOf(double seconds) { return static_cast<int>(seconds / engine::kDefaultDelta + 0.5); }
constexpr int kFadeFrames = FramesOf(LoadingSceneHandler::FadeDuration);
constexpr int kColdStartAdWaitFrames = FramesOf(LoadingSceneHandler::ColdStartAdWaitSeconds);

/// What the loading screen showed at the end of one frame.
struct Shot {
  std::int64_t frame;
  std::string text;
  float alpha;
  float fill;
  bool loadingScene;
  bool mainScene;
  std::size_t adCalls;
};

class LoadingSceneTest : public ::testing::Test {
 protected:
  LoadingSceneTest() {
    RegisterContent(engine);
    Testing::PlayThePlaceholderLevels();
    context().Composed += [this](engine::di::Container& c) {
      // The ad service over an app-open unit the test loads and closes.
      Framework::testing::UseScriptedAdService(c);
      ad = std::dynamic_pointer_cast<Framework::testing::ScriptedAdService>(c.Resolve<Framework::Ads::IAdProvider>());
      appOpen = std::dynamic_pointer_cast<Framework::testing::ScriptedAppOpenAd>(c.Resolve<Framework::Ads::AppOpenAd>());
      privacy = std::dynamic_pointer_cast<Framework::Privacy::PrivacyProvider>(
          c.Resolve<Framework::Privacy::IPrivacyProvider>());
      analytics = std::dynamic_pointer_cast<Framework::Analytics::RecordingAnalyticsProvider>(
          c.Resolve<Framework::Analytics::ITeskAnalyticsProvider>());
      if (beforeStart) beforeStart();
    };
    engine.AddStageHandler(engine::FrameStage::EndOfFrame, [this] { shots.push_back(Take()); });
  }

  ProjectContext& context() { return engine.Get<ProjectContext>(); }
  engine::GameObject* Canvas() const { return engine::GameObject::Find("LoadingCanvas"); }

  Shot Take() const {
    Shot shot{engine.GetClock().frameCount, "", -1, -1, false, false, Framework::testing::AdRequestCalls().size()};
    if (auto* canvas = Canvas()) {
      shot.text = engine::GameObject::Find("LoadingText")->GetComponent<engine::Text>()->text;
      if (auto* group = canvas->GetComponent<engine::CanvasGroup>()) shot.alpha = group->alpha;
      if (auto* bar = canvas->GetComponentInChildren<Framework::ProgressBar>()) shot.fill = bar->filler->fillAmount;
    }
    shot.loadingScene = engine::SceneManager::GetSceneByName(LoadingScenePath).isLoaded();
    shot.mainScene = engine::SceneManager::GetSceneByName(MainSceneName).isLoaded();
    return shot;
  }
  /// The first frame whose shot satisfies pred; -1 when none.
  template <class Pred>
  std::int64_t FirstFrame(Pred pred) const {
    for (const auto& shot : shots) {
      if (pred(shot)) return shot.frame;
    }
    return -1;
  }
  std::size_t Events(const std::string& name) const { return analytics->EventsNamed(name).size(); }

  engine::Engine engine;
  std::function<void()> beforeStart;
  std::shared_ptr<Framework::testing::ScriptedAdService> ad;
  std::shared_ptr<Framework::testing::ScriptedAppOpenAd> appOpen;
  std::shared_ptr<Framework::Privacy::PrivacyProvider> privacy;
  std::shared_ptr<Framework::Analytics::RecordingAnalyticsProvider> analytics;
  std::vector<Shot> shots;
};

TEST_F(LoadingSceneTest, ReadyBeforeTheScreenStartsTheBarFillsTo80AndTheLoadStartsInTheFirstFrame) {
  engine::SceneManager::Boot();
  ASSERT_TRUE(context().Container().Resolve<Framework::ITeskFrameworkInitializer>()->IsReady());
  engine.Step();
  auto* bar = Canvas()->GetComponentInChildren<Framework::ProgressBar>();
  EXPECT_FLOAT_EQ(bar->CurrentFillAmount(), 0.8f);
  EXPECT_EQ(shots.back().text, "Loading scene");
  engine.Step();
  EXPECT_TRUE(shots.back().mainScene);
  // The main scene's load is the completed load the post-load phase waits for, reported once
  // the screen has faded.
  EXPECT_EQ(Events("sdk_post_loading_event"), 0u);
  engine.RunUntil([] { return MainSceneIsUp(); });
  EXPECT_EQ(Events("sdk_post_loading_event"), 1u);
  EXPECT_EQ(analytics->EventsNamed("sdk_post_loading_event")[0].Parameters.Find("steps")->ToString(), "15");
}

TEST_F(LoadingSceneTest, WaitsForTheStartUpWithoutATimeLimit) {
  std::shared_ptr<engine::CompletionSource<>> hold;
  beforeStart = [&] { hold = privacy->Script().HoldNext(InitializationPhase::Load); };
  engine::SceneManager::Boot();
  engine.RunFrames(600);
  // The pre-load phase is done: the bar shows 80 per cent and stays there.
  EXPECT_FLOAT_EQ(shots.back().fill, 0.8f);
  EXPECT_EQ(shots.back().text, "");
  EXPECT_FALSE(shots.back().mainScene);
  hold->TrySetResult();
  engine.Step();
  EXPECT_EQ(shots.back().text, "Loading scene");
  engine.Step();
  EXPECT_TRUE(shots.back().mainScene);
}

TEST_F(LoadingSceneTest, ShowsDoneForTenFramesThenFadesOutInHalfASecondAndUnloadsItself) {
  engine::SceneManager::Boot();
  engine.RunUntil([] { return MainSceneIsUp(); });
  const auto done = FirstFrame([](const Shot& s) { return s.text == "Done"; });
  const auto fading = FirstFrame([](const Shot& s) { return s.alpha >= 0 && s.alpha < 1; });
  const auto faded = FirstFrame([](const Shot& s) { return s.alpha == 0; });
  const auto gone = FirstFrame([](const Shot& s) { return !s.loadingScene; });
  EXPECT_EQ(done, 2);
  // "Done" at full alpha for 10 frames; the fade begins as the wait ends and moves the alpha
  // from the next frame on, reaching 0 after 0.5 s (30 frames); the unload follows.
  EXPECT_EQ(fading, done + LoadingSceneHandler::DoneFrames + 1);
  EXPECT_EQ(faded, done + LoadingSceneHandler::DoneFrames + kFadeFrames);
  EXPECT_EQ(gone, faded + 1);
  EXPECT_TRUE(shots.back().mainScene);
  EXPECT_EQ(OpenScenes(), kScenesOfTheRunningGame);
  EXPECT_EQ(Framework::testing::AdRequestCalls(), std::vector<std::string>{});
}

TEST_F(LoadingSceneTest, WaitsAtMostFiveSecondsForTheColdStartAd) {
  beforeStart = [&] { AllowTheColdStartAd(); };
  Pylon::Session::SetServerTimeMilliseconds(1'700'000'000'000);
  engine::SceneManager::Boot();
  engine.RunUntil([] { return MainSceneIsUp(); }, 30);
  const auto done = FirstFrame([](const Shot& s) { return s.text == "Done"; });
  const auto fading = FirstFrame([](const Shot& s) { return s.alpha >= 0 && s.alpha < 1; });
  // 10 frames, then 5 s (300 frames) of polling, then the fade without an ad.
  EXPECT_EQ(fading, done + LoadingSceneHandler::DoneFrames + kColdStartAdWaitFrames + 1);
  EXPECT_EQ(Framework::testing::AdRequestCalls(), std::vector<std::string>{});
}

TEST_F(LoadingSceneTest, ShowsTheColdStartAdOnceItIsLoadedAndFadesWhenItCloses) {
  beforeStart = [&] {
    AllowTheColdStartAd();
  };
  Pylon::Session::SetServerTimeMilliseconds(1'700'000'000'000);
  engine::SceneManager::Boot();
  constexpr int kFramesBeforeTheAdLoads = 60;
  constexpr int kFramesTheAdStaysOpen = 100;
  engine.RunFrames(kFramesBeforeTheAdLoads);
  appOpen->Load();
  engine.Step();
  EXPECT_EQ(Framework::testing::AdRequestCalls(), std::vector<std::string>{"ShowAppOpen(ColdStart,cold_start)"});
  engine.RunFrames(kFramesTheAdStaysOpen);
  EXPECT_EQ(shots.back().alpha, 1.0f);
  appOpen->Close();
  engine.RunUntil([] { return MainSceneIsUp(); });
  // Shown in the frame it became loadable; the fade moves the alpha from the frame after it closed.
  EXPECT_EQ(FirstFrame([](const Shot& s) { return s.alpha >= 0 && s.alpha < 1; }),
            kFramesBeforeTheAdLoads + 1 + kFramesTheAdStaysOpen + 1);
}

// Its own engine per case, so not on the fixture.
TEST(LoadingScene, TheColdStartAdIsAskedForAfterTenFramesOfDoneWithinFiveSeconds) {
  // The ad becomes loadable this many frames after the wait for it began (-1: never); the wait
  // begins once "Done" has shown for 10 frames and lasts 5 s, 300 frames.
  const struct {
    int loadedAfter;
    bool shown;
    int fadeAfter;  // frames from "Done" to the first faded frame
  } cases[] = {{0, true, 10 + 1}, {1, true, 10 + 1 + 1}, {299, true, 10 + 299 + 1}, {-1, false, 10 + 300 + 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.loadedAfter);
    engine::Engine e;
    Pylon::Session::SetServerTimeMilliseconds(1'700'000'000'000);
    RegisterContent(e);
    Testing::PlayThePlaceholderLevels();
    std::shared_ptr<Framework::testing::ScriptedAppOpenAd> ads;
    e.Get<ProjectContext>().Composed += [&](engine::di::Container& container) {
      Framework::testing::UseScriptedAdService(container);
      ads = std::dynamic_pointer_cast<Framework::testing::ScriptedAppOpenAd>(
          container.Resolve<Framework::Ads::AppOpenAd>());
      ads->closeOnShow = true;
      AllowTheColdStartAd();
    };
    std::int64_t done = -1, asked = -1, fading = -1;
    e.AddStageHandler(engine::FrameStage::EndOfFrame, [&] {
      const auto frame = e.GetClock().frameCount;
      auto* canvas = engine::GameObject::Find("LoadingCanvas");
      if (!canvas) return;
      if (done < 0 && engine::GameObject::Find("LoadingText")->GetComponent<engine::Text>()->text == "Done") {
        done = frame;
      }
      if (asked < 0 && !Framework::testing::AdRequestCalls().empty()) asked = frame;
      if (fading < 0 && canvas->GetComponent<engine::CanvasGroup>()->alpha < 1) fading = frame;
      // Loadable from the next frame's task stage on.
      if (done >= 0 && c.loadedAfter >= 0 && frame == done + 10 + c.loadedAfter - 1) ads->Load();
    });
    engine::SceneManager::Boot();
    if (c.loadedAfter == 0) ads->Load();
    ASSERT_TRUE(e.RunUntil([] { return MainSceneIsUp(); }, 30));
    ASSERT_GE(done, 0);
    EXPECT_EQ(asked, c.shown ? done + 10 + c.loadedAfter : -1);
    EXPECT_EQ(Framework::testing::AdRequestCalls(), c.shown ? std::vector<std::string>{"ShowAppOpen(ColdStart,cold_start)"}
                                    : std::vector<std::string>{});
    EXPECT_EQ(fading, done + c.fadeAfter);
  }
}

TEST_F(LoadingSceneTest, AMainSceneThatCannotLoadGoesStraightToDone) {
  engine::SceneManager::Boot();
  Canvas()->GetComponent<Framework::LoadingSceneHandler>()->sceneToLoad = "Scenes/Nowhere";
  engine.Step();
  EXPECT_EQ(shots.back().text, "Done");
  // The screen still fades (the engine keeps it, as its last scene); no completed load is reported.
  engine.RunFrames(60);
  EXPECT_EQ(FirstFrame([](const Shot& s) { return s.alpha == 0; }), 1 + 10 + 30);
  EXPECT_FALSE(shots.back().mainScene);
  EXPECT_EQ(Events("sdk_post_loading_event"), 0u);
}

TEST_F(LoadingSceneTest, EveryLoadOfTheScreenRunsItsSequenceOnce) {
  std::shared_ptr<engine::CompletionSource<>> hold;
  beforeStart = [&] { hold = privacy->Script().HoldNext(InitializationPhase::Load); };
  engine::SceneManager::Boot();
  auto gateway = context().Container().Resolve<Framework::ITeskFrameworkGateway>();
  engine.RunFrames(5);
  // During the start-up: the screen is loaded again and the new start-up completes at once.
  gateway->Restart();
  ASSERT_TRUE(engine.RunUntil([] { return MainSceneIsUp(); }));
  hold->TrySetResult();
  engine.RunFrames(60);
  EXPECT_EQ(Events("sdk_loading_event"), 1u);
  EXPECT_EQ(Events("sdk_post_loading_event"), 1u);
  // Once the game is up: the main scene goes, the screen comes back and runs again.
  gateway->Restart();
  engine.Step();
  EXPECT_TRUE(shots.back().loadingScene);
  EXPECT_FALSE(shots.back().mainScene);
  ASSERT_TRUE(engine.RunUntil([] { return MainSceneIsUp(); }));
  engine.RunFrames(60);
  EXPECT_EQ(Events("sdk_loading_event"), 2u);
  EXPECT_EQ(Events("sdk_post_loading_event"), 2u);
  EXPECT_EQ(OpenScenes(), kScenesOfTheRunningGame);
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST_F(LoadingSceneTest, NoColdStartAdIsConsideredWithoutAServerTime) {
  beforeStart = [&] {
    AllowTheColdStartAd();
    appOpen->Load();
  };
  engine::SceneManager::Boot();
  engine.RunUntil([] { return MainSceneIsUp(); });
  EXPECT_EQ(Framework::testing::AdRequestCalls(), std::vector<std::string>{});
  const auto done = FirstFrame([](const Shot& s) { return s.text == "Done"; });
  EXPECT_EQ(FirstFrame([](const Shot& s) { return s.alpha >= 0 && s.alpha < 1; }), done + 10 + 1);
}

TEST_F(LoadingSceneTest, TheMainScenesLoadFillsTheLastFifthOfTheBar) {
  engine::SceneManager::Boot();
  engine::SceneManager::SetLoadFrames(MainSceneName, 4);
  auto* bar = Canvas()->GetComponentInChildren<Framework::ProgressBar>();
  std::vector<float> targets;
  for (int i = 0; i < 5; ++i) {
    engine.Step();
    targets.push_back(bar->CurrentFillAmount());
  }
  // The load's progress 0, 1/4, 2/4, 3/4 over 80 to 100 per cent; then it is done.
  EXPECT_EQ(targets, (std::vector<float>{0.8f, 0.85f, 0.9f, 0.95f, 0.95f}));
  EXPECT_TRUE(shots.back().mainScene);
  EXPECT_EQ(shots.back().text, "Done");
}

TEST_F(LoadingSceneTest, TheBarTakesTheStartUpsShareClampedAndTrailsItsTarget) {
  engine::SceneManager::Boot();
  auto* handler = Canvas()->GetComponent<Framework::LoadingSceneHandler>();
  auto* bar = Canvas()->GetComponentInChildren<Framework::ProgressBar>();
  const struct {
    float progress;
    float target;
  } cases[] = {{-1.0f, 0.0f}, {0.5f, 0.4f}, {1.0f, 0.8f}, {2.0f, 0.8f}, {17.0f / 15, 0.8f}};
  for (const auto& c : cases) {
    handler->OnProgressChanged(c.progress);
    EXPECT_FLOAT_EQ(bar->CurrentFillAmount(), c.target) << c.progress;
  }
  // From 0.8 (where Boot left it) down to 0.8 again: a new fill starts from the bar's own value.
  handler->OnProgressChanged(0.0f);
  engine.RunFor(0.1);
  EXPECT_GT(bar->filler->fillAmount, 0.0f);
  EXPECT_LT(bar->filler->fillAmount, 0.8f);
}

// Its own engine per case, so not on the fixture.
TEST(LoadingScene, APartOfTheScreenDestroyedAloneIsSkippedAndTheScreenStillFinishes) {
  enum class Part { Bar, Group };
  enum class When { DuringStartUp, DuringFade };
  const struct {
    Part part;
    When when;
  } cases[] = {{Part::Bar, When::DuringStartUp}, {Part::Group, When::DuringStartUp}, {Part::Group, When::DuringFade}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.part) * 10 + static_cast<int>(c.when));
    engine::Engine e;
    RegisterContent(e);
    Testing::PlayThePlaceholderLevels();
    std::shared_ptr<engine::CompletionSource<>> hold;
    std::shared_ptr<Framework::Analytics::RecordingAnalyticsProvider> analytics;
    e.Get<ProjectContext>().Composed += [&](engine::di::Container& container) {
      auto privacy = std::dynamic_pointer_cast<Framework::Privacy::PrivacyProvider>(
          container.Resolve<Framework::Privacy::IPrivacyProvider>());
      hold = privacy->Script().HoldNext(InitializationPhase::Load);
      analytics = std::dynamic_pointer_cast<Framework::Analytics::RecordingAnalyticsProvider>(
          container.Resolve<Framework::Analytics::ITeskAnalyticsProvider>());
    };
    bool destroyed = false;
    e.AddStageHandler(engine::FrameStage::Update, [&] {
      auto* canvas = engine::GameObject::Find("LoadingCanvas");
      if (destroyed || !canvas) return;
      auto* group = canvas->GetComponent<engine::CanvasGroup>();
      if (c.when == When::DuringFade && group->alpha == 1.0f) return;
      destroyed = true;
      if (c.part == Part::Bar) {
        engine::Destroy(engine::GameObject::Find("ProgressBar"));
      } else {
        engine::Destroy(group);
      }
    });
    engine::SceneManager::Boot();
    e.RunFrames(5);
    ASSERT_TRUE(destroyed || c.when == When::DuringFade);
    hold->TrySetResult();
    ASSERT_TRUE(e.RunUntil([] { return MainSceneIsUp(); }));
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(analytics->EventsNamed("sdk_post_loading_event").size(), 1u);
    EXPECT_EQ(e.Console().UnhandledErrors(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace Corvane::Content
