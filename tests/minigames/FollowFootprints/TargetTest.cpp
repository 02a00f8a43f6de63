// A hidden object and its ring: 0.75 s in the fan fill the ring, a ring left drains four times as
// fast and resumes from what is left, the brightness follows the fill, and a full ring finds the
// object once: it lights up, rises (or rises and flies to its collection point) and is removed
// 1.5 s later. While the detective walks it shows by its distance.
#include "minigames/FollowFootprints/Target.h"

#include <gtest/gtest.h>

#include "engine/haptics/Haptics.h"
#include "engine/testing/EventWatcher.h"
#include "tests/minigames/FollowFootprints/FootprintsTestScene.h"

namespace Corvane::MiniGames::FollowFootprints {
namespace target_test {

using namespace Testing;

const int kFillFrames = FramesFor(DetectionProgress::kCompletionTime);

struct Stage {
  engine::Engine engine;
  Walker* walker = nullptr;
  Target* target = nullptr;
  explicit Stage(glm::vec3 at = {0.0f, 0.0f, 2.0f}) {
    engine::testing::SceneBuilder scene;
    walker = &Detective(scene);
    // Behind the detective: only the test starts and stops its ring.
    target = &Hidden(scene, *walker, "Clue", at);
  }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  DetectionProgress& Ring() const { return *target->progress; }
  float Brightness() const { return target->targetRenderer->material()->GetFloat(Target::kBrightness); }
  float Fill() const { return Ring().ring->material()->GetFloat(DetectionProgress::kProgressProperty); }
};

constexpr glm::vec3 kBehind{0.0f, 0.0f, -2.0f};

TEST(TargetTest, ThreeQuartersOfASecondFillTheRingAndTheObjectIsFoundTheFrameAfter) {
  Stage stage(kBehind);
  engine::testing::EventWatcher<Target&> found(stage.target->OnDetection);
  const float highlight = stage.target->highlight;
  stage.target->StartDetection();
  stage.Step(kFillFrames - 1);
  EXPECT_LT(stage.Fill(), 1.0f);
  EXPECT_FLOAT_EQ(stage.Brightness(), 1.0f + stage.Fill() * (highlight - 1.0f)) << "the brightness follows the ring";
  stage.Step();
  EXPECT_FLOAT_EQ(stage.Fill(), 1.0f);
  EXPECT_FLOAT_EQ(stage.Brightness(), highlight);
  EXPECT_FALSE(found.Raised());
  stage.Step();
  ASSERT_TRUE(found.RaisedOnce());
  EXPECT_FLOAT_EQ(stage.Brightness(), highlight) << "lit as found";
  EXPECT_EQ(engine::Haptics::Pulses().back().preset, engine::HapticPreset::HeavyImpact);
  // A full ring drains without dimming the object, then goes.
  stage.Step(FramesFor(DetectionProgress::kCompletionTime / DetectionProgress::kDrainSpeed) + 1);
  EXPECT_FLOAT_EQ(stage.Brightness(), highlight);
  EXPECT_FALSE(stage.target->progress) << "the ring removed itself";
  EXPECT_TRUE(found.RaisedOnce());
}

TEST(TargetTest, ALeftRingDrainsFourTimesAsFastAndResumesFromWhatIsLeft) {
  Stage stage(kBehind);
  const int half = kFillFrames / 2;
  stage.target->StartDetection();
  stage.Step(half);
  const float filled = stage.Ring().Time();
  EXPECT_NEAR(filled, static_cast<float>(half * kDt), 1e-5f);
  stage.target->StopDetection();
  EXPECT_FALSE(stage.Ring().InProgress()) << "stopped at once";
  const int drained = half / 2 / static_cast<int>(DetectionProgress::kDrainSpeed);
  stage.Step(drained);
  const float left = stage.Ring().Time();
  EXPECT_NEAR(left, filled - static_cast<float>(drained * DetectionProgress::kDrainSpeed * kDt), 1e-5f);
  // Back in the fan: on from what is left.
  stage.target->StartDetection();
  const int rest = FramesFor((DetectionProgress::kCompletionTime - left));
  engine::testing::EventWatcher<> complete(stage.Ring().OnProgressComplete);
  stage.Step(rest);
  EXPECT_FALSE(complete.Raised());
  stage.Step(2);
  EXPECT_TRUE(complete.RaisedOnce());
  // A ring left alone drains to nothing.
  Stage idle(kBehind);
  idle.target->StartDetection();
  idle.Step(half);
  idle.target->StopDetection();
  idle.Step(FramesFor(filled / DetectionProgress::kDrainSpeed) + 1);
  EXPECT_EQ(idle.Ring().Time(), 0.0f);
  EXPECT_FLOAT_EQ(idle.Brightness(), 1.0f);
}

TEST(TargetTest, AFoundObjectRisesToItsHeightAndSizeAndIsRemovedOnePointFiveSecondsLater) {
  Stage kept(kBehind);
  kept.target->destroyOnDetection = false;
  kept.target->GetDetected();
  kept.Step(FramesFor(Target::kRiseSeconds));
  EXPECT_EQ(kept.target->transform().position().y, Target::kElevatedHeight);
  EXPECT_EQ(kept.target->transform().localScale(), glm::vec3(Target::kElevatedScale));

  Stage stage(kBehind);
  const engine::Ref<engine::GameObject> object(stage.target->gameObject());
  {
    engine::testing::EventWatcher<Target&> found(stage.target->OnDetection);
    stage.target->GetDetected();
    stage.target->GetDetected();
    EXPECT_TRUE(found.RaisedOnce());
  }
  stage.Step(FramesFor(Target::kPostHighlightDelay) - 1);
  ASSERT_TRUE(object);
  stage.Step();
  EXPECT_FALSE(object) << "removed";
}

TEST(TargetTest, WithACollectionPointItRisesThenFliesThereAndShrinksToNothing) {
  Stage stage(kBehind);
  auto& point = engine::GameObject::Create("Collected");
  point.transform().SetPosition({2.0f, 5.0f, 1.0f});
  stage.target->collectionTarget = engine::Ref<engine::Transform>(point.transform());
  stage.target->destroyOnDetection = false;
  stage.target->GetDetected();
  stage.Step(FramesFor(Target::kRiseBeforeCollectSeconds));
  // Risen, a few microseconds into the flight.
  EXPECT_NEAR(stage.target->transform().position().y, Target::kElevatedHeight, 1e-3f);
  EXPECT_NEAR(stage.target->transform().localScale().x, Target::kElevatedScale, 1e-3f);
  stage.Step(FramesFor(Target::kCollectSeconds) + 1);
  EXPECT_EQ(stage.target->transform().position(), point.transform().position());
  EXPECT_EQ(stage.target->transform().localScale(), glm::vec3(0.0f));
  stage.Step(FramesFor(Target::kPostHighlightDelay));
  EXPECT_TRUE(stage.target) << "kept when it is not to be destroyed";
}

TEST(TargetTest, WhileTheDetectiveWalksItShowsByItsDistanceAndStandingStillFreezesIt) {
  struct Case {
    float distance;
    float alpha;
  };
  // Cut-off 2 m: 4 - d² clamped to 0..1, nothing beyond 2 m.
  for (const Case& c : {Case{1.0f, 1.0f}, Case{1.8f, 4.0f - 1.8f * 1.8f}, Case{2.1f, 0.0f}}) {
    Stage stage(kBehind * (c.distance / 2.0f));
    engine::Material* look = stage.target->targetRenderer->material();
    stage.Step();
    EXPECT_EQ(look->GetColor(Target::kAlbedoColor).a, 0.0f) << "invisible from the start";
    stage.Step(10);
    EXPECT_EQ(look->GetColor(Target::kAlbedoColor).a, 0.0f) << "standing still";
    stage.walker->walkSpeedMultiplier = 0.0f;
    stage.walker->Move({1.0f, 0.0f});
    stage.Step();
    ASSERT_GT(stage.walker->WalkSpeed(), 0.0f);
    EXPECT_NEAR(look->GetColor(Target::kAlbedoColor).a, c.alpha, 1e-5f) << c.distance;
  }
}

}  // namespace target_test
}  // namespace Corvane::MiniGames::FollowFootprints
