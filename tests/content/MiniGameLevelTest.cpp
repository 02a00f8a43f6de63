// A multi-mini-game level played through the game scene: the level scene loads, its handler
// registers, the game starts after the controller's delay, the mini-games run in the level's
// order and their steps one after the other, with the interstitials the configuration asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Trace.h"
#include "framework/ads/IAdProvider.h"
#include "framework/ads/PlaceholderAdService.h"
#include "template/core/camera/CameraService.h"
#include "template/core/config/StandardSetupConfigs.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/MiniGameLevelController.h"
#include "template/core/locator/Tesk.h"
#include "tests/content/MiniGameLevelFixture.h"
#include "tests/support/framework/ScriptedAds.h"

namespace Corvane::Content {
namespace mini_game_level_test {

using GameSystem::GameService;
using LevelSystem::MiniGameLevelController;
using MultiTest::FixtureLevelHandler;
using MultiTest::FixtureStep;
using MultiTest::StepLabel;

// Drives a level of several mini-games from engine boot to its reported result and compares the
// order of what happens. A test describes the level as data, `Play` boots with it and hooks the
// handler's events to a shared trace, `Start` runs out the controller's delay, and the test then
// finishes or fails steps by hand. `Load` must come before anything else, since the pointers the
// tests use are filled in only after the scene has loaded. Time moves only when a test runs
// frames, so whatever is checked right after `Finish` happened inside that call.
constexpr double kDt = 1.0 / 64.0;
constexpr double kLoadSeconds = 10.0;
// Rounded up so that the delay has fully passed after this many frames: a delay of 0.5 s would
// give 32 frames, and 0.51 s would give 33 because 32.64 is not a whole frame.
const int kStartDelayFrames = static_cast<int>(std::ceil(MiniGameLevelController::kStartDelay / kDt));

// The defaults are level number 1 with step interstitials alone. Tests use designated initialisers
// to name what differs, and C++ wants those in declaration order, so reordering the fields breaks
// the callers.
struct AdFlags {
  std::int32_t levelNumber = 1;
  // Matters at level number 0, which the ad settings treat as the first level.
  bool inFirstLevel = false;
  bool onStep = true;
  bool onMiniGame = false;
  bool onLevel = false;
};

class MiniGameLevelTest : public ::testing::Test {
 protected:
  // The global points at a member of this fixture. Members are destroyed in reverse order, so
  // `trace` goes before `engine`; clearing the pointer first keeps objects that die with the
  // engine from writing to a dead trace.
  ~MiniGameLevelTest() override { MultiTest::g_trace = nullptr; }

  /// Boots with `layout` and runs until the level's scene is loaded.
  void Load(MultiTest::LevelLayout layout) {
    // The layout and the trace go into globals before `Boot`, because the level scene is built
    // while the frames below run and no test code gets a turn in between.
    MultiTest::g_layout = std::move(layout);
    MultiTest::g_trace = &trace;
    RegisterContent(engine);
    MultiTest::Register();
    engine::SceneManager::Boot();
    // Gives up after 10 simulated seconds, which is 640 frames. A failed assertion leaves only
    // this helper, so callers have to ask `HasFatalFailure` before going on.
    ASSERT_TRUE(engine.RunUntil(
        [] { return engine::SceneManager::GetSceneByName(MultiTest::kLevelScenePath).isLoaded(); }, kLoadSeconds,
        kDt));
  }

