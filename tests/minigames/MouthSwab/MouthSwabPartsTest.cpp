// The mouth swab level's parts on their own: the dish's visual and its two ways away, the swab's
// scale-in and scale-out and its place on the dish, the tongue's action and idle, the uvula's idle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"
#include "tests/minigames/MouthSwab/MouthSwabTestLevel.h"

namespace Corvane::MiniGames::MouthSwab {
namespace mouth_swab_parts_test {

using namespace Testing;

// Tolerance for distances in world units and for the rotation dot product in SamePose.
constexpr float kNear = 1e-4f;

// Dereferences the level's handler, so call it only once the session has reached play.
PetriDishController& Dish(const LevelSession& session) { return *Handler(session)->petriDishController; }

// Reads x alone, which stands for the whole scale only while the scale is uniform.
float ScaleOf(const engine::Transform& t) { return t.localScale().x; }

// Compares world position and rotation but not scale. A quaternion and its negative are the same
// rotation, so the dot product is taken as an absolute value. It equals the cosine of half the
// angle between the two, so 0.9999 lets through about 1.6 degrees.
bool SamePose(const engine::Transform& a, const engine::Transform& b) {
  return glm::distance(a.position(), b.position()) < kNear &&
         std::abs(glm::dot(a.rotation(), b.rotation())) > 1.0f - kNear;
}

TEST(MouthSwabPartsTest, TheDishsVisualHidesAtInitAndALaterStateTakesOverFromAnEarlierOne) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  PetriDishController& dish = Dish(session);
  engine::Transform& visual = *dish.visualTransform;
  ASSERT_FLOAT_EQ(ScaleOf(visual), 1.0f) << "the level itself leaves the dish in view";
  dish.Init();
  session.Step();
  EXPECT_FLOAT_EQ(ScaleOf(visual), 0.0f);

  const float grow = 1.0f;
  dish.SetVisualState(true, grow);
  // Half a second into a one-second growth the scale must lie strictly between 0 and 1, which
  // proves that a tween is running and the next state really interrupts it.
  session.Step(FramesFor(grow / 2.0f, session.dt));
  const float half = ScaleOf(visual);
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.0f);
  // Over before the first state's would be.
  const float shrink = grow / 4.0f;
  // The shrink takes 0.25 s while the growth still has 0.5 s to go. A growth left alive would
  // outlast the shrink and bring the dish back into view.
  dish.SetVisualState(false, shrink);
  session.Step(FramesFor(shrink, session.dt));
  EXPECT_FLOAT_EQ(ScaleOf(visual), 0.0f);
  // One more second runs well past the moment the growth would have ended.
  session.Step(FramesFor(grow, session.dt));
  EXPECT_FLOAT_EQ(ScaleOf(visual), 0.0f) << "the first state's tween was killed";
}

TEST(MouthSwabPartsTest, TheDishsVisualTakesTwoSecondsToItsInspectionPoseAndALaterMoveTakesOver) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  PetriDishController& dish = Dish(session);
  engine::Transform& visual = *dish.visualTransform;
  engine::Transform& inspection = *dish.inspectionPosition;
  // With a yaw set here, the move has to end on this rotation and not just at the right place.
  inspection.SetEulerAngles({0.0f, 45.0f, 0.0f});

  dish.MoveToInspectionPosition();
  // Stopping one frame short and then stepping once pins the arrival to a single frame, so a move
  // that is too fast fails as well as one that is too slow.
  session.Step(FramesFor(PetriDishController::kInspectionSeconds, session.dt) - 1);
  EXPECT_FALSE(SamePose(visual, inspection)) << "not before its two seconds";
  session.Step();
  EXPECT_TRUE(SamePose(visual, inspection));

  // Halfway back to the dish's own place another move to the inspection pose takes over.
  engine::Transform& home = dish.transform();
  // The target is the dish's own transform, which stays put while only its visual is moved.
  const float back = 1.0f;
  dish.MoveToPosition(home, back);
  session.Step(FramesFor(back / 2.0f, session.dt));
  dish.MoveToInspectionPosition();
  session.Step(FramesFor(PetriDishController::kInspectionSeconds, session.dt));
  EXPECT_TRUE(SamePose(visual, inspection)) << "the move home was killed";
}

