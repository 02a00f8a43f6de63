/*
 * Checks that each game operation moves the state, sends the right level events and advances the
 * level number, in that observable order for listeners. The fixture wakes a scene with a published
 * gateway, a level service with one controller, and the game service, then records the raised
 * states. Events are turned into one-line texts so that whole sequences can be compared. The plain
 * tests below the fixture build smaller scenes, where the gateway or its analytics is absent, or
 * where several wrappers compete to publish their values.
 */
#include "template/core/game/GameService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "template/core/data/DataService.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"
#include "tests/support/framework/FrameworkComposition.h"
#include "tests/template/core/levels/LevelSupport.h"
#include "tests/template/ui/popups/PopupFakes.h"

namespace Corvane::GameSystem {
namespace {

using LevelSystem::LevelService;
namespace lt = LevelSystem::testing;

// The starting states for the matrix and shortcut tests. A state added to the enum is tested only
// once it is listed here.
constexpr GameState kStates[] = {GameState::Ready,  GameState::Playing, GameState::Paused,
                                 GameState::Won,    GameState::Failed,  GameState::Skipped};
constexpr const char* kLevelId = "autopsy";

class GameServiceTest : public ::testing::Test {
 protected:
  GameServiceTest() {
    // Must come first, because the wrapper below is constructed with the gateway this composes.
    fw.Compose();
    engine::testing::SceneBuilder scene;
    scene.Object("TeskFrameworkWrapper").Add<TeskFrameworkWrapper>([this](TeskFrameworkWrapper& w) {
      // The text "default" is no JSON level list, so the level service plays the fallback list,
      // the second argument of MakeSetup below.
      w.Construct(fw.Gateway(), lt::ConfigsWith("default"));
    });
    data = &scene.Object("DataService").Add<DataService>();
    auto levelObject = scene.Object("LevelService");
    levels = &levelObject.Add<LevelService>([](LevelService& s) {
      s.dynamicLevelSetup = lt::MakeSetup({}, {lt::Level(kLevelId), lt::Level("dna")});
    });
    // The level service accepts exactly one controller and logs an error for none, so every scene
    // here that has the service gives it one.
    scene.Object("Controller", levelObject).Add<lt::RecordingController>();
    game = &scene.Object("GameService").Add<GameService>();
    scene.Wake();
    // Subscribed after waking, so the list holds just what the tests themselves cause.
    game->OnGameStateChanged += [this](GameState state) { raised.push_back(std::string(ToString(state))); };
  }

  /// The level events since the last clear: name, type, index, the two labels.
  std::vector<std::string> LevelEvents() const {
    std::vector<std::string> texts;
    for (const auto& e : fw.analytics->Events()) {
      // Events without a level payload are passed over, which keeps the comparisons to level
      // starts and ends.
      if (!e.Event) continue;
      texts.push_back(e.Name + " " + e.Event->ProgressionType.value_or("-") + " " + std::to_string(e.Event->LevelIndex) +
                      " " + e.Event->LevelId + " " + e.Event->Progression01 + " " + e.Event->Progression02);
    }
    return texts;
  }
  // Has to match the layout of LevelEvents() character by character. Start(0) reads
  // "custom_level_start First 0 autopsy level_index_0 level_id_autopsy".
  static std::string Start(int n) {
    return "custom_level_start First " + std::to_string(n) + " " + kLevelId + " level_index_" + std::to_string(n) +
           " level_id_" + kLevelId;
  }
  static std::string End(const char* type, int n) {
    return "custom_level_end " + std::string(type) + " " + std::to_string(n) + " " + kLevelId + " level_index_" +
           std::to_string(n) + " level_id_" + kLevelId;
  }