  /// Loads, takes the registered handler, then sets the ads and the level number.
  void Play(MultiTest::LevelLayout layout, AdFlags ads = {}) {
    Load(std::move(layout));
    ASSERT_FALSE(HasFatalFailure());
    registeredFrame = engine.GetClock().frameCount;
    levels = Tesk::GetService<LevelSystem::LevelService>();
    controller = levels->GetController<MiniGameLevelController>();
    ASSERT_NE(controller, nullptr);
    handler = controller->GetLevelHandler<FixtureLevelHandler>();
    ASSERT_NE(handler, nullptr);
    game = Tesk::GetService<GameService>();
    cameras = Tesk::GetService<CameraService>();
    // Set after loading but before the start delay has run out, so the level starts with this
    // number and the trace reads "level start 1" for the default.
    levels->SetCurrentLevelNumber(ads.levelNumber);
    auto& container = engine.Get<ProjectContext>().Container();
    ad = std::dynamic_pointer_cast<Framework::Ads::PlaceholderAdService>(
        container.Resolve<Framework::Ads::IAdProvider>());
    auto configs = container.Resolve<StandardSetupConfigs>();
    // Works on a copy of the current settings, so fields that the flags don't mention keep their
    // configured values; `SetData` then swaps in the whole set at once.
    auto data = std::make_shared<StandardSetupConfigs::StandardSetupConfigData>(*configs->Data());
    data->hasAdInFirstLevel = ads.inFirstLevel;
    data->hasAdOnStepComplete = ads.onStep;
    data->hasAdOnMiniGameComplete = ads.onMiniGame;
    data->hasAdOnLevelComplete = ads.onLevel;
    configs->SetData(data);
    // Subscribing here still catches the first event, as the level does not start until the delay
    // has passed. In the trace texts the plain number is the mini-game's id and the one after # is
    // its position, so "mini-game start 1 #1" is id 1 played second.
    handler->OnLevelStart() += [this](std::int32_t n) { trace.Add("level start " + std::to_string(n)); };
    handler->OnMiniGameStart() += [this](int id, int index) {
      trace.Add("mini-game start " + std::to_string(id) + " #" + std::to_string(index));
    };
    handler->OnStepStart() += [this](int index) { trace.Add("step start #" + std::to_string(index)); };
    handler->OnStepComplete() += [this](int index, bool failed) {
      trace.Add("step complete #" + std::to_string(index) + (failed ? " failed" : ""));
    };
    handler->OnMiniGameComplete() += [this](int id, int index, bool failed) {
      trace.Add("mini-game complete " + std::to_string(id) + " #" + std::to_string(index) + (failed ? " failed" : ""));
    };
    handler->OnLevelComplete() += [this](std::int32_t n, bool failed) {
      trace.Add("level complete " + std::to_string(n) + (failed ? " failed" : ""));
    };
  }

  /// Runs the controller's delay so the level is being played.
  void Start() {
    // Drops whatever was traced while loading, so that a test can compare the whole trace from the
    // level's start onwards.
    trace.Clear();
    engine.RunFrames(kStartDelayFrames, kDt);
  }

  // Finds a step by its object's name. The `true` asks for inactive children as well, since steps
  // waiting for their turn must be found too. An id or index outside the layout gives null, which
  // the tests dereference unchecked.
  FixtureStep* Step(int miniGameId, int stepIndex) const {
    const std::string name = "Step" + StepLabel(miniGameId, stepIndex);
    for (FixtureStep* step : handler->gameObject().GetComponentsInChildren<FixtureStep>(true)) {
      if (step->gameObject().name() == name) return step;
    }
    return nullptr;
  }
  // Looks through the cameras in the loaded scenes by object name, and has to find switched-off
  // ones too, because the tests ask whether a camera is disabled.
  engine::VirtualCamera* Camera(const std::string& name) const {
    for (auto* camera : engine::Object::FindObjectsByType<engine::VirtualCamera>()) {
      if (camera->gameObject().name() == name) return camera;
    }
    return nullptr;
  }

  // Picks the interstitial requests out of the recorded ad calls, in the order they were made.
  // `rfind` with position 0 matches only at the start of the text, so it acts as a prefix test.
  std::vector<std::string> Interstitials() const {
    std::vector<std::string> calls;
    for (const auto& call : Framework::testing::AdRequestCalls())
      if (call.rfind("ShowInterstitial", 0) == 0) calls.push_back(call);
    return calls;
  }