TEST(MouthSwabPartsTest, TheDishStaysStillUntilItsPathIsStartedAndStopsAtItsEnd) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  PetriDishController& dish = Dish(session);
  engine::SplineFollower& follower = *dish.splineFollower;
  const glm::vec3 start = dish.transform().position();
  // The follower is disabled at first, so a full second must leave the position exactly unchanged,
  // with no tolerance.
  session.Step(FramesFor(1.0, session.dt));
  EXPECT_EQ(dish.transform().position(), start);
  EXPECT_FALSE(follower.enabled());

  dish.MoveToInspectionPositionSpline();
  EXPECT_TRUE(follower.enabled());
  EXPECT_TRUE(follower.follow);
  // Travel time is length over speed: a path of 6 units at 2 units a second takes 3 s. The extra
  // frame below lets the follower reach the end and clear its follow flag.
  const double travel = follower.spline->Length() / follower.followSpeed;
  session.Step(FramesFor(travel, session.dt) + 1);
  EXPECT_FALSE(follower.follow) << "it stops at the end";
  EXPECT_LT(glm::distance(dish.transform().position(), follower.spline->PointAtPercent(1.0f)), kNear);
}

TEST(MouthSwabPartsTest, TheSwabLandsOnTheDishInOneSecondAsTheDishsPlaceLiesScaleIncluded) {
  LevelSession session(MouthSwabLevelAsset);
  // Waits for the input and not just for play, so the swab is in the player's hands before it is
  // sent to the dish.
  ASSERT_TRUE(RunUntilInput(session));
  MouthSwabController& swab = Swab(session);
  const engine::Transform& place = *Dish(session).GetMouthSwabPosition();
  swab.MoveToPetriDish(Dish(session));
  session.Step(FramesFor(MouthSwabController::kDishSeconds, session.dt) - 1);
  EXPECT_FALSE(SamePose(swab.transform(), place));
  session.Step();
  EXPECT_TRUE(SamePose(swab.transform(), place));
  // Scale needs its own check because SamePose ignores it.
  EXPECT_FLOAT_EQ(ScaleOf(swab.transform()), ScaleOf(place));
}

TEST(MouthSwabPartsTest, TheSwabScalesOutAndEachScaleTakesOverFromTheLast) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  MouthSwabController& swab = Swab(session);
  // The scale-out is measured from full size, so a swab still growing in would make the halfway
  // checks meaningless.
  ASSERT_FLOAT_EQ(ScaleOf(swab.transform()), 1.0f);
  const float out = 0.5f;
  swab.Disappear(out);
  session.Step(FramesFor(out / 2.0f, session.dt));
  EXPECT_GT(ScaleOf(swab.transform()), 0.0f);
  EXPECT_LT(ScaleOf(swab.transform()), 1.0f);
  session.Step(FramesFor(out / 2.0f, session.dt));
  EXPECT_FLOAT_EQ(ScaleOf(swab.transform()), 0.0f);

  const float in = 1.0f;
  // At 0.5 s into this one-second scale-in a 0.25 s scale-out replaces it. The full second stepped
  // afterwards would show the swab at full size again if the scale-in had kept running.
  swab.Appear(in);
  session.Step(FramesFor(in / 2.0f, session.dt));
  // Over before the scale-in's would be.
  swab.Disappear(in / 4.0f);
  session.Step(FramesFor(in, session.dt));
  EXPECT_FLOAT_EQ(ScaleOf(swab.transform()), 0.0f) << "the scale-in was killed";
}

// Finds a part by its name under the mouth. A missing name throws with that name in the message,
// so the test fails there instead of on a null reference. The component T must sit on the named
// object itself.
template <class T>
T& MouthPartNamed(const LevelSession& session, const char* name) {
  engine::Transform* part = Handler(session)->mouth->transform().Find(name);
  if (!part) throw std::runtime_error(std::string("no mouth part ") + name);
  return *part->gameObject().GetComponent<T>();
}

