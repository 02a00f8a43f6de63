// A mark's ring and the mark it reveals: 0.75 s of light fill the ring, it drains four times as
// fast and resumes from what is left, the mark's multiplier follows the fill, and a full ring
// reveals the mark once, drains without touching it and goes away.
#include "minigames/CauseOfDeath/HintProgress.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/EventWatcher.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"
#include "tests/minigames/CauseOfDeath/MorgueTestScene.h"

namespace Corvane::MiniGames::CauseOfDeath {
namespace hint_progress_test {

using namespace Testing;

const int kFillFrames = FramesFor(HintProgress::kCompletionTime);
const int kDrainFrames = FramesFor(HintProgress::kCompletionTime / HintProgress::kDrainSpeed);

struct MarkStage {
  engine::Engine engine;
  BlackLightHint* mark = nullptr;
  MarkStage() {
    engine::testing::SceneBuilder scene;
    mark = &Mark(scene, "Bruise", 0.0f, 0.0f, 0.5f);
  }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  HintProgress* Ring() const { return mark->hintProgress.Get(); }
};

TEST(HintProgressTest, AHiddenMarkShowsItsImageAtAThirdAndNothingOfItsOverride) {
  MarkStage stage;
  engine::Material* material = stage.mark->meshRenderer->material();
  EXPECT_EQ(material->GetTexture(BlackLightHint::kBaseMap).name, "BruiseImage");
  EXPECT_FLOAT_EQ(Float(*stage.mark, BlackLightHint::kRevealOverride), 0.0f);
  EXPECT_FLOAT_EQ(Float(*stage.mark, BlackLightHint::kRevealMultiplier), BlackLightHint::kHiddenMultiplier);
  EXPECT_FLOAT_EQ(RingFill(*stage.mark), 0.0f);
  // The mark's own material: the template's shared one is left alone.
  EXPECT_NE(stage.mark->meshRenderer->sharedMaterial().get(), nullptr);
}

TEST(HintProgressTest, LightFillsTheRingInThreeQuartersOfASecondAndTheMarkIsRevealedTheFrameAfter) {
  MarkStage stage;
  engine::testing::EventWatcher<BlackLightHint&> detected(stage.mark->OnDetection);
  stage.mark->StartProgress();
  const std::int64_t from = engine::Time::frameCount();
  stage.Step(kFillFrames - 1);
  EXPECT_LT(RingFill(*stage.mark), 1.0f);
  stage.Step();
  EXPECT_FLOAT_EQ(RingFill(*stage.mark), 1.0f);
  EXPECT_FLOAT_EQ(Float(*stage.mark, BlackLightHint::kRevealMultiplier), 1.0f);
  EXPECT_FALSE(detected.Raised());
  stage.Step();
  ASSERT_TRUE(detected.RaisedOnce());
  EXPECT_EQ(detected.Raises()[0].frame, from + kFillFrames + 1);
  EXPECT_TRUE(stage.Ring()->Completed());
  EXPECT_TRUE(stage.mark->Detected());
  EXPECT_TRUE(stage.mark->cam->enabled()) << "the view goes to the mark";
  // The override rises to 1 over half a second.
  stage.Step(FramesFor(BlackLightHint::kRevealSeconds));
  EXPECT_FLOAT_EQ(Float(*stage.mark, BlackLightHint::kRevealOverride), 1.0f);
}

TEST(HintProgressTest, UnlitTheRingDrainsFourTimesAsFastAndTheMultiplierFollowsItDownAndBackUp) {
  MarkStage stage;
  stage.mark->StartProgress();
  stage.Step(kFillFrames / 3);  // a third of a ring: 15 frames
  const float partial = stage.Ring()->Time();
  EXPECT_NEAR(partial, kFillFrames / 3 * kDt, 1e-5);
  stage.mark->StopProgress();
  stage.Step();
  const float drained = partial - HintProgress::kDrainSpeed * static_cast<float>(kDt);
  EXPECT_NEAR(stage.Ring()->Time(), drained, 1e-5);
  const float fill = drained / HintProgress::kCompletionTime;
  EXPECT_NEAR(RingFill(*stage.mark), fill, 1e-5);
  EXPECT_NEAR(Float(*stage.mark, BlackLightHint::kRevealMultiplier), 0.3f + 0.7f * fill, 1e-5);
  // Lit again: it goes on from what is left.
  stage.mark->StartProgress();
  stage.Step();
  EXPECT_NEAR(stage.Ring()->Time(), drained + static_cast<float>(kDt), 1e-5);
}

TEST(HintProgressTest, AFullRingLeftBeforeItsCompletionDrainsInAQuarterOfTheFillTime) {
  MarkStage stage;
  stage.mark->StartProgress();
  stage.Step(kFillFrames);
  ASSERT_FLOAT_EQ(RingFill(*stage.mark), 1.0f);
  stage.mark->StopProgress();
  stage.Step(kDrainFrames - 1);
  EXPECT_GT(stage.Ring()->Time(), 0.0f);
  stage.Step();
  EXPECT_EQ(stage.Ring()->Time(), 0.0f) << "drained in " << kDrainFrames << " frames";
  EXPECT_FALSE(stage.Ring()->Completed());
  EXPECT_FLOAT_EQ(Float(*stage.mark, BlackLightHint::kRevealMultiplier), BlackLightHint::kHiddenMultiplier);
}

TEST(HintProgressTest, ACompletedRingDrainsWithoutTouchingTheMarkThenRemovesItselfAndRevealsOnlyOnce) {
  MarkStage stage;
  engine::testing::EventWatcher<BlackLightHint&> detected(stage.mark->OnDetection);
  stage.mark->StartProgress();
  stage.Step(kFillFrames + 1);
  ASSERT_TRUE(stage.Ring()->Completed());
  {
    engine::testing::EventWatcher<float> steps(stage.Ring()->OnProgressStep);
    // Start and stop do nothing now; the ring drains on its own.
    stage.mark->StartProgress();
    EXPECT_FALSE(stage.Ring()->InProgress());
    // It drained once in the frame it completed.
    stage.Step(kDrainFrames - 2);
    ASSERT_NE(stage.Ring(), nullptr);
    EXPECT_FALSE(steps.Raised()) << "the mark's multiplier stays at 1";
  }
  EXPECT_FLOAT_EQ(Float(*stage.mark, BlackLightHint::kRevealMultiplier), 1.0f);
  EXPECT_LT(RingFill(*stage.mark), 1.0f);
  stage.Step(2);
  EXPECT_EQ(stage.Ring(), nullptr) << "the ring component has gone";
  EXPECT_NE(stage.mark->meshRenderer.Get(), nullptr) << "the mark stays";
  stage.mark->Reveal();
  EXPECT_TRUE(detected.RaisedOnce());
}

TEST(HintProgressTest, InEditModeAMarkIsShownAtOnceAndNeverReportsADetection) {
  MarkStage stage;
  engine::testing::EventWatcher<BlackLightHint&> detected(stage.mark->OnDetection);
  stage.mark->EnableEditmode();
  EXPECT_TRUE(stage.mark->Detected());
  EXPECT_FLOAT_EQ(Float(*stage.mark, BlackLightHint::kRevealOverride), 1.0f);
  stage.mark->StartProgress();
  stage.Step(kFillFrames + 2);
  EXPECT_FALSE(detected.Raised());
}

}  // namespace hint_progress_test
}  // namespace Corvane::MiniGames::CauseOfDeath