  // Declared first so that it is built before and destroyed after the other members, which point
  // into it or hold services made with it.
  engine::Engine engine;
  engine::testing::Trace trace;
  // These five point at objects that live in the engine's scenes. They stay null until `Play` has
  // succeeded; a test that calls `Load` alone has to look things up itself.
  LevelSystem::LevelService* levels = nullptr;
  MiniGameLevelController* controller = nullptr;
  FixtureLevelHandler* handler = nullptr;
  GameService* game = nullptr;
  CameraService* cameras = nullptr;
  std::shared_ptr<Framework::Ads::PlaceholderAdService> ad;
  std::int64_t registeredFrame = 0;
};

// Mini-game 1 comes first among the children, but the level plays 2 first.
const MultiTest::LevelLayout kTwoGames{{2, 1}, {{1, false, {{}, {}}}, {2, false, {{}}}}};

TEST_F(MiniGameLevelTest, TheMiniGamesPlayInTheLevelsOrderStepByStepAndTheLastStepWinsTheLevelAFrameLater) {
  Play(kTwoGames, {.levelNumber = 1, .onMiniGame = true, .onLevel = true});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(handler->MiniGameCountInLevel(), 2);
  EXPECT_EQ(cameras->ActiveVirtualCamera(), cameras->GameReadyVirtualCamera()) << "ready camera once initialised";
  EXPECT_FALSE(Step(1, 1)->enabled()) << "only the first step of a mini-game stays on";
  EXPECT_TRUE(Step(1, 0)->enabled());

  // Stops one frame short of the delay to show that the game is not playing yet; the single frame
  // after it must bring the start and the first step together.
  engine.RunFrames(kStartDelayFrames - 1, kDt);
  EXPECT_FALSE(game->IsGamePlaying());
  trace.Clear();
  engine.RunFrames(1, kDt);
  ASSERT_TRUE(game->IsGamePlaying());
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"level start 1", "mini-game start 2 #0", "started 2.0",
                                                     "step start #0"}));

  trace.Clear();
  // No frame runs between this call and the checks, so one `Finish` ends the step, ends mini-game
  // 2 and starts the first step of mini-game 1 in a single chain.
  Step(2, 0)->Finish(false);
  EXPECT_EQ(trace.Texts(),
            (std::vector<std::string>{"done 2.0", "step complete #0", "mini-game complete 2 #0",
                                      "mini-game start 1 #1", "started 1.0", "step start #0"}));
  // The request order differs from the event order: the mini-game's interstitial is asked for
  // before the step's, although "step complete" is traced before "mini-game complete".
  EXPECT_EQ(Interstitials(), (std::vector<std::string>{"ShowInterstitial(minigamecompleted,true)",
                                                       "ShowInterstitial(stepcompleted,true)"}));
  EXPECT_FALSE(Step(2, 0)->enabled());
  EXPECT_FALSE(Step(1, 1)->enabled()) << "the second step waits for the first";

  engine.RunFrames(1, kDt);
  trace.Clear();
  Step(1, 0)->Finish(false);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"done 1.0", "step complete #0", "started 1.1", "step start #1"}));
  EXPECT_TRUE(Step(1, 1)->IsActiveAndPlaying());

  trace.Clear();
  // The list of requests keeps growing through the test, so its size is noted here and used below
  // as the offset from which the new ones are compared.
  const std::size_t earlier = Interstitials().size();
  Step(1, 1)->Finish(false);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"done 1.1", "step complete #1", "mini-game complete 1 #1"}));
  EXPECT_EQ(cameras->ActiveVirtualCamera(), cameras->GameWonVirtualCamera());
  const std::vector<std::string> all = Interstitials();
  EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(earlier), all.end()),
            (std::vector<std::string>{"ShowInterstitial(minigamecompleted,true)",
                                      "ShowInterstitial(stepcompleted,true)"}));
  EXPECT_TRUE(game->IsGamePlaying()) << "the level's end is reported a frame later";
  // The result belongs to the next frame: if the last step ends in frame 100, "level complete 1"
  // must be traced in frame 101.
  const auto ended = engine.GetClock().frameCount;
  engine.RunFrames(1, kDt);
  EXPECT_EQ(trace.FrameOf("level complete 1"), ended + 1);
  EXPECT_TRUE(game->IsGameWon());
  EXPECT_EQ(Interstitials().back(), "ShowInterstitial(levelcompleted,true)");
}