/// A point on the part's camera-facing face, where a tip placed there overlaps it.
glm::vec3 FrontOf(const engine::Component& part) {
  // Uses the collider's bounds at the time of the call, so the part needs a BoxCollider, and the
  // point does not follow a part that moves later.
  const engine::Bounds bounds = part.GetComponent<engine::BoxCollider>()->bounds();
  return {bounds.center.x, bounds.center.y, bounds.min().z};
}

// One thing to put against the tongue: the swab itself, or a plain physics body that must be
// ignored.
struct ToucherCase {
  const char* name;
  bool isTip;
};

class MouthSwabTongueTouchTest : public ::testing::TestWithParam<ToucherCase> {};

TEST_P(MouthSwabTongueTouchTest, OnlyTheTipsTouchPlaysTheActionUntilTheTouchEnds) {
  const ToucherCase& c = GetParam();
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  Tongue& tongue = MouthPartNamed<Tongue>(session, "Tongue");
  engine::Transform* toucher = &Swab(session).transform();
  if (!c.isTip) {
    // The probe has a collider and a body of its own, so it differs from the swab in identity and
    // not in being unable to touch. Being kinematic, it stays where the test puts it.
    auto& probe = engine::GameObject::Create("Probe");
    probe.AddComponent<engine::SphereCollider>().radius = 0.15f;
    probe.AddComponent<engine::Rigidbody>().SetKinematic(true);
    toucher = &probe.transform();
  }
  // Taken before the move, so that the same toucher can be returned to a place off the tongue.
  const glm::vec3 away = toucher->position();
  toucher->SetPosition(FrontOf(tongue));
  session.Step(FramesFor(0.1, session.dt));
  EXPECT_EQ(tongue.IsPlayingActionAnimation(), c.isTip);
  EXPECT_EQ(tongue.animator->currentState() == Tongue::kActionState, c.isTip);
  toucher->SetPosition(away);
  session.Step(FramesFor(0.1, session.dt));
  EXPECT_FALSE(tongue.IsPlayingActionAnimation());
  // The complete call list is compared: action then empty state for the tip, nothing for the other
  // body. An action restarted on each frame of the touch would add entries and fail.
  const std::vector<std::string> touched{std::string("Play ") + Tongue::kActionState, std::string("Play ") + Tongue::kEmptyState};
  EXPECT_EQ(tongue.animator->calls(), c.isTip ? touched : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Touchers, MouthSwabTongueTouchTest,
                         ::testing::Values(ToucherCase{"TheTip", true}, ToucherCase{"AnotherBody", false}),
                         [](const ::testing::TestParamInfo<ToucherCase>& info) { return std::string(info.param.name); });

TEST(MouthSwabPartsTest, SteeringToTheFloorOfTheMouthLandsTheSwabOnTheTongue) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  Tongue& tongue = MouthPartNamed<Tongue>(session, "Tongue");
  const glm::vec2 c = ScreenCentre();
  // Drags down by a whole screen height, further than the swab can go, so the steering ends
  // clamped at its lower limit. The next line confirms that limit before the landing is tested.
  engine::testing::Drag(session.engine, {c, {c.x, c.y - static_cast<float>(engine::Screen::height())}}, 4, session.dt);
  ASSERT_FLOAT_EQ(Swab(session).viewportRayVector.y, MouthSwabController::kViewportMinY);
  const int frames = FramesFor(1.0, session.dt);
  bool acted = false;
  // Polls after each frame and stops at the first contact, because the swab may brush the tongue
  // only briefly on its way.
  for (int i = 0; i < frames && !acted; ++i) {
    HoldCentre(session, 1);
    acted = tongue.IsPlayingActionAnimation();
  }
  const glm::vec3 at = Swab(session).transform().position();
  EXPECT_TRUE(acted) << "the swab ends at " << at.x << ", " << at.y << ", " << at.z;
}

