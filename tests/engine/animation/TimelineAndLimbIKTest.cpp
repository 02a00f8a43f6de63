// The timeline director (keyed tracks evaluated at a time it advances or that is set by hand) and
// the limb IK: the two-bone solve, and the full-body rig solving its effectors each frame.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/animation/LimbIK.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"

namespace engine {
namespace {

// Borrowed pointers to scene objects. Tests declare their Engine before calling MakeTimeline and
// use the pointers only while that engine lives.
struct Keyed {
  PlayableDirector* director = nullptr;
  Transform* target = nullptr;
};

// A 4 s timeline moving "Mover" from x 0 to x 2 between 1 s and 3 s, turning it 90° about y.
Keyed MakeTimeline() {
  GameObject& mover = GameObject::Create("Mover");
  GameObject& object = GameObject::Create("Director");
  auto& director = object.AddComponent<PlayableDirector>();
  director.duration = 4.0;
  // Each key holds a time, a position and Euler angles in degrees. The keys sit at 1 s and 3 s
  // inside a 4 s timeline, which leaves a stretch on either side where the nearest end key must
  // hold.
  director.tracks.push_back({Ref<Transform>(mover.transform()),
                             {{1.0, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}}, {3.0, {2.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}}}});
  return {&director, &mover.transform()};
}

struct PoseCase {
  double time;
  float x;
  float yaw;
};
std::ostream& operator<<(std::ostream& os, const PoseCase& c) { return os << "t=" << c.time; }

class DirectorPose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(DirectorPose, EvaluatingPosesTheTargetBetweenItsKeysAndHoldsTheEndKeysOutside) {
  Engine engine;
  const Keyed keyed = MakeTimeline();
  // No frame is stepped in this test, so the pose can only come from the explicit Evaluate after
  // SetTime.
  keyed.director->timeUpdateMode = DirectorUpdateMode::Manual;
  keyed.director->SetTime(GetParam().time);
  keyed.director->Evaluate();
  EXPECT_NEAR(keyed.target->localPosition().x, GetParam().x, 1e-5f);
  EXPECT_NEAR(keyed.target->localEulerAngles().y, GetParam().yaw, 1e-3f);
}

// At 2.5 s the mover is (2.5 - 1) / (3 - 1) = 0.75 of the way: x is 0.75 * 2 = 1.5 and yaw 0.75 *
// 90 = 67.5. 3.5 s lies after the last key but within the duration, and 9 s lies beyond both; each
// gives the last key's pose.
INSTANTIATE_TEST_SUITE_P(Times, DirectorPose,
                         ::testing::Values(PoseCase{0.0, 0.0f, 0.0f}, PoseCase{1.0, 0.0f, 0.0f}, PoseCase{2.0, 1.0f, 45.0f},
                                           PoseCase{2.5, 1.5f, 67.5f}, PoseCase{3.5, 2.0f, 90.0f},
                                           PoseCase{9.0, 2.0f, 90.0f}));

TEST(PlayableDirector, PlayingInGameTimeRunsToTheEndOnceWhileManualTimeOnlyMovesByHand) {
  Engine engine;
  const Keyed keyed = MakeTimeline();
  PlayableDirector& director = *keyed.director;
  // Watches from before the first Play, so the count checked at the end covers the whole run,
  // including the pause.
  testing::EventWatcher<> stopped(director.stopped);

  director.timeUpdateMode = DirectorUpdateMode::Manual;
  director.Play();
  engine.RunFrames(30, kDefaultDelta);
  EXPECT_EQ(director.time(), 0.0) << "manual time does not advance";

  // The mode changes while the director is playing, without another Play. The manual frames added
  // no time, so two seconds of frames lead to 2.0 s, halfway between the keys, where x is 1.
  director.timeUpdateMode = DirectorUpdateMode::GameTime;
  engine.RunFrames(testing::FramesFor(2.0, kDefaultDelta), kDefaultDelta);
  EXPECT_NEAR(director.time(), 2.0, 1e-4);
  EXPECT_NEAR(keyed.target->localPosition().x, 1.0f, 1e-4f);
  director.Pause();
  engine.RunFrames(10, kDefaultDelta);
  EXPECT_NEAR(director.time(), 2.0, 1e-4) << "paused";
  director.Play();
  // Two of the four seconds are left. The ten extra frames overshoot the end, so the time has to
  // stop at exactly 4.0 and the stopped event must fire once rather than in every further frame.
  engine.RunFrames(testing::FramesFor(2.0, kDefaultDelta) + 10, kDefaultDelta);
  EXPECT_EQ(director.time(), 4.0);
  EXPECT_EQ(director.state(), PlayState::Stopped);
  ASSERT_EQ(stopped.Count(), 1u);

  // Stop rewinds the time but leaves the target where it was: the pose for time 0 would have x 0,
  // yet x is still 2. A caller that wants the start pose has to evaluate again.
  director.Stop();
  EXPECT_EQ(director.time(), 0.0);
  EXPECT_NEAR(keyed.target->localPosition().x, 2.0f, 1e-5f) << "stopping does not evaluate";
  // A negative time is clamped to the start of the timeline.
  director.SetTime(-3.0);
  EXPECT_EQ(director.time(), 0.0);
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Two 1 m bones reach at most 2 m from the root. "close" is about 0.58 m away and can be reached
// by folding the arm, while "far away" is about 11.2 m off and cannot.
struct LimbCase {
  std::string name;
  glm::vec3 target;
  bool reachable;
};
std::ostream& operator<<(std::ostream& os, const LimbCase& c) { return os << c.name; }

class TwoBone : public ::testing::TestWithParam<LimbCase> {};

// An arm of two 1 m bones from the origin, hanging down, bent toward +z by the pole.
TEST_P(TwoBone, TheEndReachesAReachableTargetAndStretchesTowardOneOutOfReachKeepingItsBones) {
  const glm::vec3 root{0.0f}, mid{0.0f, -1.0f, 0.0f}, end{0.0f, -2.0f, 0.0f}, pole{0.0f, 0.0f, 5.0f};
  const LimbCase& c = GetParam();
  const TwoBoneSolution s = SolveTwoBone(root, mid, end, c.target, pole);
  // Stops the test here on a NaN or an infinity, as the lengths and directions below would mean
  // nothing.
  ASSERT_TRUE(Finite(s.mid) && Finite(s.end));
  EXPECT_EQ(s.reached, c.reachable);
  // Both bones keep their length whether or not the target was reached; the solve may turn them
  // but not stretch them.
  EXPECT_NEAR(glm::length(s.mid - root), 1.0f, 1e-5f);
  EXPECT_NEAR(glm::length(s.end - s.mid), 1.0f, 1e-5f);
  if (c.reachable) {
    EXPECT_NEAR(glm::length(s.end - c.target), 0.0f, 1e-5f);
    // At full reach the arm is straight and the elbow lies on the line to the target, so it has no
    // side to check. The 2 m target falls outside this bound.
    if (glm::length(c.target) < 1.999f) {
      EXPECT_GT(s.mid.z, 0.0f) << "the elbow bends toward the pole";
    }
  } else {
    // Straight at full reach, on the line toward the target.
    EXPECT_NEAR(glm::length(s.end), 2.0f, 1e-5f);
    // The root is the origin, so the end position is also the direction of the arm. A dot product
    // of 1 between unit vectors means that both point the same way.
    EXPECT_NEAR(glm::dot(glm::normalize(s.end), glm::normalize(c.target)), 1.0f, 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, TwoBone,
                         ::testing::Values(LimbCase{"forward", {1.0f, -1.0f, 0.0f}, true},
                                           LimbCase{"close", {0.0f, -0.5f, 0.3f}, true},
                                           LimbCase{"at full reach", {0.0f, 0.0f, 2.0f}, true},
                                           LimbCase{"far away", {10.0f, 4.0f, -3.0f}, false},
                                           LimbCase{"straight above", {0.0f, 7.0f, 0.0f}, false}),
                         [](const ::testing::TestParamInfo<LimbCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "at full reach" becomes "at_full_reach". The parameter is
                           // const, hence the copy.
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

TEST(TwoBone, ATargetOnTheRootOrAPoleOnTheLineGivesNoNaN) {
  const glm::vec3 root{0.0f}, mid{0.0f, -1.0f, 0.0f}, end{0.0f, -2.0f, 0.0f};
  // With the target on the root there is no direction to aim along, so the solver hands back the
  // joints it was given, compared here exactly.
  const TwoBoneSolution onRoot = SolveTwoBone(root, mid, end, root, {0.0f, 0.0f, 1.0f});
  EXPECT_EQ(onRoot.mid, mid);
  EXPECT_EQ(onRoot.end, end);
  // A pole on the root–target line: the middle joint keeps its side.
  const TwoBoneSolution straight = SolveTwoBone(root, mid, end, {1.5f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f});
  // This pole gives no sideways direction to bend in, yet the target is 1.5 m away and within
  // reach, so the end must still arrive there.
  ASSERT_TRUE(Finite(straight.mid) && Finite(straight.end));
  EXPECT_NEAR(glm::length(straight.end - glm::vec3(1.5f, 0.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST(FullBodyIK, EachFrameALimbEffectorPullsItsHandToTheTargetByItsWeightWhileEnabled) {
  Engine engine;
  GameObject& body = GameObject::Create("Body");
  GameObject& shoulder = GameObject::CreateChild("Shoulder", body);
  GameObject& elbow = GameObject::CreateChild("Elbow", shoulder);
  elbow.transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
  GameObject& hand = GameObject::CreateChild("Hand", elbow);
  hand.transform().SetLocalPosition({0.0f, -0.3f, 0.0f});
  GameObject& target = GameObject::Create("Target");
  // The target is sqrt(0.3² + 0.3² + 0.1²), about 0.44 m, from the shoulder. That is inside the
  // arm's 0.6 m reach, so at weight 1 the hand can land on it.
  target.transform().SetPosition({0.3f, -0.3f, 0.1f});
  GameObject& chest = GameObject::CreateChild("Chest", body);
  GameObject& chestTarget = GameObject::Create("ChestTarget");
  chestTarget.transform().SetPosition({0.0f, 0.2f, 0.0f});
  auto& rig = body.AddComponent<FullBodyIK>();
  // The arm's effector names only the hand and its target. The shoulder and elbow are not passed
  // in; they are linked to the hand by parenting alone.
  rig.effectors = {{EffectorKind::RightHand, Ref<Transform>(hand.transform()), Ref<Transform>(target.transform()), {}, 1.0f},
                   {EffectorKind::Body, Ref<Transform>(chest.transform()), Ref<Transform>(chestTarget.transform()), {}, 0.5f}};
  // A frame with the rig disabled must not solve. The hand stays at its rest position, two 0.3 m
  // offsets below the shoulder.
  rig.SetEnabled(false);
  engine.Step(kDefaultDelta);
  EXPECT_EQ(rig.solves(), 0);
  EXPECT_EQ(hand.transform().position(), glm::vec3(0.0f, -0.6f, 0.0f));

  rig.SetEnabled(true);
  engine.Step(kDefaultDelta);
  // One solve covers the whole frame: the count rises by one although the rig has two effectors.
  EXPECT_EQ(rig.solves(), 1);
  EXPECT_NEAR(glm::length(hand.transform().position() - target.transform().position()), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(elbow.transform().position() - shoulder.transform().position()), 0.3f, 1e-5f);
  // The chest starts at y 0 with its target at 0.2, so a weight of 0.5 takes it to 0.1.
  EXPECT_NEAR(chest.transform().position().y, 0.1f, 1e-6f) << "a single bone moves by its weight";
  EXPECT_NE(rig.GetEffector(EffectorKind::RightHand), nullptr);
  // An effector kind that is not in the rig's list gives null, so callers must check before using
  // the result.
  EXPECT_EQ(rig.GetEffector(EffectorKind::LeftFoot), nullptr);
  EXPECT_STREQ(EffectorName(EffectorKind::RightHand), "RightHand");
}

}  // namespace
}  // namespace engine
