// The target's ring under the beam: it fills while the beam rests on the target, stops within a
// frame of the beam leaving, drains at a quarter of the fill speed and resumes from what is
// left; full, it reports the hit once, leaves the picture revealed and removes itself.
#include <gtest/gtest.h>

#include "engine/scene/Ref.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "tests/minigames/KillersImage/EyeTestScene.h"

namespace Corvane::MiniGames::KillersImage {
namespace eye_target_progress_test {

using engine::testing::FramesFor;
using Testing::EyeScene;

constexpr float kFill = 2.0f;
constexpr float kEps = 1e-3f;
constexpr glm::vec3 kOnTarget{0.0f, 0.0f, -1.0f};
constexpr glm::vec3 kAway{0.0f, 1.0f, 0.0f};
const float kDt = static_cast<float>(engine::kDefaultDelta);

struct Stage {
  EyeScene eye;
  LaserTarget& target = eye.Target({-0.5f, -0.5f, -0.7f}, {0.5f, 0.5f, -0.5f}, kFill);
  engine::Ref<EyeTargetProgress> ring{*target.progress};
  KillersImage& picture = *engine::Object::FindFirstObjectByType<KillersImage>(engine::FindObjectsInactive::Include);

  void Hold(float seconds) {
    eye.laser->SetFirstRay(kOnTarget);
    eye.Step(FramesFor(seconds));
  }
  void Leave(float seconds) {
    eye.laser->SetFirstRay(kAway);
    eye.Step(FramesFor(seconds));
  }
};

TEST(EyeTargetProgressTest, TwoSecondsOnTheTargetFillTheRingWhichReportsTheHitOnceAndGoes) {
  ASSERT_EQ(EyeTargetProgress::kDrainSpeed, 0.25f);
  Stage stage;
  engine::testing::EventWatcher<> hit(stage.target.OnHit);
  stage.Hold(kFill - 0.1f);
  EXPECT_FALSE(hit.Raised());
  EXPECT_NEAR(stage.picture.Reveal(), (kFill - 0.1f) / kFill, kEps) << "the picture follows the fill";
  // The frame after the fill reaches its time completes the ring.
  stage.eye.laser->SetFirstRay(kOnTarget);
  int frames = 0;
  while (!hit.Raised() && frames < FramesFor(1.0)) {
    stage.eye.Step();
    ++frames;
  }
  EXPECT_GE(frames, FramesFor(0.1) + 1);
  EXPECT_LE(frames, FramesFor(0.1) + 2);
  EXPECT_TRUE(stage.target.RevealedOnce());
  EXPECT_FLOAT_EQ(stage.picture.Reveal(), 1.0f);
  stage.Hold(1.0f);
  EXPECT_TRUE(hit.RaisedOnce()) << "however long the beam stays";
  EXPECT_FALSE(stage.ring) << "the ring's object is removed";
  EXPECT_FLOAT_EQ(stage.picture.Reveal(), 1.0f) << "and the picture stays revealed";
}

TEST(EyeTargetProgressTest, OffTheTargetTheRingStopsWithinAFrameDrainsAtAQuarterAndResumesFromWhatIsLeft) {
  Stage stage;
  stage.Hold(1.5f);
  const float held = stage.ring->Time();
  EXPECT_NEAR(held, 1.5f, kEps);
  // The frame the beam leaves may still fill (which of the two updates runs first decides);
  // the next one drains.
  stage.eye.laser->SetFirstRay(kAway);
  stage.eye.Step();
  const float afterLeaving = stage.ring->Time();
  EXPECT_LE(afterLeaving, held + kDt + 1e-5f);
  stage.eye.Step();
  EXPECT_FALSE(stage.ring->InProgress());
  EXPECT_NEAR(stage.ring->Time(), afterLeaving - EyeTargetProgress::kDrainSpeed * kDt, 1e-5f);
  stage.Leave(2.0f);
  // Two seconds off take half a second of fill.
  const float left = stage.ring->Time();
  EXPECT_NEAR(left, 1.0f, 0.02f);
  EXPECT_NEAR(stage.picture.Reveal(), left / kFill, kEps) << "the picture follows the drain";
  stage.eye.laser->SetFirstRay(kOnTarget);
  stage.eye.Step();
  EXPECT_NEAR(stage.ring->Time(), left + kDt, kEps);
  stage.Hold(kFill - 1.0f - 0.2f);
  EXPECT_FALSE(stage.target.RevealedOnce());
  stage.Hold(0.4f);
  EXPECT_TRUE(stage.target.RevealedOnce());
}

}  // namespace eye_target_progress_test
}  // namespace Corvane::MiniGames::KillersImage