  // Declared first and so destroyed last. The three pointers below do not own their components.
  Framework::testing::FrameworkComposition fw;
  DataService* data = nullptr;
  LevelService* levels = nullptr;
  GameService* game = nullptr;
  std::vector<std::string> raised;
};

TEST_F(GameServiceTest, AWokenServiceIsReadyAndSendsNothing) {
  EXPECT_EQ(game->CurrentGameState(), GameState::Ready);
  EXPECT_EQ(Tesk::GetService<GameService>(), game);
  EXPECT_EQ(game->SaveKeyPrefix(), "Tesk.GameService");
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{});
  EXPECT_EQ(GameService::FrameworkGateway(), fw.Gateway());
}

// Runs seven operations from six states, 42 rounds on one scene. No operation is refused in any
// state, not even ResumeGame from Ready or a second WinGame.
TEST_F(GameServiceTest, EveryOperationAppliesFromEveryState) {
  struct Operation {
    const char* name;
    void (*call)(GameService&);
    GameState to;
    int advance;
  };
  // These lambdas capture nothing, which is what lets them convert to the plain function pointer
  // in Operation.
  const Operation operations[] = {
      {"InitGame", [](GameService& g) { g.InitGame(); }, GameState::Ready, 0},
      {"StartGame", [](GameService& g) { g.StartGame(); }, GameState::Playing, 0},
      {"PauseGame", [](GameService& g) { g.PauseGame(); }, GameState::Paused, 0},
      {"ResumeGame", [](GameService& g) { g.ResumeGame(); }, GameState::Playing, 0},
      {"WinGame", [](GameService& g) { g.WinGame(); }, GameState::Won, 1},
      {"FailGame", [](GameService& g) { g.FailGame(); }, GameState::Failed, 0},
      {"SkipGame", [](GameService& g) { g.SkipGame(); }, GameState::Skipped, 1},
  };
  for (const auto& op : operations) {
    for (GameState from : kStates) {
      SCOPED_TRACE(std::string(op.name) + " from " + std::string(ToString(from)));
      // Goes before the two clears, so that whatever this preparation raises or sends is not
      // counted for the operation.
      game->SetCurrentGameState(from);
      fw.analytics->Clear();
      raised.clear();
      // Read before the call, since the events carry the number from before the advance, and read
      // anew each round, since wins and skips add up: 0 before the first WinGame round, 6 after
      // the last. The id stays "autopsy" throughout because the number moves without SetLevel()
      // picking a level again.
      const int n = levels->CurrentLevelNumber();

      op.call(*game);

      std::vector<std::string> expected;
      const std::string operation = op.name;
      if (operation == "StartGame") expected = {Start(n)};
      if (operation == "WinGame") expected = {End("Success", n)};
      if (operation == "FailGame") expected = {End("Fail", n)};
      if (operation == "SkipGame") {
        // A skip from any state but Playing sends a start of its own ahead of its end. WinGame and
        // FailGame send just the end, whatever the state.
        if (from != GameState::Playing) expected.push_back(Start(n));
        expected.push_back(End("Skip", n));
      }
      EXPECT_EQ(LevelEvents(), expected);
      EXPECT_EQ(raised, std::vector<std::string>{std::string(ToString(op.to))}) << "raised once, also when unchanged";
      EXPECT_EQ(game->CurrentGameState(), op.to);
      EXPECT_EQ(levels->CurrentLevelNumber(), n + op.advance);
    }
  }
}

TEST_F(GameServiceTest, WinningLevelFourReportsFourAndTheListenersOfWonSeeFive) {
  // Moves the number without choosing a level, so the event still names the level picked at wake.
  levels->SetLevelIndex(4);
  std::vector<std::string> seen;
  game->OnGameStateChanged += [&](GameState state) {
    // Captures the number and event count at the moment of the raise. Together they pin the order:
    // send the end with 4, advance to 5, then raise Won.
    seen.push_back(std::string(ToString(state)) + " at " + std::to_string(levels->CurrentLevelNumber()) + " after " +
                   std::to_string(fw.analytics->Events().size()) + " event(s)");
  };
  game->WinGame();
  EXPECT_EQ(LevelEvents(), std::vector<std::string>{End("Success", 4)});
  EXPECT_EQ(seen, std::vector<std::string>{"Won at 5 after 1 event(s)"});
  EXPECT_TRUE(game->IsGameWon());
  EXPECT_EQ(SaveSystem::SaveService::GetInt("Tesk.LevelService.CurrentLevelNumber", 0), 5);
}

TEST_F(GameServiceTest, StartingEndsTheNewPlayerBeforePlayingIsRaised) {
  // Without this the test could pass for a user who was not new to begin with.
  ASSERT_TRUE(data->IsNewUser());
  std::vector<bool> newUserWhenPlaying;
  game->OnGameStateChanged += [&](GameState state) {
    if (state == GameState::Playing) newUserWhenPlaying.push_back(data->IsNewUser());
  };
  game->StartGame();
  game->StartGame();
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(newUserWhenPlaying, (std::vector<bool>{false, false}));
  EXPECT_EQ(LevelEvents(), (std::vector<std::string>{Start(0), Start(0)})) << "a second start is sent again";
  EXPECT_TRUE(game->IsGamePlaying());
}

TEST_F(GameServiceTest, TheShortcutsFollowTheState) {
  for (GameState state : kStates) {
    game->SetCurrentGameState(state);
    const bool flags[] = {game->IsGamePlaying(), game->IsGamePaused(), game->IsGameWon(), game->IsGameFailed(),
                          game->IsGameSkipped()};
    // In the same order as the flags above, as the loop pairs them by index. Ready has no
    // shortcut, so all five flags must be false for it.
    const GameState named[] = {GameState::Playing, GameState::Paused, GameState::Won, GameState::Failed,
                               GameState::Skipped};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(flags[i], state == named[i]) << ToString(state) << " " << i;
  }
}

TEST(GameService, WithoutAPublishedGatewayTheStateStillMovesAndNothingIsSent) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  engine::testing::SceneBuilder scene;
  auto levelObject = scene.Object("LevelService");
  auto& levels = levelObject.Add<LevelService>(
      [](LevelService& s) { s.dynamicLevelSetup = lt::MakeSetup({}, {lt::Level(kLevelId)}); });
  scene.Object("Controller", levelObject).Add<lt::RecordingController>();
  auto& game = scene.Object("GameService").Add<GameService>();
  // No wrapper was added to this scene, so nothing has published a gateway by the time the service
  // is used.
  scene.Wake();
  game.StartGame();
  game.WinGame();
  EXPECT_TRUE(game.IsGameWon());
  // The win alone moves the number from 0 to 1; the start leaves it as it was.
  EXPECT_EQ(levels.CurrentLevelNumber(), 1);
  EXPECT_TRUE(log.Contains("No framework gateway is published; the level start is not sent."));
  EXPECT_TRUE(log.Contains("No framework gateway is published; the level end is not sent."));
  // A missing gateway is logged and stepped over. An exception would have stopped the state and
  // the number from moving on.
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST(GameService, AGatewayWithoutAnalyticsSkipsWithAnErrorForTheStartAndStillMovesOn) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  auto gateway = std::make_shared<PopupSystem::testing::FakeGateway>();
  // The gateway itself stays usable. That separates the start, which needs the analytics service,
  // from the end, which goes through the gateway.
  gateway->analytics = nullptr;
  engine::testing::SceneBuilder scene;
  scene.Object("TeskFrameworkWrapper").Add<TeskFrameworkWrapper>([&](TeskFrameworkWrapper& w) {
    w.Construct(gateway, lt::ConfigsWith("default"));
  });
  auto levelObject = scene.Object("LevelService");
  auto& levels = levelObject.Add<LevelService>(
      [](LevelService& s) { s.dynamicLevelSetup = lt::MakeSetup({}, {lt::Level(kLevelId)}); });
  scene.Object("Controller", levelObject).Add<lt::RecordingController>();
  auto& game = scene.Object("GameService").Add<GameService>();
  scene.Wake();