// Of three steps the first fails. The mini-game traces no completion of its own here, yet the
// step's interstitial is requested just as after a success.
TEST_F(MiniGameLevelTest, AFailedStepFailsTheLevelAndNoLaterStepStartsYetItsInterstitialIsStillAskedFor) {
  Play({{2}, {{2, false, {{}, {}, {}}}}});
  ASSERT_FALSE(HasFatalFailure());
  Start();
  trace.Clear();
  Step(2, 0)->Finish(true);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"failed 2.0", "step complete #0 failed"}));
  EXPECT_EQ(cameras->ActiveVirtualCamera(), cameras->GameFailedVirtualCamera());
  EXPECT_EQ(Interstitials(), (std::vector<std::string>{"ShowInterstitial(stepcompleted,true)"}));
  // Runs far more than the one frame the result needs, so a later step that wrongly started would
  // have had time to show up in the trace.
  engine.RunFrames(kStartDelayFrames, kDt);
  EXPECT_TRUE(game->IsGameFailed());
  EXPECT_TRUE(trace.Contains("level complete 1 failed"));
  EXPECT_FALSE(trace.Contains("started 2.1"));
  EXPECT_FALSE(Step(2, 1)->enabled());
  EXPECT_EQ(handler->CurrentMiniGame()->CurrentStep(), nullptr);
}

// Ends after the given number of frames, one `NextFrame` per pass. With zero the loop is skipped
// and the routine finishes without waiting.
engine::Routine WaitFrames(int frames) {
  for (int i = 0; i < frames; ++i) co_await engine::routine::NextFrame();
}

TEST_F(MiniGameLevelTest, AWaitSetByGameCodeHoldsTheLevelsReportUntilItEnds) {
  Play({{2}, {{2, false, {{}}}}});
  ASSERT_FALSE(HasFatalFailure());
  constexpr int kWaitFrames = 5;
  // Holds a function that makes the routine, not a routine itself, so the count begins when the
  // level asks for it and not when the test sets it.
  handler->WaitUntil = [] { return WaitFrames(kWaitFrames); };
  Start();
  Step(2, 0)->Finish(false);
  const auto ended = engine.GetClock().frameCount;
  // One frame more than the wait, so a report that comes too late still lands in the trace and the
  // frame check can tell the difference. A step ending in frame 100 must give a report in frame
  // 105, in place of the usual 101.
  engine.RunFrames(kWaitFrames + 1, kDt);
  EXPECT_EQ(trace.FrameOf("level complete 1"), ended + kWaitFrames);
  EXPECT_TRUE(game->IsGameWon());
}

// One row of the table below: the settings and the exact requests they must lead to, in order.
// `PrintTo` makes GoogleTest show the row's name in messages instead of its raw bytes.
struct AdCase {
  const char* name;
  AdFlags flags;
  std::vector<std::string> expected;
  friend void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }
};

class LevelInterstitials : public MiniGameLevelTest, public ::testing::WithParamInterface<AdCase> {};

// With a single step in a single mini-game, one `Finish` completes the step, the mini-game and the
// level, so each kind of interstitial gets its chance in one run.
TEST_P(LevelInterstitials, OneStepOfOneMiniGameAsksForWhatTheConfigurationAndTheLevelNumberAllow) {
  const AdCase& c = GetParam();
  Play({{1}, {{1, false, {{}}}}}, c.flags);
  ASSERT_FALSE(HasFatalFailure());
  Start();
  Step(1, 0)->Finish(false);
  // The level's own interstitial comes with the result a frame later, so without this frame the
  // last expected entry would be absent.
  engine.RunFrames(1, kDt);
  EXPECT_TRUE(game->IsGameWon());
  EXPECT_EQ(Interstitials(), c.expected);
}

