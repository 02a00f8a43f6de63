// A clue's line-of-sight scan and its collect flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/testing/EventWatcher.h"
#include "minigames/FindClues/Clue.h"
#include "tests/minigames/FindClues/FindCluesTestScene.h"

namespace Corvane::MiniGames::FindClues {
namespace {

using Testing::kDt;

// A clue at the origin with two sample points, A left and B right of its centre, and one thin
// blocker on each point's line of sight, halfway to the camera.
class ClueTest : public ::testing::Test {
 protected:
  // The scene builder is local to the constructor, but the objects it makes are used through the
  // raw pointers for the whole test. Blockers and collider are then switched on and off instead of
  // being rebuilt.
  ClueTest() {
    engine::testing::SceneBuilder scene;
    stage.Build(scene);
    auto object = scene.Object("Clue");
    sphere = &object.Add<engine::SphereCollider>();
    // Both sample points lie 0.2 from the centre, inside this radius, so an open line towards
    // either one meets the clue's own collider.
    sphere->radius = 0.5f;
    clue = &object.Add<Clue>();
    auto sparkleObject = object.Child("Sparkle");
    sparkle = &sparkleObject.Add<engine::ParticleSystem>();
    // Kept from starting by itself, so that isPlaying and playCount reflect what the scan did.
    sparkle->playOnAwake = false;
    clue->indicatorParticle = sparkle;
    auto a = object.Child("A");
    a.transform().SetLocalPosition({-0.2f, 0.0f, 0.0f});
    auto b = object.Child("B");
    b.transform().SetLocalPosition({0.2f, 0.0f, 0.0f});
    pointA = &a.transform();
    pointB = &b.transform();
    // The order counts: the scan tries A before B and stops at the first point that reaches the
    // clue.
    clue->points = {engine::Ref<engine::Transform>(pointA), engine::Ref<engine::Transform>(pointB)};
    // Halfway along, the two lines are 0.2 apart: each blocker covers one of them only.
    blockA = &Testing::Blocker(scene, "BlockA", {-0.1f, 0.0f, -5.0f}, {0.1f, 1.0f, 0.1f});
    blockB = &Testing::Blocker(scene, "BlockB", {0.1f, 0.0f, -5.0f}, {0.1f, 1.0f, 0.1f});
    scene.Wake();
    Set(false, false, true);
  }

  // Chooses what the lines of sight can meet. With the clue's collider off, an unblocked line hits
  // nothing at all, which the scan treats differently from a blocked one.
  void Set(bool blockedA, bool blockedB, bool clueCollider) {
    blockA->SetEnabled(blockedA);
    blockB->SetEnabled(blockedB);
    sphere->SetEnabled(clueCollider);
  }

  // Joins the names of the points remembered as hidden, in their stored order, so "AB" means both.
  // An empty reference becomes "?" and shows up as a mismatch instead of being dereferenced.
  std::string Hidden() const {
    std::string names;
    for (const auto& p : clue->tmpPoints) names += p ? p->gameObject().name() : std::string("?");
    return names;
  }

