// Picking, carrying and launching a coffin: every release launches it, however slow or crooked; the
// first touches pick the first coffin while it exists, then (and always with a coffin template)
// the ray picks; the flight arcs into the incinerator, where the coffin burns.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Arc.h"
#include "engine/testing/EventWatcher.h"
#include "minigames/Crematorium/CrematoriumContent.h"
#include "minigames/Crematorium/CrematoriumMiniGameHandler.h"
#include "tests/minigames/Crematorium/CrematoriumLevel.h"

namespace Corvane::MiniGames::Crematorium {
namespace {

using engine::RigidbodyConstraints;
using engine::testing::TouchInjection;
using Testing::CrematoriumLevel;
using Testing::kNowhere;
using H = CrematoriumMiniGameHandler;

// A held coffin and a flying one share this state: locked, without gravity, and a trigger instead
// of a solid collider. The tests use it for both phases, and landing undoes all three.
void ExpectCarried(const CombustibleCoffin& coffin) {
  EXPECT_TRUE(coffin.Locked());
  EXPECT_FALSE(coffin.rb->useGravity);
  EXPECT_TRUE(coffin.collider->isTrigger);
}

struct ReleaseCase {
  // The name becomes the test's suffix, so it must be unique and made of letters, digits or
  // underscores. It also decides which case is expected to be well aimed.
  std::string name;
  // Measured per update at the reference density: on a 400 dpi screen against the reference of
  // 200, a step of 20 moves the finger 40 real pixels.
  glm::vec2 scaledStep;
  int updates;
};

class CrematoriumReleaseTest : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(CrematoriumReleaseTest, AnyReleaseOfAHeldCoffinLaunchesIt) {
  CrematoriumLevel level;
  ASSERT_TRUE(level.Start());
  CombustibleCoffin& coffin = *level.coffins[0];
  // Flick plays the press, the moves and the lift, so the release has been handled by the time it
  // returns.
  level.Flick(CrematoriumLevel::ScreenOf(coffin), GetParam().scaledStep, GetParam().updates);
  EXPECT_FALSE(level.handler->Dragging());
  EXPECT_FALSE(coffin.isHeld);
  EXPECT_TRUE(coffin.IsThrown());
  EXPECT_TRUE(coffin.Launching());
  ExpectCarried(coffin);
  // However it was aimed.
  EXPECT_EQ(level.handler->ReasonablyAimed(), GetParam().name == "fastAndStraight");
}

// The cases vary one fault at a time: too little speed, more sideways than forward travel (25
// against 10), the wrong direction, and no movement at all.
INSTANTIATE_TEST_SUITE_P(Releases, CrematoriumReleaseTest,
                         ::testing::Values(ReleaseCase{"fastAndStraight", {0.0f, 20.0f}, 6},
                                           ReleaseCase{"slow", {0.0f, 1.0f}, 6},
                                           ReleaseCase{"crooked", {25.0f, 10.0f}, 6},
                                           ReleaseCase{"downTheScreen", {0.0f, -12.0f}, 6},
                                           ReleaseCase{"still", {0.0f, 0.0f}, 3}),
                         [](const ::testing::TestParamInfo<ReleaseCase>& info) { return info.param.name; });

TEST(CrematoriumLaunch, DraggingPastTheForwardReachLaunchesAtOnceAndTheLiftDoesNothingMore) {
  CrematoriumLevel level;
  ASSERT_TRUE(level.Start());
  CombustibleCoffin& coffin = *level.coffins[0];
  const glm::vec2 from = CrematoriumLevel::ScreenOf(coffin);
  level.Press(from);
  ASSERT_TRUE(level.handler->Dragging());
  // 27 scaled pixels an update at the level's carry: past the reach on the moves' eighth.
  const float step = 27.0f;
  // The division counts the moves needed to cover the reach; the cast drops the fraction and the
  // added one takes the finger past it. A reach worth 7.5 moves gives 7 + 1 = 8.
  const int toReach = static_cast<int>(level.handler->throwRange.y / (step * level.handler->dragMultiplier)) + 1;
  glm::vec2 at = from;
  for (int i = 1; i <= toReach; ++i) {
    // Checked before the move is injected, so the last pass still proves that one move fewer does
    // not launch.
    EXPECT_FALSE(coffin.IsThrown()) << "move " << i;
    at.y += CrematoriumLevel::Pixels(step);
    // The moves are injected one by one because Flick would end with a lift, and the launch has to
    // happen with the finger still down.
    engine::testing::Inject(level.session.engine, {{TouchInjection::Kind::Move, 0, at}});
    level.Step();
  }
  EXPECT_TRUE(coffin.IsThrown());
  EXPECT_FALSE(level.handler->Dragging());
  // Taken after the launch and compared exactly, so a lift that still fed the drag would show as a
  // changed offset.
  const glm::vec3 offset = level.handler->Offset();
  level.Lift(at);
  EXPECT_EQ(level.handler->Offset(), offset);
  EXPECT_TRUE(coffin.Launching());
}

TEST(CrematoriumLaunch, TheFlightArcsIntoTheIncineratorPointingAlongItsPathAndTheCoffinBurnsATenthOfASecondLater) {
  CrematoriumLevel level;
  ASSERT_TRUE(level.Start());
  CombustibleCoffin& coffin = *level.coffins[0];
  // The coffin is destroyed during this test. The reference tells when, while the plain `coffin`
  // must not be touched after that.
  const engine::Ref<CombustibleCoffin> ref(coffin);
  const glm::vec3 target = level.handler->incineratorAnchor->position();
  engine::testing::EventWatcher<CombustibleCoffin&> burnt(coffin.OnCombustion);
  level.Flick(CrematoriumLevel::ScreenOf(coffin), {0.0f, 1.0f}, 3);
  const glm::vec3 start = coffin.Anchor()->position();
  float highest = 0.0f;
  bool pointedAhead = true;
  int frames = 0;
  // The reference is tested first so that a destroyed coffin is not read. The limit of twice the
  // flight time ends the loop if the target is never reached.
  while (ref && coffin.Anchor()->position() != target && frames < level.Frames(2 * coffin.throwTimeTotal)) {
    const glm::vec3 p = coffin.Anchor()->position();
    // The share of the horizontal way already covered, used to find the height of the straight
    // line from start to target at this point.
    const float along = glm::length(glm::vec2(p.x - start.x, p.z - start.z)) /
                        glm::length(glm::vec2(target.x - start.x, target.z - start.z));
    // Height is measured over that line, not over the ground. From height 1 to a target at 3, the
    // line is at 2 halfway, so a coffin at 5 counts as 3.
    highest = std::max(highest, p.y - (start.y + (target.y - start.y) * along));
    // Frames 0 to 2 are left out, and after them only a forward direction is required, not an
    // exact angle.
    if (frames > 2) pointedAhead = pointedAhead && coffin.Anchor()->forward().z > 0.0f;
    ExpectCarried(coffin);
    level.Step();
    ++frames;
  }
  // The loop can also end by running out of frames, so arrival is asserted before the timing and
  // height are judged.
  ASSERT_EQ(coffin.Anchor()->position(), target);
  EXPECT_NEAR(frames, level.Frames(coffin.throwTimeTotal), 2);
  EXPECT_NEAR(highest, CombustibleCoffin::kArcHeight, 0.1f);
  EXPECT_TRUE(pointedAhead);
  // At the target its gravity is back on at the end of that frame, and the burn follows.
  level.Step();
  EXPECT_FALSE(coffin.Locked());
  EXPECT_TRUE(coffin.rb->useGravity);
  EXPECT_FALSE(coffin.collider->isTrigger);
  EXPECT_FALSE(coffin.Combustible());
  // The delay is counted from the frame after arrival, when the coffin has been unlocked; one
  // frame of slack covers the rounding.
  const std::int64_t landed = level.session.Frame();
  ASSERT_TRUE(level.session.RunUntil([&] { return burnt.Count() == 1; }, 1.0));
  EXPECT_NEAR(level.session.Frame() - landed, level.Frames(CombustibleCoffin::kCombustDelay), 1);
  // The event fires while the coffin still exists, and the object is gone a step later, so
  // listeners can still use the coffin they are handed.
  level.Step();
  EXPECT_FALSE(ref);
  // The handler drops the burnt coffin from both lists, keeping coffins and default positions the
  // same length.
  ASSERT_EQ(level.handler->coffins.size(), 1u);
  EXPECT_EQ(level.handler->DefaultPositions().size(), 1u);
}

TEST(CrematoriumPick, TheFirstCoffinIsPickedByAnyTouchWhileItExistsThenTheRayPicks) {
  CrematoriumLevel level;
  ASSERT_TRUE(level.Start());
  CombustibleCoffin& first = *level.coffins[0];
  CombustibleCoffin& second = *level.coffins[1];
  ASSERT_EQ(level.handler->FirstCoffin(), &first);
  // Nothing of the scene lies under this corner, so a ray would find no coffin; a pick here proves
  // that the ray was not consulted.
  level.Press(kNowhere);
  EXPECT_EQ(level.handler->PickedCoffin(), &first);
  EXPECT_TRUE(first.isHeld);
  ExpectCarried(first);
  EXPECT_FALSE(second.isHeld);
  // Every pick freezes the others.
  EXPECT_EQ(second.rb->constraints(), RigidbodyConstraints::FreezeAll);
  EXPECT_EQ(first.rb->constraints(), RigidbodyConstraints::None);
  // The finger has not moved at all, yet the lift launches the coffin.
  level.Lift(kNowhere);
  ASSERT_TRUE(first.IsThrown());
  // A touch right on the second still picks the first, which flies and is not held again.
  level.Press(CrematoriumLevel::ScreenOf(second));
  // Being picked and being dragged are separate: the flying coffin is still reported as picked,
  // but no drag starts and its held flag stays off.
  EXPECT_EQ(level.handler->PickedCoffin(), &first);
  EXPECT_FALSE(level.handler->Dragging());
  EXPECT_FALSE(first.isHeld);
  EXPECT_FALSE(second.isHeld);
  level.Lift(kNowhere);
  const engine::Ref<CombustibleCoffin> gone(first);
  // The wait has to cover the flight and the delay before the burn, since the first coffin keeps
  // taking the picks until it is destroyed.
  ASSERT_TRUE(level.session.RunUntil([&] { return !gone; }, 5.0));
  level.Press(kNowhere);
  // The same corner now picks nothing, which shows that the rule for the first coffin ended with
  // that coffin.
  EXPECT_EQ(level.handler->PickedCoffin(), nullptr);
  EXPECT_FALSE(level.handler->Dragging());
  level.Lift(kNowhere);
  level.Press(CrematoriumLevel::ScreenOf(second));
  EXPECT_EQ(level.handler->PickedCoffin(), &second);
  EXPECT_TRUE(level.handler->Dragging());
}

TEST(CrematoriumPick, ACoffinTemplateReplacesTheSceneCoffinsFrozenAndTheFirstTouchMustHitOne) {
  // The edit reaches the level asset before the session starts, because the template is used while
  // the coffins are being set up.
  CrematoriumLevel level([](engine::ordered_json& j) { j["coffinPrefab"] = CrematoriumCoffinModel; });
  ASSERT_TRUE(level.Start());
  EXPECT_EQ(engine::GameObject::Find("Crematorium/Coffin0"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("Crematorium/Coffin1"), nullptr);
  const auto data = LoadScene();
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(level.coffins.size(), data->coffins.size());
  // With no first coffin there is nothing to pick by default, so the ray decides from the first
  // touch on.
  EXPECT_EQ(level.handler->FirstCoffin(), nullptr);
  for (std::size_t i = 0; i < level.coffins.size(); ++i) {
    EXPECT_EQ(level.coffins[i]->transform().position(), data->coffins[i]);
    // Template coffins are frozen before any pick, whereas a scene coffin is frozen when another
    // one is picked.
    EXPECT_EQ(level.coffins[i]->rb->constraints(), RigidbodyConstraints::FreezeAll);
  }
  EXPECT_EQ(CombustibleCoffin::Existing(), level.coffins.size());
  level.Press(kNowhere);
  EXPECT_EQ(level.handler->PickedCoffin(), nullptr);
  EXPECT_FALSE(level.handler->Dragging());
  level.Lift(kNowhere);
  CombustibleCoffin& second = *level.coffins[1];
  level.Press(CrematoriumLevel::ScreenOf(second));
  EXPECT_EQ(level.handler->PickedCoffin(), &second);
  // The pick lifts the freeze from the coffin that was hit and leaves the other as it was.
  EXPECT_EQ(second.rb->constraints(), RigidbodyConstraints::None);
  EXPECT_EQ(level.coffins[0]->rb->constraints(), RigidbodyConstraints::FreezeAll);
}

}  // namespace
}  // namespace Corvane::MiniGames::Crematorium
