// The footprints level's rule, played on its level alone: both counters start at "0 / n" and
// count each find of their kind, and the level is won one second after the last find, once. The
// joystick: a finger d pixels from where it went down steps the detective by d/200 of its step
// (a unit stick beyond 200 px), once per finger update whatever the frame's length.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/input/EventSystem.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/FollowFootprints/FollowFootprintsContent.h"
#include "minigames/FollowFootprints/FollowFootprintsMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::FollowFootprints {
namespace {

using Content::Testing::LevelSession;
using engine::testing::FramesFor;
using Handler = FollowFootprintsMiniGameHandler;

constexpr float kWinDelay = 1.0f;
constexpr float kJoystickRadius = 200.0f;

std::string Label(const RemainingUI& counter) { return counter.label->text; }

Target* Named(const Handler& handler, const std::string& name) {
  for (const auto& t : handler.Targets()) {
    if (t && t->name() == name) return t.Get();
  }
  return nullptr;
}

TEST(FollowFootprintsRuleTest, EachFindCountsOnItsKindsCounterAndTheLevelIsWonOneSecondAfterTheLast) {
  LevelSession session(LevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  Handler* handler = session.Handler<Handler>();
  ASSERT_NE(handler, nullptr);
  RemainingUI& hints = *handler->remainingHintUI;
  RemainingUI& bodies = *handler->remainingBodyUI;
  EXPECT_EQ(Label(hints), "0 / 2");
  EXPECT_EQ(Label(bodies), "0 / 1");
  EXPECT_EQ(handler->Targets().size(), 3u);
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler->OnLevelComplete());
  struct Find {
    const char* target;
    const char* hints;
    const char* bodies;
  };
  std::int64_t last = 0;
  for (const Find& f : {Find{"Glove", "1 / 2", "0 / 1"}, Find{"Body", "1 / 2", "1 / 1"}, Find{"Knife", "2 / 2", "1 / 1"}}) {
    Target* target = Named(*handler, f.target);
    ASSERT_NE(target, nullptr) << f.target;
    EXPECT_EQ(session.Result(), "unfinished");
    target->GetDetected();
    last = session.Frame();
    EXPECT_EQ(Label(hints), f.hints) << f.target;
    EXPECT_EQ(Label(bodies), f.bodies) << f.target;
    session.Step(30);
  }
  EXPECT_EQ(session.Reports(), (std::vector<std::string>{"hint found 1 of 2", "body found 1 of 1", "hint found 2 of 2"}));
  ASSERT_EQ(Handler::kWinDelaySeconds, kWinDelay);
  session.Step(FramesFor(kWinDelay, session.dt) + 60);
  ASSERT_TRUE(completed.RaisedOnce()) << completed.Dump();
  EXPECT_FALSE(completed.Arg<1>(0)) << "a win";
  // The result one second after the last find; the template reports it a frame later.
  EXPECT_EQ(completed.FrameAt(0), last + FramesFor(kWinDelay, session.dt) + 1);
  EXPECT_EQ(session.Result(), "won");
}

struct StickCase {
  const char* name;
  glm::vec2 offset;
  glm::vec2 stick;
};
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class Joystick : public ::testing::TestWithParam<StickCase> {};

TEST_P(Joystick, TheStickIsTheOffsetOverTheRadiusAndUnitLengthBeyond) {
  const glm::vec2 stick = Handler::JoystickStep(GetParam().offset);
  EXPECT_NEAR(stick.x, GetParam().stick.x, 1e-6f);
  EXPECT_NEAR(stick.y, GetParam().stick.y, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, Joystick,
                         ::testing::Values(StickCase{"Still", {0, 0}, {0, 0}},
                                           StickCase{"HalfRight", {100, 0}, {0.5f, 0}},
                                           StickCase{"JustInsideDown", {0, -199}, {0, -0.995f}},
                                           StickCase{"OnTheRim", {0, kJoystickRadius}, {0, 1}},
                                           StickCase{"FarDiagonal", {300, -400}, {0.6f, -0.8f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A finger held still 300 px right of where it went down, at two frame lengths: the detective
// walks one full step per finger update, so per frame, however long the frame.
TEST(FollowFootprintsRuleTest, TheJoystickStepsOncePerFingerUpdateNotByTime) {
  constexpr glm::vec2 kDown{540.0f, 900.0f};
  constexpr int kHeldFrames = 20;
  for (const double dt : {1.0 / 60.0, 1.0 / 30.0}) {
    LevelSession session(LevelAsset, {}, dt);
    ASSERT_TRUE(session.RunUntilPlaying());
    Handler* handler = session.Handler<Handler>();
    ASSERT_NE(handler, nullptr);
    Walker& walker = *handler->walker;
    const glm::vec3 start = walker.transform().position();
    engine::Input::TouchDown(0, kDown);
    session.Step();
    ASSERT_TRUE(handler->Dragging());
    EXPECT_EQ(walker.transform().position(), start) << "the down frame's update is a still stick";
    engine::Input::TouchMove(0, kDown + glm::vec2(300.0f, 0.0f));
    session.Step(kHeldFrames);
    const glm::vec3 moved = walker.transform().position() - start;
    EXPECT_NEAR(moved.x, walker.walkSpeedMultiplier * kHeldFrames, 1e-4f) << dt;
    EXPECT_EQ(moved.z, 0.0f);
    EXPECT_EQ(walker.Direction(), glm::vec2(1.0f, 0.0f));
    engine::Input::TouchUp(0, kDown + glm::vec2(300.0f, 0.0f));
    session.Step();
    EXPECT_FALSE(handler->Dragging());
    EXPECT_EQ(walker.TargetWalkSpeed(), 0.0f);
    const glm::vec3 stopped = walker.transform().position();
    session.Step(5);
    EXPECT_EQ(walker.transform().position(), stopped);
  }
}

}  // namespace
}  // namespace Corvane::MiniGames::FollowFootprints
