// The search level played through the shipped game scene from the home menu, by the authored
// touch scripts: the opening's times, the clue reports, the win 1.45 s after the last tap and the
// saved level number; the same script played twice gives the same trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/testing/Frames.h"
#include "engine/testing/TouchScript.h"
#include "engine/testing/Touches.h"
#include "minigames/FindClues/Clue.h"
#include "minigames/FindClues/FindCluesContent.h"
#include "minigames/FindClues/FindCluesMiniGameHandler.h"
#include "minigames/FindClues/Interactables.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"
#include "tests/minigames/FindClues/FindCluesTestScene.h"
#include "tests/support/content/FrameNotes.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::FindClues {
namespace {

using Content::Testing::LevelSession;
using Testing::FramesFor;
using Testing::kDt;

constexpr int kAfterScriptFrames = 400;
/// Where the win script taps the drawer (content/scripts/FindCluesWin.touch).
constexpr glm::vec2 kDrawerFront{886.0f, 700.0f};

/// Watches the level frame by frame and notes each change.
class Observer {
 public:
  explicit Observer(const LevelSession& session) : session_(session) {}
  void Look() {
    const std::int64_t frame = engine::Time::frameCount();
    auto* game = Tesk::HasService<GameSystem::GameService>() ? Tesk::GetService<GameSystem::GameService>() : nullptr;
    Note(frame, "playing", game && game->IsGamePlaying(), playing_);
    Note(frame, "won", game && game->IsGameWon(), won_);
    FindCluesMiniGameHandler* handler = session_.Handler<FindCluesMiniGameHandler>();
    if (!handler) return;
    Note(frame, "camera", handler->gamePlayCamera && handler->gamePlayCamera->enabled(), camera_);
    Note(frame, "touch", handler->inputHandler && handler->inputHandler->CanCountUntouchedTime, touch_);
    Note(frame, "hint", handler->IsTutorialActive(), hint_);
    if (hint_ && !hintSeen && handler->Tutorial()) {
      hintSeen = true;
      const auto* hint = handler->Tutorial();
      hintSettings = "rotation " + std::to_string(hint->Rotation()) + " scale " + std::to_string(hint->Scale()) +
                     " duration " + std::to_string(hint->Duration()) +
                     (hint->RepeatType() == TutorialSystem::RepeatType::Restart ? " restart" : " ping-pong") +
                     " positions " + std::to_string(hint->AppearPositions().size());
    }
    bool pulsing = false;
    if (const auto* room = handler->SpawnedRoom()) {
      for (const auto& pulse : room->interactableTweens) {
        if (pulse && pulse->transform().localScale().x > 1.0001f) pulsing = true;
      }
    }
    Note(frame, "pulse", pulsing, pulse_);
    const auto& clues = handler->Clues();
    visible_.resize(clues.size(), 0);
    collected_.resize(clues.size(), 0);
    for (std::size_t i = 0; i < clues.size(); ++i) {
      const Clue* clue = clues[i].Get();
      if (!clue) continue;
      const std::string name = std::to_string(static_cast<int>(clue->clueType));
      Note(frame, "visible " + name, clue->IsVisible(), visible_[i]);
      if (Note(frame, "collected " + name, clue->isSelected, collected_[i])) lastTapFrame = frame;
    }
  }
  Content::Testing::FrameNotes events;
  std::int64_t lastTapFrame = -1;
  bool hintSeen = false;
  std::string hintSettings;