const std::string kStepAd = "ShowInterstitial(stepcompleted,true)";
const std::string kMiniGameAd = "ShowInterstitial(minigamecompleted,true)";
const std::string kLevelAd = "ShowInterstitial(levelcompleted,true)";

// At level number 0 without first-level ads, the step and mini-game requests fall away but the
// level's stays, so three enabled kinds give one request. Turning `inFirstLevel` on brings back
// all three. The names become part of the test names, where GoogleTest accepts only letters,
// digits and underscores, and they must be unique.
INSTANTIATE_TEST_SUITE_P(
    MiniGameLevel, LevelInterstitials,
    ::testing::Values(AdCase{"DefaultsFromTheSecondLevel", {.levelNumber = 1}, {kStepAd}},
                      AdCase{"DefaultsInTheFirstLevel", {.levelNumber = 0}, {}},
                      AdCase{"EveryKindInTheFirstLevel",
                             {.levelNumber = 0, .onMiniGame = true, .onLevel = true},
                             {kLevelAd}},
                      AdCase{"EveryKindWithFirstLevelAds",
                             {.levelNumber = 0, .inFirstLevel = true, .onMiniGame = true, .onLevel = true},
                             {kMiniGameAd, kStepAd, kLevelAd}},
                      AdCase{"NoneConfigured", {.levelNumber = 3, .onStep = false}, {}}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.name); });

// Mini-game 5 has a camera and so does its first step, its second step has none, and mini-game 6
// has none at all. Playing through them takes each fallback in turn: Camera5.0, then Camera5, then
// the playing camera.
TEST_F(MiniGameLevelTest, AStepShowsItsOwnCameraElseItsMiniGamesElseThePlayingCamera) {
  Play({{5, 6}, {{5, true, {{true}, {false}}}, {6, false, {{false}}}}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_FALSE(Camera("Camera5.0")->enabled()) << "a step's camera is off until the step plays";
  EXPECT_FALSE(Camera("Camera5")->enabled());
  Start();
  EXPECT_EQ(cameras->ActiveVirtualCamera(), Camera("Camera5.0"));
  EXPECT_TRUE(Camera("Camera5.0")->enabled());
  Step(5, 0)->Finish(false);
  EXPECT_FALSE(Camera("Camera5.0")->enabled()) << "off again when its step ends";
  EXPECT_EQ(cameras->ActiveVirtualCamera(), Camera("Camera5"));
  // Ends mini-game 5, so step 6.0 starts at once; with no camera on either level, the view must
  // not stay on Camera5.
  Step(5, 1)->Finish(false);
  EXPECT_EQ(cameras->ActiveVirtualCamera(), cameras->GamePlayingVirtualCamera());
}

TEST_F(MiniGameLevelTest, AnOrderedIdWithoutAMiniGameIsLeftOutAndAFailedMiniGameDoesNotStopTheLevel) {
  // Created before `Play`, because the message about the absent mini-game is logged while the
  // level loads.
  engine::testing::LogRecorder log(engine);
  Play({{7, 1, 2}, {{1, false, {{}}}, {2, false, {{}}}}});
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(log.Contains("The level 'multi_level_01' orders the mini-game 7, which is not in its scene; it is left out."));
  EXPECT_EQ(handler->MiniGameCountInLevel(), 2);
  Start();
  EXPECT_EQ(handler->CurrentMiniGame()->MiniGameId(), 1);
  trace.Clear();
  // Fails the mini-game itself and not one of its steps. That is the difference from a failed
  // step: the next mini-game starts within the same call and the level can still be won.
  dynamic_cast<MultiTest::FixtureMiniGame*>(handler->CurrentMiniGame())->Fail();
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"mini-game complete 1 #0 failed", "mini-game start 2 #1",
                                                     "started 2.0", "step start #0"}));
  Step(2, 0)->Finish(false);
  engine.RunFrames(1, kDt);
  EXPECT_TRUE(game->IsGameWon());
}