TEST(MouthSwabPartsTest, AnActionDuringTheTonguesRandomWaitHoldsItsIdleUntilTheActionEnds) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  Tongue& tongue = MouthPartNamed<Tongue>(session, "Tongue");
  engine::Animator& animator = *tongue.animator;
  MouthSwabController& swab = Swab(session);
  const glm::vec3 away = swab.transform().position();
  // The input comes on well within the tongue's shortest wait, so the touch covers its longest.
  swab.transform().SetPosition(FrontOf(tongue));
  // Holding the touch for the longest possible wait means that the random wait runs out during the
  // action, whatever length was drawn.
  const int held = FramesFor(kIdleWaitMaxSeconds, session.dt);
  for (int i = 0; i < held; ++i) {
    session.Step();
    ASSERT_NE(animator.currentState(), Tongue::kIdleState) << "idle during the action, frame " << i;
  }
  swab.transform().SetPosition(away);
  session.Step(FramesFor(0.1, session.dt));
  // The wait has already run out, so the idle follows within a tenth of a second of release. The
  // order matters: the action's empty state comes first, then the held idle.
  EXPECT_EQ(animator.calls(), (std::vector<std::string>{std::string("Play ") + Tongue::kActionState,
                                                       std::string("Play ") + Tongue::kEmptyState,
                                                       std::string("Play ") + Tongue::kIdleState}));
}

TEST(MouthSwabPartsTest, TheUvulaIdlesEveryFiveToTenSecondsAndPaysTheSwabNoHeed) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  MouthSwabMiniGameHandler& handler = *Handler(session);
  // Its loop starts in the frame the mouth comes into view.
  ASSERT_TRUE(session.RunUntil([&handler] { return handler.mouth->activeSelf(); }, kStepSeconds));
  Uvula& uvula = MouthPartNamed<Uvula>(session, "Uvula");
  engine::Animator& animator = *uvula.animator;
  MouthSwabController& swab = Swab(session);

  // The first entry is the start of the loop, not an idle, so the first wait is measured like the
  // later ones.
  std::vector<std::int64_t> idles{session.Frame()};
  // Skips calls made before watching began, so only new ones are recorded.
  std::size_t seen = animator.calls().size();
  bool onUvula = false;
  // Four of the longest waits guarantee at least four idles: if each wait took 10 s, they would
  // fall at 10, 20, 30 and 40 s.
  const int watched = FramesFor(4.0 * kIdleWaitMaxSeconds, session.dt);
  for (int i = 0; i < watched; ++i) {
    session.Step();
    // The swab is placed on the uvula once, as soon as input is enabled, while the watch goes on.
    // A reaction to it would appear as a call other than the idle and fail below.
    if (!onUvula && swab.IsInputEnabled) {
      swab.transform().SetPosition(FrontOf(uvula));
      onUvula = true;
    }
    for (; seen < animator.calls().size(); ++seen) {
      EXPECT_EQ(animator.calls()[seen], std::string("Play ") + Uvula::kIdleState);
      idles.push_back(session.Frame());
    }
  }
  // Without this the test could pass with the swab never having touched the uvula.
  ASSERT_TRUE(onUvula);
  // Four idles plus the starting entry make five.
  ASSERT_GE(idles.size(), 5u) << "four idles at the least";
  for (std::size_t i = 1; i < idles.size(); ++i) {
    // Gaps are counted in frames, and both limits are converted with the session's own frame time,
    // so the bounds hold at whatever step it uses.
    const std::int64_t gap = idles[i] - idles[i - 1];
    EXPECT_GE(gap, FramesFor(kIdleWaitMinSeconds, session.dt)) << "before idle " << i;
    EXPECT_LE(gap, FramesFor(kIdleWaitMaxSeconds, session.dt)) << "before idle " << i;
  }
}

}  // namespace mouth_swab_parts_test
}  // namespace Corvane::MiniGames::MouthSwab