 private:
  /// True when `what` changed.
  template <class Flag>
  bool Note(std::int64_t frame, const std::string& what, bool now, Flag& was) {
    return events.Note(frame, what, now, was);
  }
  const LevelSession& session_;
  bool pulse_ = false;
  bool playing_ = false, won_ = false, camera_ = false, touch_ = false, hint_ = false;
  std::vector<char> visible_, collected_;
};

struct Play {
  Content::Testing::FrameNotes events;
  /// The clue reports: "found k of n" and the frame of each.
  std::vector<std::string> reports;
  std::vector<std::int64_t> reportFrames;
  std::string dump;
  std::int32_t levelNumber = -1;
  std::int64_t lastTapFrame = -1;
  std::string hintSettings;
  glm::vec3 gravity{0.0f};
  /// After the level's scene went away.
  glm::vec3 gravityAfter{0.0f};
  bool cameraAfter = true;
  bool touchAfter = true;
};

Play PlayScript(const char* script) {
  LevelSession session(LevelAsset, {}, kDt);
  Observer observer(session);
  engine::testing::TouchScriptPlayer player(session.engine,
                                            engine::testing::TouchScript::Load(Content::Testing::ShippedScript(script)));
  while (player.BeforeFrame()) {
    session.Step();
    observer.Look();
  }
  for (int i = 0; i < kAfterScriptFrames && observer.events.FrameOf("won") < 0; ++i) {
    session.Step();
    observer.Look();
  }
  Play play;
  play.events = observer.events;
  play.lastTapFrame = observer.lastTapFrame;
  play.reports = session.Reports();
  play.reportFrames = session.reports.Frames();
  play.hintSettings = observer.hintSettings;
  play.gravity = engine::Physics::gravity();
  if (auto* handler = session.Handler<FindCluesMiniGameHandler>()) {
    handler->SetEnabled(false);
    session.Step();
    play.gravityAfter = engine::Physics::gravity();
    play.cameraAfter = handler->gamePlayCamera && handler->gamePlayCamera->enabled();
    // A tap on the drawer's front no longer opens it.
    auto* drawer = engine::Object::FindFirstObjectByType<ShapeKeyBasedSelectable>();
    const bool wasOpen = drawer && drawer->isSelected;
    engine::testing::Tap(session.engine, kDrawerFront, kDt);
    play.touchAfter = drawer && drawer->isSelected != wasOpen;
  }
  play.dump = observer.events.Dump() + session.reports.Dump();
  if (Tesk::HasService<LevelSystem::LevelService>()) {
    play.levelNumber = Tesk::GetService<LevelSystem::LevelService>()->CurrentLevelNumber();
  }
  return play;
}

std::int64_t FrameOf(const Play& play, const std::string& what) { return play.events.FrameOf(what); }

TEST(FindCluesPlayTest, TheWinningScriptCollectsEveryClueAndWinsOnTheLevelsOwnTimes) {
  const Play play = PlayScript("FindCluesWin.touch");
  SCOPED_TRACE(play.dump);
  const std::int64_t playing = FrameOf(play, "playing");
  ASSERT_GE(playing, 0);
  // The opening: the gameplay camera after its delay, the touch after the blend and the hint delay.
  const std::int64_t camera = FrameOf(play, "camera");
  EXPECT_EQ(camera, playing + FramesFor(FindCluesMiniGameHandler::kCameraDelaySeconds));
  const std::int64_t touch = FrameOf(play, "touch");
  EXPECT_EQ(touch, camera + 1 + FramesFor(Content::kCameraBlendSeconds) + FramesFor(FindCluesMiniGameHandler::kTutorialDelaySeconds));
  EXPECT_EQ(FrameOf(play, "hint"), touch);
  // Every clue hidden at first, seen once its furniture is opened, then collected; the first tap
  // on furniture hides the hint.
  for (const char* type : {"0", "2", "1"}) {
    const std::int64_t seen = FrameOf(play, std::string("visible ") + type);
    const std::int64_t taken = FrameOf(play, std::string("collected ") + type);
    EXPECT_GT(seen, touch) << type;
    EXPECT_GT(taken, seen) << type;
  }
  EXPECT_GT(FrameOf(play, "not hint"), touch);
  ASSERT_GE(play.lastTapFrame, 0);
  ASSERT_EQ(play.reports, (std::vector<std::string>{"clue found 1 of 3", "clue found 2 of 3", "clue found 3 of 3"}));
  const std::int64_t founded = play.reportFrames[2];
  EXPECT_EQ(founded, play.lastTapFrame + FramesFor(Clue::kFoundedDelay));
  // The win: the wait after the last count, then the template's one-frame report.
  EXPECT_EQ(FrameOf(play, "won"), founded + FramesFor(FindCluesMiniGameHandler::kWinDelaySeconds) + 1);
  EXPECT_EQ(play.levelNumber, 1);
}

TEST(FindCluesPlayTest, TheSameScriptPlayedTwiceGivesTheSameTrace) {
  const Play first = PlayScript("FindCluesWin.touch");
  const Play second = PlayScript("FindCluesWin.touch");
  EXPECT_EQ(first.dump, second.dump);
  EXPECT_FALSE(first.events.Empty());
}

TEST(FindCluesPlayTest, TheUnfinishedScriptLeavesTheLevelPlayingWithOneClueFound) {
  const Play play = PlayScript("FindCluesUnfinished.touch");
  SCOPED_TRACE(play.dump);
  EXPECT_GE(FrameOf(play, "collected 0"), 0);
  EXPECT_EQ(play.reports, std::vector<std::string>{"clue found 1 of 3"});
  EXPECT_LT(FrameOf(play, "won"), 0);
  EXPECT_EQ(play.levelNumber, 0);
  // The furniture pulses once after the camera blend, then again after each idle time without a
  // touch, each after its own random delay of 0.4 to 0.8 s.
  std::vector<std::int64_t> pulses;
  for (const auto& e : play.events.All()) {
    if (e.what == "pulse") pulses.push_back(e.frame);
  }
  ASSERT_GE(pulses.size(), 3u);
  const std::int64_t touch = FrameOf(play, "touch");
  EXPECT_GT(pulses[0], FrameOf(play, "camera"));
  EXPECT_LT(pulses[0], touch + FramesFor(0.8));
  const std::int64_t idleFrom = play.lastTapFrame + FramesFor(5.0);
  EXPECT_GE(pulses[1], idleFrom);
  EXPECT_LE(pulses[1], idleFrom + FramesFor(0.8) + 2);
  const std::int64_t apart = pulses[2] - pulses[1];
  EXPECT_GE(apart, FramesFor(5.0) - FramesFor(0.4));
  EXPECT_LE(apart, FramesFor(5.0) + FramesFor(0.4) + 2);
  EXPECT_EQ(play.hintSettings, "rotation 40.000000 scale 0.700000 duration 0.500000 restart positions 5")
      << "one hand position per item of furniture";
  EXPECT_EQ(play.gravity, glm::vec3(0.0f, -20.0f, 0.0f));
  // When the handler goes, the world gravity is the one it found, the camera is off and no
  // finger reaches the router.
  EXPECT_EQ(play.gravityAfter, engine::Physics::kDefaultGravity);
  EXPECT_FALSE(play.cameraAfter);
  EXPECT_FALSE(play.touchAfter);
}

TEST(FindCluesPlayTest, RandomPlacementPutsEachClueInAFreeHolderWithItsPose) {
  LevelSession session(
      LevelAsset,
      [](engine::ordered_json& level) {
        level["randomPlacement"] = true;
        level["clues"] = {"FindClues/Clue/Knife", "FindClues/Clue/Pistol", "FindClues/Clue/Glove",
                          "FindClues/Clue/Duck"};
      },
      kDt);
  engine::Random::Seed(11);
  FindCluesMiniGameHandler* handler = nullptr;
  ASSERT_TRUE(session.RunUntil(
      [&] {
        handler = session.Handler<FindCluesMiniGameHandler>();
        return handler && handler->TotalClueCount() > 0;
      },
      20.0));
  const auto* room = handler->SpawnedRoom();
  ASSERT_NE(room, nullptr);
  std::vector<const engine::Transform*> holders;
  for (const auto& ref : handler->Clues()) {
    const Clue* clue = ref.Get();
    ASSERT_NE(clue, nullptr);
    const engine::Transform* holder = clue->transform().parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(std::count(holders.begin(), holders.end(), holder), 0) << "one clue a holder";
    holders.push_back(holder);
    const auto* data = holder->gameObject().GetComponent<ClueHolder>();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->IsFilled);
    // The hanger shows on the wall only; a holder without a pose for the clue resets it.
    EXPECT_EQ(clue->hanger->activeSelf(), data->holderType == ClueHolderType::Wall);
    const auto* pose = data->PositionFor(clue->clueType);
    EXPECT_EQ(clue->transform().localPosition(), pose ? pose->localPosition : glm::vec3(0.0f));
  }
  EXPECT_EQ(holders.size(), room->clueHolders.size());
}

}  // namespace
}  // namespace Corvane::MiniGames::FindClues
