// The evidence board played by touches: a press draws a string out of the item's pin that follows
// the finger inside the board's bounds; the press gate; a match decided by the task lists ticks
// its task, strikes its row through and punches the camera; a release elsewhere drops the string;
// the last task wins exactly once, a second later.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "tests/minigames/CrimeBoard/CrimeBoardGame.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::CrimeBoard {
namespace {

using Testing::BoardGame;

engine::HapticPreset LastPreset() {
  const auto& pulses = engine::Haptics::Pulses();
  for (auto it = pulses.rbegin(); it != pulses.rend(); ++it) {
    if (it->kind == engine::HapticPulse::Kind::Preset) return it->preset;
  }
  return engine::HapticPreset::Selection;
}

TEST(CrimeBoardPlayTest, APressDrawsAStringFromThePinWhoseEndFollowsTheFinger) {
  BoardGame game;
  ASSERT_TRUE(game.Ready());
  Evidence& knife = game.Item("Knife");
  game.Press("Knife");
  Rope* rope = game.Input().currentRope.Get();
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(game.Input().currentSelectEvidence.Get(), &knife);
  EXPECT_EQ(rope->transform().parent(), knife.ropeTarget.Get());
  EXPECT_EQ(LastPreset(), engine::HapticPreset::MediumImpact);
  // The candidates of its matchable kinds light up, the item itself does not.
  EXPECT_TRUE(game.Item("Suspect").Highlighted());
  EXPECT_TRUE(game.Item("Note").Highlighted());
  EXPECT_FALSE(knife.Highlighted());
  EXPECT_FALSE(game.Item("Map").Highlighted());

  game.Move(BoardGame::Over({0.2f, 0.3f}));
  const glm::vec3 end = rope->endRope->position();
  EXPECT_NEAR(end.x, 0.2f, 1e-3f);
  EXPECT_NEAR(end.y, 0.3f, 1e-3f);
  EXPECT_NEAR(end.z, Testing::kSurfaceZ + kCrimeBoardRopeOffset.z, 1e-3f);
  // The cable reaches from the pin to the end once the end's body rests (a moving body's particle
  // leads it by a fixed step of its velocity).
  game.session.Step(engine::testing::FramesFor(3 * engine::Time::fixedDeltaTime()));
  const CableComponent& cable = *rope->startRope;
  EXPECT_NEAR(cable.points().back().position.x, end.x, 1e-4f);
  EXPECT_NEAR(cable.cableLength, glm::length(end - knife.ropeTarget->position()), 1e-3f);
}

struct ClampCase {
  const char* name;
  glm::vec2 finger;
  glm::vec2 end;
};
void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class CrimeBoardClampTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(CrimeBoardClampTest, TheStringEndStaysInsideTheBoard) {
  BoardGame game;
  ASSERT_TRUE(game.Ready());
  game.Press("Map");
  game.Move(BoardGame::Over(GetParam().finger));
  const glm::vec3 end = game.Input().currentRope->endRope->position();
  EXPECT_NEAR(end.x, GetParam().end.x, 1e-3f);
  EXPECT_NEAR(end.y, GetParam().end.y, 1e-3f);
  EXPECT_NEAR(game.Input().endRopeorigin.x, end.x, 1e-5f);
  EXPECT_NEAR(game.Input().endRopeorigin.y, end.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Board, CrimeBoardClampTest,
    ::testing::Values(ClampCase{"Inside", {0.2f, 0.3f}, {0.2f, 0.3f}},
                      ClampCase{"PastTheRight", {2.0f, 0.3f}, {InputManager::kMaxX, 0.3f}},
                      ClampCase{"PastTheTopLeft", {-2.0f, 2.8f}, {InputManager::kMinX, InputManager::kMaxY}},
                      ClampCase{"PastTheBottom", {0.2f, -3.0f}, {0.2f, InputManager::kMinY}}),
    [](const auto& info) { return std::string(info.param.name); });

struct GateCase {
  const char* name;
  /// The first press: on an item, or on the board where no item is.
  bool onItem;
  /// The second press comes this many frames past the gate's own frames after the first.
  int framesPastGate;
  bool selects;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class CrimeBoardGateTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(CrimeBoardGateTest, APressIsTakenOnlyOnceTheRateHasRunSinceTheLastPress) {
  const GateCase& c = GetParam();
  BoardGame game;
  ASSERT_TRUE(game.Ready());
  // A tap: pressed and let go in one frame.
  const glm::vec2 first = c.onItem ? BoardGame::Screen(game.Item("Knife").transform().position()) : BoardGame::Over({0.2f, 0.3f});
  game.Down(first);
  game.Up(first);
  // The timer grows by a frame's time in each frame from the press's on; the press and the
  // release took two of them.
  game.session.Step(engine::testing::FramesFor(game.Input().inputClickRate) + c.framesPastGate - 2);
  game.Press("Note");
  EXPECT_EQ(game.Input().currentSelectEvidence.Get() != nullptr, c.selects);
  EXPECT_EQ(game.Input().currentRope.Get() != nullptr, c.selects);
}

INSTANTIATE_TEST_SUITE_P(Presses, CrimeBoardGateTest,
                         ::testing::Values(GateCase{"AfterAnItemTooSoon", true, -2, false},
                                           GateCase{"AfterAnItemOnceTheRateHasRun", true, 1, true},
                                           GateCase{"AfterNothingTooSoon", false, -2, false},
                                           GateCase{"AfterNothingOnceTheRateHasRun", false, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MatchCase {
  const char* name;
  const char* from;
  const char* over;
  /// The task ticked, -1 for none.
  int task;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class CrimeBoardMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(CrimeBoardMatchTest, ATaskJoiningTheTwoItemsIsTickedAsTheEndComesOverTheOther) {
  const MatchCase& c = GetParam();
  BoardGame game;
  ASSERT_TRUE(game.Ready());
  std::vector<ClueButton*> rows;
  for (const EvidenceTask& task : game.Manager().allEvidenceTask) rows.push_back(task.clueInfo.clueSpawnedButton.Get());
  auto* cameras = Tesk::GetService<CameraService>();
  engine::VirtualCamera& playing = *cameras->GamePlayingVirtualCamera();
  const float fieldOfView = playing.lens.fieldOfView;

  game.Press(c.from);
  Rope* rope = game.Input().currentRope.Get();
  ASSERT_NE(rope, nullptr);
  game.Move(game.OverItem(c.over));

  if (c.task < 0) {
    EXPECT_EQ(game.Manager().NumberOfRemainingTasks(), 3);
    EXPECT_EQ(game.Input().currentRope.Get(), rope) << "the string keeps following the finger";
    for (ClueButton* row : rows) EXPECT_FALSE(engine::HasStyle(row->text->fontStyle, engine::FontStyles::Strikethrough));
    EXPECT_EQ(game.session.Reports(), std::vector<std::string>{});
    return;
  }
  EXPECT_EQ(game.Manager().NumberOfRemainingTasks(), 2);
  EXPECT_EQ(game.Manager().allEvidenceTask.size(), 2u);
  EXPECT_EQ(game.Input().currentRope.Get(), nullptr);
  EXPECT_EQ(game.Input().currentSelectEvidence.Get(), nullptr);
  EXPECT_EQ(rope->endRope->parent(), game.Item(c.over).ropeTarget.Get());
  EXPECT_EQ(LastPreset(), engine::HapticPreset::Success);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const bool ticked = static_cast<int>(i) == c.task;
    EXPECT_EQ(engine::HasStyle(rows[i]->text->fontStyle, engine::FontStyles::Strikethrough), ticked) << i;
    EXPECT_EQ(rows[i]->checkImage->sprite.name, ticked ? "TaskTick" : "TaskBox") << i;
  }
  EXPECT_EQ(game.session.Reports(), std::vector<std::string>{"board task ticked 1 of 3"});
  // Both items know their partner.
  EXPECT_EQ(game.Item(c.from).objectsThatCompleteTheMatch.size(), 1u);
  EXPECT_EQ(game.Item(c.over).objectsThatCompleteTheMatch.size(), 1u);
  // The camera punch, from the frame after the match: the playing lens dips and comes back.
  game.session.Step(engine::testing::FramesFor(EvidenceManager::kPunchSeconds));
  EXPECT_NEAR(playing.lens.fieldOfView, fieldOfView + EvidenceManager::kPunchFieldOfView, 1e-3f);
  game.session.Step(engine::testing::FramesFor(EvidenceManager::kPunchSeconds));
  EXPECT_FLOAT_EQ(playing.lens.fieldOfView, fieldOfView);
  // The end glides onto the pin; the cable goes two seconds later and the drawn line stays.
  game.session.engine.RunFor(Rope::kSettleSeconds + Rope::kFreezeDelay + 0.1);
  EXPECT_EQ(rope->startRope.Get(), nullptr);
  EXPECT_EQ(rope->endRope->localPosition(), glm::vec3(0.0f));
  EXPECT_FALSE(rope->GetComponentInChildren<engine::LineRenderer>()->positions().empty());
}

INSTANTIATE_TEST_SUITE_P(Board, CrimeBoardMatchTest,
                         ::testing::Values(MatchCase{"SuspectOntoMap", "Suspect", "Map", 0},
                                           MatchCase{"NoteOntoKnife", "Note", "Knife", 2},
                                           MatchCase{"MapOntoKnifeSharesNoTask", "Map", "Knife", -1},
                                           MatchCase{"MapOverItself", "Map", "Map", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CrimeBoardPlayTest, LettingGoAwayFromAMatchDropsTheStringAndTouchesNoTask) {
  BoardGame game;
  ASSERT_TRUE(game.Ready());
  game.Press("Knife");
  Rope* rope = game.Input().currentRope.Get();
  ASSERT_NE(rope, nullptr);
  game.Move(BoardGame::Over({0.2f, 0.3f}));
  engine::Rigidbody* endBody = rope->endRope->gameObject().GetComponent<engine::Rigidbody>();
  engine::Rigidbody* startBody = rope->startRope->GetComponent<engine::Rigidbody>();
  game.Up(BoardGame::Over({0.2f, 0.3f}));
  EXPECT_EQ(LastPreset(), engine::HapticPreset::Failure);
  EXPECT_EQ(game.Input().currentRope.Get(), nullptr);
  EXPECT_FALSE(game.Item("Suspect").Highlighted());
  EXPECT_FALSE(endBody->isKinematic());
  EXPECT_TRUE(startBody->isKinematic());
  const engine::Ref<Rope> dropped(*rope);
  game.session.engine.RunFor(Rope::kStartFallDelay + 0.05);
  EXPECT_FALSE(startBody->isKinematic());
  game.session.engine.RunFor(Rope::kRemoveDelay);
  EXPECT_FALSE(dropped) << "the dropped string is gone 3.25 s after";
  EXPECT_EQ(game.Manager().NumberOfRemainingTasks(), 3);
}

TEST(CrimeBoardPlayTest, LiftingASecondFingerDropsTheStringBeingDrawn) {
  BoardGame game;
  ASSERT_TRUE(game.Ready());
  game.Press("Knife");
  ASSERT_NE(game.Input().currentRope.Get(), nullptr);
  game.Down({100.0f, 100.0f}, 1);
  game.Up({100.0f, 100.0f}, 1);
  EXPECT_EQ(game.Input().currentRope.Get(), nullptr);
  EXPECT_EQ(game.Input().currentSelectEvidence.Get(), nullptr);
}

TEST(CrimeBoardPlayTest, AnItemWithTasksLeftStaysSelectableAndOneWithoutTakesNoPress) {
  BoardGame game;
  ASSERT_TRUE(game.Ready());
  game.Join("Suspect", "Map");
  Evidence& map = game.Item("Map");
  Evidence& suspect = game.Item("Suspect");
  EXPECT_FALSE(map.MarkerPulsing());
  EXPECT_EQ(map.ropeTargetImage->localScale(), glm::vec3(0.0f));
  EXPECT_TRUE(suspect.MarkerPulsing());
  game.Press("Map");
  EXPECT_EQ(game.Input().currentSelectEvidence.Get(), nullptr);
  game.Up(BoardGame::Screen(map.transform().position()));
  game.WaitForPress();
  game.Press("Suspect");
  EXPECT_EQ(game.Input().currentSelectEvidence.Get(), &suspect);
  // Its partner already joined is no candidate any more.
  EXPECT_FALSE(map.Highlighted());
  EXPECT_TRUE(game.Item("Knife").Highlighted());
}

TEST(CrimeBoardPlayTest, TheLastMatchWinsExactlyOnceASecondLater) {
  BoardGame game;
  ASSERT_TRUE(game.Ready());
  engine::testing::EventWatcher<> success(game.levels->successGame);
  engine::testing::EventWatcher<std::int32_t, bool> completed(game.handler->OnLevelComplete());
  game.Join("Suspect", "Map");
  game.Join("Knife", "Suspect");
  EXPECT_FALSE(success.Raised());
  game.Press("Note");
  game.Move(game.OverItem("Knife"));
  const std::int64_t lastMatch = game.session.Frame();
  ASSERT_TRUE(success.RaisedOnce()) << success.Dump();
  EXPECT_FALSE(game.Input().Listening());
  EXPECT_EQ(game.session.Reports(), (std::vector<std::string>{"board task ticked 1 of 3", "board task ticked 2 of 3",
                                                              "board task ticked 3 of 3"}));
  game.session.RunUntil([&completed] { return completed.Raised(); }, 3.0);
  ASSERT_TRUE(completed.RaisedOnce()) << completed.Dump();
  EXPECT_FALSE(completed.Arg<1>(0));
  // The wait starts in the match's frame; the result is reported one frame after it ends.
  EXPECT_EQ(completed.FrameAt(0) - lastMatch, engine::testing::FramesFor(CrimeBoardMiniGameHandler::kSuccessDelay) + 1);
  // Further touches do nothing.
  game.Up(game.OverItem("Knife"));
  game.WaitForPress();
  game.Press("Knife");
  EXPECT_EQ(game.Input().currentSelectEvidence.Get(), nullptr);
  game.session.Step(10);
  EXPECT_TRUE(success.RaisedOnce());
  EXPECT_TRUE(completed.RaisedOnce());
  EXPECT_EQ(game.session.Result(), "won");
}

}  // namespace
}  // namespace Corvane::MiniGames::CrimeBoard