  engine::Engine engine;
  Testing::Stage stage;
  Clue* clue = nullptr;
  engine::SphereCollider* sphere = nullptr;
  engine::ParticleSystem* sparkle = nullptr;
  engine::Transform* pointA = nullptr;
  engine::Transform* pointB = nullptr;
  engine::BoxCollider* blockA = nullptr;
  engine::BoxCollider* blockB = nullptr;
};

// One scan's setup and its expected outcome. The steps run on the same clue in order, because the
// hidden set left by one scan is where the next begins.
struct ScanStep {
  bool blockA, blockB, clueCollider;
  const char* hidden;  // the points known hidden after the scan
  bool visible;
};

TEST_F(ClueTest, TheScanRemembersBlockedPointsAndStopsAtTheFirstPointThatReachesTheClue) {
  const std::vector<ScanStep> steps = {
      {false, false, true, "", true},
      // A reaches the clue first, so B's new blocker goes unnoticed.
      {false, true, true, "", true},
      {true, true, true, "AB", false},
      // Nothing at all on the lines: the hidden set stays as it was.
      {false, false, false, "AB", false},
      {true, false, false, "AB", false},
      // B reaches the clue again.
      {true, false, true, "A", true},
      {false, false, true, "", true},
  };
  int n = 0;
  for (const auto& step : steps) {
    Set(step.blockA, step.blockB, step.clueCollider);
    // Called directly with no frames in between, so each step is exactly one scan. In the sixth
    // step A is blocked and B reaches the clue, so B leaves the set "AB" and A remains; in the
    // last one A is open again and the set empties.
    clue->CheckIsVisible();
    EXPECT_EQ(Hidden(), step.hidden) << "step " << n;
    EXPECT_EQ(clue->IsVisible(), step.visible) << "step " << n;
    EXPECT_EQ(sparkle->isPlaying(), step.visible) << "step " << n;
    ++n;
  }
}

// The loop stops at a frame count with remainder 1, two more frames bring it to 3, and the single
// step after that reaches the multiple of four on which the scan runs.
TEST_F(ClueTest, TheSparkleFollowsTheScanOnEveryFourthFrameOnly) {
  while (engine::Time::frameCount() % Clue::kScanEveryFrames != 1) engine.Step(kDt);
  // Frames 1, 2 and 3 past a multiple of four: no scan.
  engine.RunFrames(Clue::kScanEveryFrames - 2, kDt);
  EXPECT_FALSE(clue->IsVisible());
  EXPECT_EQ(sparkle->playCount(), 0);
  engine.Step(kDt);
  EXPECT_EQ(engine::Time::frameCount() % Clue::kScanEveryFrames, 0);
  EXPECT_TRUE(clue->IsVisible());
  EXPECT_EQ(sparkle->playCount(), 1);
  // Still visible: Show runs only on a change.
  engine.RunFrames(Clue::kScanEveryFrames * 3, kDt);
  // Twelve frames hold three more scans, yet the sparkle was not started again.
  EXPECT_EQ(sparkle->playCount(), 1);
}

TEST_F(ClueTest, AHiddenClueIgnoresATapAndAVisibleOneIsCollectedOnceArrivingAfterItsDelay) {
  engine::testing::EventWatcher<Clue&> founded(clue->OnFounded);
  Set(true, true, true);
  clue->CheckIsVisible();
  ASSERT_FALSE(clue->IsVisible());
  // An empty hit is enough, both for this refused tap and for the accepted one below: what changes
  // between them is the clue's visibility.
  clue->OnSelect(engine::RaycastHit{});
  EXPECT_FALSE(clue->isSelected);
  EXPECT_TRUE(engine::Haptics::Pulses().empty());

  Set(false, false, true);
  clue->CheckIsVisible();
  ASSERT_TRUE(clue->IsVisible());
  // Taken before the tap, because the arrival is expected a fixed number of frames after it.
  const std::int64_t tapFrame = engine::Time::frameCount();
  clue->OnSelect(engine::RaycastHit{});
  clue->OnSelect(engine::RaycastHit{});
  EXPECT_TRUE(clue->isSelected);
  ASSERT_EQ(engine::Haptics::Pulses().size(), 1u) << "the second tap does nothing";
  EXPECT_EQ(engine::Haptics::Pulses()[0].preset, engine::HapticPreset::Success);
  EXPECT_FALSE(sparkle->isPlaying());
  EXPECT_EQ(clue->transform().parent(), nullptr);

  // Four frames beyond the delay leave room to notice a second arrival, while the exact frame is
  // checked separately.
  engine.RunFrames(Testing::FramesFor(Clue::kFoundedDelay) + 4, kDt);
  ASSERT_TRUE(founded.RaisedOnce()) << founded.Dump();
  EXPECT_EQ(founded.FrameAt(0), tapFrame + Testing::FramesFor(Clue::kFoundedDelay));
  // Compares addresses, so the event must hand over this very clue.
  EXPECT_EQ(std::get<0>(founded.ArgsAt(0)), clue);
}

TEST_F(ClueTest, AWallHolderShowsTheHangerAndAMissingPoseResetsTheClue) {
  engine::testing::SceneBuilder scene;
  auto hanger = scene.Object("Hanger");
  scene.Wake();
  clue->hanger = engine::Ref<engine::GameObject>(hanger.object());
  // Moved and scaled away from the defaults first, so that the reset below can be seen.
  clue->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  clue->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
  // A null pose puts the clue back at its parent's origin at unit scale.
  clue->PrepareClue(ClueHolderType::Wall, nullptr);
  EXPECT_TRUE(hanger.object().activeSelf());
  EXPECT_EQ(clue->transform().localPosition(), glm::vec3(0.0f));
  EXPECT_EQ(clue->transform().localScale(), glm::vec3(1.0f));

  const ClueHolderPositionData pose{ClueType::Pistol, {0.5f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f}, {0.5f, 0.5f, 0.5f}};
  // The hanger is still showing from the wall call, so this also proves that another holder type
  // hides it again.
  clue->PrepareClue(ClueHolderType::Default, &pose);
  EXPECT_FALSE(hanger.object().activeSelf());
  EXPECT_EQ(clue->transform().localPosition(), pose.localPosition);
  EXPECT_EQ(clue->transform().localScale(), pose.localScale);
  EXPECT_NEAR(clue->transform().localEulerAngles().y, 90.0f, 1e-3f);
}

}  // namespace
}  // namespace Corvane::MiniGames::FindClues