// The empty mini-game still counts as a position: it starts and completes as #0, and the next is
// #1. Both happen within the frames of `Start`, with nothing finished by the test.
TEST_F(MiniGameLevelTest, AMiniGameWithoutStepsIsDoneAtOnceAndTheNextOnePlays) {
  Play({{3, 4}, {{3, false, {}}, {4, false, {{}}}}});
  ASSERT_FALSE(HasFatalFailure());
  Start();
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"level start 1", "mini-game start 3 #0", "mini-game complete 3 #0",
                                                     "mini-game start 4 #1", "started 4.0", "step start #0"}));
}

// The scene does hold mini-game 1, but an empty order means that it must not be played; the level
// goes from its start straight to a win one frame later.
TEST_F(MiniGameLevelTest, AnOrderNamingNoMiniGameWinsTheLevelOnceItStarts) {
  Play({{}, {{1, false, {{}}}}});
  ASSERT_FALSE(HasFatalFailure());
  Start();
  EXPECT_EQ(trace.Texts(), std::vector<std::string>{"level start 1"});
  engine.RunFrames(1, kDt);
  EXPECT_TRUE(game->IsGameWon());
  EXPECT_FALSE(trace.Contains("started 1.0"));
}

TEST_F(MiniGameLevelTest, AHandlerOfAnotherLevelClassGetsNoLevelAndPlaysNothing) {
  engine::testing::LogRecorder log(engine);
  MultiTest::LevelLayout layout{{1}, {{1, false, {{}}}}};
  layout.otherClassHandler = true;
  // Uses `Load` and not `Play`, since `Play` insists on a `FixtureLevelHandler` and would fail
  // here by design of the layout.
  Load(layout);
  ASSERT_FALSE(HasFatalFailure());
  auto* controller = Tesk::GetService<LevelSystem::LevelService>()->GetController<MiniGameLevelController>();
  auto* other = controller->GetLevelHandler<MultiTest::OtherClassHandler>();
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->CurrentLevel(), nullptr);
  // Twice the delay leaves room for the start and for a result to follow; the game must still be
  // playing at the end.
  engine.RunFrames(kStartDelayFrames * 2, kDt);
  EXPECT_TRUE(Tesk::GetService<GameService>()->IsGamePlaying()) << "no result is reported";
  EXPECT_TRUE(log.Contains("The level handler on 'MultiLevel' has no level of its class to play."));
  EXPECT_FALSE(trace.Contains("started 1.0"));
}

TEST_F(MiniGameLevelTest, ASecondPlayingStateDoesNotStartTheLevelAgain) {
  Play(kTwoGames);
  ASSERT_FALSE(HasFatalFailure());
  Start();
  // Raises the playing state while the level already runs. The counts below must stay at one,
  // otherwise the first step would be started twice.
  game->StartGame();
  engine.RunFrames(1, kDt);
  EXPECT_EQ(trace.Count("level start 1"), 1u);
  EXPECT_EQ(trace.Count("started 2.0"), 1u);
}

// Needs no content or scene, just an engine and two objects. No frame runs either, so the stray
// handler's message has to come while its component is being added.
TEST(MiniGameLevelHandlers, BeforeARegistrationTheControllerWarnsAndAHandlerWithoutItsControllerSaysSo) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  auto& controller = engine::GameObject::Create("Controller").AddComponent<MiniGameLevelController>();
  EXPECT_EQ(controller.GetLevelHandler<FixtureLevelHandler>(), nullptr);
  EXPECT_TRUE(log.Contains("Level handler is not registered yet!"));
  engine::GameObject::Create("Stray").AddComponent<FixtureLevelHandler>();
  EXPECT_TRUE(log.Contains("The level handler on 'Stray' finds no multi-mini-game level controller."));
}

}  // namespace mini_game_level_test
}  // namespace Corvane::Content
