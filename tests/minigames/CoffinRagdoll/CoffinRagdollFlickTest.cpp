// The flick-to-throw controller on the shipped level: picking and carrying by the anchor, the
// flick test and its strict cut-offs, the cooldown, the launch at the forward reach, the arc into
// the coffin, the lids, the revert and its cancel, firstRagdoll and a second finger.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Arc.h"
#include "engine/input/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/testing/Touches.h"
#include "tests/minigames/CoffinRagdoll/CoffinRagdollLevel.h"

namespace Corvane::MiniGames::CoffinRagdoll {
namespace {

using engine::testing::TouchInjection;
using Testing::CoffinRagdollLevel;
using H = CoffinRagdollMiniGameHandler;

void Down(CoffinRagdollLevel& level, glm::vec2 at, int pointer = 0) {
  engine::testing::Inject(level.session.engine, {{TouchInjection::Kind::Down, pointer, at}});
  level.Step();
}
void Move(CoffinRagdollLevel& level, glm::vec2 to, int pointer = 0) {
  engine::testing::Inject(level.session.engine, {{TouchInjection::Kind::Move, pointer, to}});
  level.Step();
}
void Up(CoffinRagdollLevel& level, glm::vec2 at, int pointer = 0) {
  engine::testing::Inject(level.session.engine, {{TouchInjection::Kind::Up, pointer, at}});
  level.Step();
}

glm::vec3 AnchorOf(const ThrowableRagdoll& body) { return body.Anchor()->transform().position(); }

TEST(CoffinRagdollFlick, ATouchHoldsTheBodyByItsAnchorWhichMovesATenthOfTheWayToTheHoldPointEachFrame) {
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  ThrowableRagdoll& body = *level.bodies[0];
  const glm::vec3 rest = AnchorOf(body);
  const glm::vec3 hold = level.handler->startingPoint->position();
  Down(level, CoffinRagdollLevel::ScreenOf(body));
  ASSERT_TRUE(level.handler->Dragging());
  EXPECT_TRUE(body.isHeld);
  EXPECT_TRUE(body.Locked());
  EXPECT_EQ(body.AnchorMotionState(), engine::ConfigurableJointMotion::Locked);
  EXPECT_EQ(level.handler->PickedRagdoll(), &body);
  constexpr int kFrames = 30;
  level.Step(kFrames - 1);
  // Each frame since the touch took a tenth of what was left (the finger has not moved).
  const glm::vec3 expected = hold + (rest - hold) * std::pow(1.0f - H::kCarryShare, static_cast<float>(kFrames));
  EXPECT_NEAR(glm::length(AnchorOf(body) - expected), 0.0f, 1e-3f);
  // The body hangs from it: its torso has come off the table towards the hold point.
  EXPECT_GT(body.anchoredTransform->position().y, rest.y + 0.3f);
}

struct FlickCase {
  const char* name;
  /// Scaled pixels per update (the test screen is at the reference density).
  glm::vec2 step;
  bool thrown;
  friend void PrintTo(const FlickCase& c, std::ostream* os) { *os << c.name; }
};

class CoffinRagdollFlickTest : public ::testing::TestWithParam<FlickCase> {};

TEST_P(CoffinRagdollFlickTest, AReleaseThrowsOnlyWhenFasterThanTheSpeedCutOffAndStraighterThanTheDivergenceCutOff) {
  const FlickCase& c = GetParam();
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  H& handler = *level.handler;
  // Full smoothing: the smoothed delta is the last update's; no launch before the release.
  handler.deltaSmoothing = 1.0f;
  handler.throwRange.y = 1e6f;
  engine::Screen::SetDpi(Testing::kReferenceDpi);
  ThrowableRagdoll& body = *level.bodies[0];
  level.Flick(CoffinRagdollLevel::ScreenOf(body), c.step, 5);
  EXPECT_EQ(handler.SmoothedDelta(), c.step);
  EXPECT_FALSE(handler.Dragging());
  EXPECT_EQ(handler.Cooldown(), c.thrown);
  EXPECT_EQ(handler.CoffinReady(), !c.thrown);
  EXPECT_EQ(level.session.Reports(), c.thrown ? std::vector<std::string>{} : std::vector<std::string>{"throw missed"});
  // A throw flies locked; a miss drops the body free.
  EXPECT_EQ(body.Locked(), c.thrown);
  EXPECT_EQ(body.IsThrown(), c.thrown);
}

// The shipped cut-offs: speed 8, divergence 6.
INSTANTIATE_TEST_SUITE_P(
    Shipped, CoffinRagdollFlickTest,
    ::testing::Values(FlickCase{"FastAndStraight", {0.0f, 9.0f}, true},
                      FlickCase{"SpeedAtTheCutOff", {0.0f, 8.0f}, false},
                      FlickCase{"Slow", {0.0f, 3.0f}, false},
                      FlickCase{"Downwards", {0.0f, -20.0f}, false},
                      FlickCase{"JustStraightEnoughRight", {5.0f, 20.0f}, true},
                      FlickCase{"DivergenceAtTheCutOffRight", {6.0f, 20.0f}, false},
                      FlickCase{"DivergenceAtTheCutOffLeft", {-6.0f, 20.0f}, false}),
    [](const ::testing::TestParamInfo<FlickCase>& info) { return std::string(info.param.name); });

TEST(CoffinRagdollFlick, AThrowFliesTheArcIntoTheCoffinWhereTheLidsShutAndTheBodyGoesAtTheSlowestLid) {
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  ThrowableRagdoll& body = *level.bodies[0];
  const engine::Ref<ThrowableRagdoll> ref(body);
  Coffin& coffin = *level.handler->CurrentCoffin();
  const glm::vec3 target = coffin.AnchorPosition();
  const float s0 = body.puppet->muscleSpring;
  // Carried forward until the reach launches it; the flight starts where the anchor stood then.
  glm::vec2 at = CoffinRagdollLevel::ScreenOf(body);
  Down(level, at);
  glm::vec3 start = AnchorOf(body);
  while (level.handler->Dragging()) {
    start = AnchorOf(body);
    at.y += CoffinRagdollLevel::Pixels(27.0f);
    Move(level, at);
  }
  ASSERT_TRUE(body.IsThrown());
  // Each frame's end places it on the arc at the curve's value of the time flown.
  const float dt = static_cast<float>(level.session.dt);
  int frames = 0;
  for (float f = dt; f < body.throwTimeTotal; f += dt) {
    const float c = body.throwSpeedCurve.Evaluate(f / body.throwTimeTotal);
    EXPECT_NEAR(glm::length(AnchorOf(body) - engine::ArcPoint(start, target, c, ThrowableRagdoll::kArcHeight)), 0.0f, 1e-3f)
        << "frame " << frames;
    level.Step();
    ++frames;
  }
  EXPECT_EQ(AnchorOf(body), target);
  EXPECT_GT(body.puppet->muscleSpring, s0 + 0.95f * (ThrowableRagdoll::kStiffSpring - s0));
  ASSERT_TRUE(level.session.RunUntil([&] { return !body.Launching(); }, 1.0));
  EXPECT_FALSE(body.Locked());

  // The lids shut, each over its own time; the particles play at the first, the body goes at the last.
  const float shortest = coffin.SealMin();
  const float longest = coffin.SealMax();
  EXPECT_GE(shortest, CoffinLid::kMinCloseSeconds);
  EXPECT_LE(longest, CoffinLid::kMaxCloseSeconds);
  EXPECT_LE(shortest, longest);
  const std::int64_t sealed = level.session.Frame();
  level.Step(level.Frames(shortest) - 2);
  EXPECT_FALSE(coffin.PS->isPlaying());
  level.Step(3);
  EXPECT_TRUE(coffin.PS->isPlaying());
  ASSERT_TRUE(level.session.RunUntil([&] { return !ref; }, 1.0));
  EXPECT_EQ(level.session.Frame() - sealed, level.Frames(longest));
  for (const auto& lid : coffin.lids) {
    const glm::quat shut = glm::quat(glm::radians(lid->target));
    EXPECT_NEAR(std::fabs(glm::dot(lid->LidTransform().localRotation(), shut)), 1.0f, 1e-4f);
  }
  // Then it shrinks away.
  const engine::Ref<Coffin> shrinking(coffin);
  level.Step(level.Frames(Coffin::kShrinkDelay + Coffin::kShrinkSeconds) + 2);
  EXPECT_FALSE(shrinking);
}

TEST(CoffinRagdollFlick, DraggingPastTheForwardReachLaunchesAtOnceAndTheLaterLiftDoesNothing) {
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  H& handler = *level.handler;
  ThrowableRagdoll& body = *level.bodies[0];
  glm::vec2 at = CoffinRagdollLevel::ScreenOf(body);
  Down(level, at);
  // 27 scaled pixels an update carry 0.135 m forward: past 1 m on the eighth move.
  const float step = CoffinRagdollLevel::Pixels(27.0f);
  int moves = 0;
  while (handler.Dragging() && moves < 20) {
    at.y += step;
    Move(level, at);
    ++moves;
  }
  EXPECT_EQ(moves, static_cast<int>(std::floor(handler.throwRange.y / (27.0f * handler.dragMultiplier))) + 1);
  EXPECT_GT(handler.Offset().z, handler.throwRange.y);
  EXPECT_TRUE(body.IsThrown());
  EXPECT_TRUE(handler.Cooldown());
  level.Step(10);
  Up(level, at);
  EXPECT_TRUE(body.Launching());
  EXPECT_TRUE(body.Locked());
  EXPECT_TRUE(level.session.Reports().empty());
}

TEST(CoffinRagdollFlick, AWellAimedReleaseDuringTheCooldownFailsAndTheBodyFliesBack) {
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  H& handler = *level.handler;
  level.Flick(CoffinRagdollLevel::ScreenOf(*level.bodies[0]), {0.0f, 27.0f}, 10);
  ASSERT_TRUE(handler.Cooldown());
  // Another coffin chosen from the shop stands ready during the cooldown.
  auto& shop = *handler.CurrentInGameShopDataSet().at(H::kCoffinShop);
  shop.OnDataChanged(shop.rewardedObjects.at(0));
  ASSERT_TRUE(handler.CoffinReady());
  handler.firstRagdoll = {};
  ThrowableRagdoll& other = *level.bodies[1];
  const glm::vec3 home = other.AnchorStart();
  level.Step(2);
  level.Flick(CoffinRagdollLevel::ScreenOf(other), {0.0f, 12.0f}, 6);
  EXPECT_EQ(level.session.Reports(), std::vector<std::string>{"throw missed"});
  EXPECT_FALSE(other.Locked());
  EXPECT_FALSE(other.Launching() && other.IsThrown());
  // 0.75 s later it flies back along the arc to where its anchor lay at the start.
  level.Step(level.Frames(H::kRevertDelay));
  EXPECT_TRUE(other.IsThrown());
  ASSERT_TRUE(level.session.RunUntil([&] { return !other.Launching(); }, 3.0));
  EXPECT_EQ(AnchorOf(other), home);
  EXPECT_FALSE(other.Locked());
}

TEST(CoffinRagdollFlick, TouchingADroppedBodyBeforeItsRevertHoldsItAgainAndCancelsTheRevert) {
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  ThrowableRagdoll& body = *level.bodies[0];
  level.Flick(CoffinRagdollLevel::ScreenOf(body), {0.0f, 2.0f}, 5);
  ASSERT_EQ(level.session.Reports(), std::vector<std::string>{"throw missed"});
  ASSERT_TRUE(body.Launching());  // waiting out its 0.75 s
  level.Step(level.Frames(H::kRevertDelay) / 2);
  Down(level, {50.0f, 1500.0f});  // firstRagdoll: any touch picks it
  EXPECT_TRUE(body.isHeld);
  EXPECT_FALSE(body.Launching());
  level.Step(level.Frames(H::kRevertDelay));
  EXPECT_FALSE(body.IsThrown());
  EXPECT_TRUE(level.handler->Dragging());
}

TEST(CoffinRagdollFlick, AFrozenBodyHoldsEveryPartStillUntilItIsPickedWhichUnfreezesIt) {
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  ThrowableRagdoll& body = *level.bodies[0];
  body.Freeze();
  ASSERT_TRUE(body.Frozen());
  for (const auto& part : body.Rigidbodies()) {
    EXPECT_EQ(part->constraints(), engine::RigidbodyConstraints::FreezeAll);
  }
  const glm::vec3 lying = body.anchoredTransform->position();
  level.Step(30);
  EXPECT_EQ(body.anchoredTransform->position(), lying);
  Down(level, CoffinRagdollLevel::ScreenOf(body));
  EXPECT_FALSE(body.Frozen());
  for (const auto& part : body.Rigidbodies()) {
    EXPECT_EQ(part->constraints(), engine::RigidbodyConstraints::None);
  }
  level.Step(30);
  EXPECT_GT(body.anchoredTransform->position().y, lying.y + 0.3f);
}

TEST(CoffinRagdollFlick, FirstRagdollIsPickedByAnyTouchUntilItIsCoffinedThenTheRayDecides) {
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  H& handler = *level.handler;
  ThrowableRagdoll& first = *level.bodies[0];
  ThrowableRagdoll& second = *level.bodies[1];
  // A touch far from every body still picks the first.
  level.Flick({100.0f, 1500.0f}, {0.0f, 27.0f}, 10);
  EXPECT_TRUE(first.IsThrown());
  ASSERT_TRUE(level.session.RunUntil([&] { return handler.CoffinReady() && !handler.Cooldown(); }, 10.0));
  ASSERT_FALSE(handler.firstRagdoll);
  Down(level, {100.0f, 1500.0f});
  EXPECT_FALSE(handler.Dragging());
  EXPECT_EQ(handler.PickedRagdoll(), nullptr);
  Up(level, {100.0f, 1500.0f});
  Down(level, CoffinRagdollLevel::ScreenOf(second));
  EXPECT_EQ(handler.PickedRagdoll(), &second);
}

TEST(CoffinRagdollFlick, ASecondFingerDrivesTheSameControllerAndTheFirstLiftDecides) {
  CoffinRagdollLevel level;
  ASSERT_TRUE(level.Start());
  H& handler = *level.handler;
  engine::Screen::SetDpi(Testing::kReferenceDpi);
  handler.throwRange.y = 1e6f;
  ThrowableRagdoll& body = *level.bodies[0];
  const glm::vec2 a = CoffinRagdollLevel::ScreenOf(body);
  const glm::vec2 b{200.0f, 1500.0f};
  Down(level, a, 0);
  level.Step(5);
  // The second finger picks again: the same body, held anew.
  Down(level, b, 1);
  EXPECT_TRUE(handler.Dragging());
  EXPECT_EQ(handler.PickedRagdoll(), &body);
  EXPECT_TRUE(body.isHeld);
  EXPECT_EQ(handler.Offset(), glm::vec3(0.0f));
  // Both fingers' moves add to the one offset.
  engine::testing::Inject(level.session.engine, {{TouchInjection::Kind::Move, 0, a + glm::vec2(0.0f, 30.0f)},
                                                 {TouchInjection::Kind::Move, 1, b + glm::vec2(0.0f, 30.0f)}});
  level.Step();
  EXPECT_NEAR(handler.Offset().z, 60.0f * handler.dragMultiplier, 1e-5f);
  Up(level, b + glm::vec2(0.0f, 30.0f), 1);
  EXPECT_FALSE(handler.Dragging());
  // The smoothed delta of the two fingers' moves is a slow flick: a miss.
  EXPECT_EQ(level.session.Reports(), std::vector<std::string>{"throw missed"});
  Up(level, a + glm::vec2(0.0f, 30.0f), 0);
  EXPECT_EQ(level.session.Reports(), std::vector<std::string>{"throw missed"});
}

}  // namespace
}  // namespace Corvane::MiniGames::CoffinRagdoll