  game.SkipGame();  // from Ready: a start of its own, then the skip's end
  EXPECT_TRUE(game.IsGameSkipped());
  EXPECT_EQ(levels.CurrentLevelNumber(), 1);
  // The exact list shows that the end adds no error of its own. It is read before the StartGame()
  // below, so that call cannot add to it.
  EXPECT_EQ(log.Messages(engine::LogLevel::Error),
            std::vector<std::string>{"The framework gateway has no analytics service; the level start is not sent."});
  EXPECT_EQ(gateway->gamesPlayed, 1) << "the end still goes to the gateway";
  game.StartGame();
  EXPECT_TRUE(game.IsGamePlaying());
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST(TeskFrameworkWrapper, PublishesTheLastEnabledWrappersValuesAndKeepsThem) {
  engine::Engine engine;
  EXPECT_EQ(TeskFrameworkWrapper::Configs(), nullptr);
  EXPECT_EQ(TeskFrameworkWrapper::FrameworkGateway(), nullptr);
  auto first = lt::ConfigsWith("first");
  auto second = lt::ConfigsWith("second");
  engine::testing::SceneBuilder scene;
  auto& a = scene.Object("A").Add<TeskFrameworkWrapper>([&](TeskFrameworkWrapper& w) { w.Construct(nullptr, first); });
  // Waking the scene does not enable a component on an inactive object, so at first A alone
  // publishes.
  auto b = scene.Object("B").Inactive();
  auto& wrapperB = b.Add<TeskFrameworkWrapper>([&](TeskFrameworkWrapper& w) { w.Construct(nullptr, second); });
  scene.Wake();
  EXPECT_EQ(TeskFrameworkWrapper::Configs(), first);
  wrapperB.gameObject().SetActive(true);
  EXPECT_EQ(TeskFrameworkWrapper::Configs(), second);
  // Destroying the publisher leaves its values in place, so readers still get B's configs with B
  // gone.
  engine::Object::DestroyImmediate(wrapperB.gameObject());
  EXPECT_EQ(TeskFrameworkWrapper::Configs(), second) << "never cleared";
  // Switching A off and on publishes its values again, so publishing is tied to being enabled and
  // not to the first wake alone.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_EQ(TeskFrameworkWrapper::Configs(), first);
}

}  // namespace
}  // namespace Corvane::GameSystem
