// A piece of evidence under the detection sphere: 2 s of detection fill its ring, a ring left
// early empties four times as fast and resumes from what is left, a stop and a start within the
// 0.1 s of the pending DisableProgress keep the ring running, and a full ring numbers the piece,
// then after its destruction time takes its body and collider, ticks its icon, tells the handler
// and photographs it. A piece that stops being evidence is forgotten by the sphere.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/scene/Object.h"
#include "engine/testing/EventWatcher.h"
#include "minigames/CrimeScenePhotography/CrimeScenePhotographyMiniGameHandler.h"
#include "tests/minigames/CrimeScenePhotography/PhotographyTestScene.h"

namespace Corvane::MiniGames::CrimeScenePhotography {
namespace evidence_test {

using namespace Testing;

// Seconds of detection that fill a ring, as the level wants them.
constexpr float kFill = 2.0f;
// A ring left early empties this many times as fast as it filled.
constexpr float kDrain = 4.0f;
const int kFillFrames = FramesFor(kFill);

struct Stage {
  engine::Engine engine;
  CrimeSceneTarget* piece = nullptr;
  DetectionSphere* sphere = nullptr;
  Polaroid* card = nullptr;
  Stage() {
    engine::testing::SceneBuilder scene;
    piece = &Piece(scene, "Knife", glm::vec3(0.0f));
    sphere = &Sphere(scene);
    card = &Card(scene);
  }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  void MoveSphere(glm::vec3 to) { sphere->transform().SetPosition(to); }
  CrimeSceneTargetProgress& Ring() const { return *piece->progress; }
  /// Steps until the ring runs (or stops running); the frames it took.
  int StepUntilRunning(bool running) {
    int frames = 0;
    while (Ring().InProgress() != running && frames < 10) {
      Step();
      ++frames;
    }
    return frames;
  }
};

TEST(EvidenceTest, TheRingFillsInTwoSecondsDrainsFourTimesAsFastAndResumesFromWhatIsLeft) {
  Stage stage;
  stage.Step();
  ASSERT_EQ(stage.Ring().completionTime, kFill);
  ASSERT_EQ(CrimeSceneTargetProgress::kDrainSpeed, kDrain);
  stage.MoveSphere(glm::vec3(0.0f));
  ASSERT_LT(stage.StepUntilRunning(true), 10) << "the sphere's entry starts the ring";
  // The entering frame already filled once.
  const float partial = static_cast<float>(kDt) * 30;
  stage.Step(29);
  EXPECT_NEAR(stage.Ring().Time(), partial, 1e-4f);
  EXPECT_NEAR(RingFill(*stage.piece), partial / kFill, 1e-4f);

  stage.MoveSphere(kAway);
  const int stopFrames = stage.StepUntilRunning(false);
  ASSERT_LT(stopFrames, 10);
  // It went on filling until the exit's frame, then drains four times as fast: empty after a
  // quarter of its fill.
  const float atStop = stage.Ring().Time();
  const int drainFrames = FramesFor(atStop / kDrain);
  stage.Step(drainFrames - 1);
  EXPECT_GT(stage.Ring().Time(), 0.0f);
  stage.Step();
  EXPECT_EQ(stage.Ring().Time(), 0.0f) << "empty after " << drainFrames << " frames";

  // Left part-way through a drain and entered again: it fills from what is left.
  stage.MoveSphere(glm::vec3(0.0f));
  stage.StepUntilRunning(true);
  stage.Step(11);
  stage.MoveSphere(kAway);
  stage.StepUntilRunning(false);
  stage.Step();
  const float left = stage.Ring().Time();
  ASSERT_GT(left, 0.0f);
  stage.MoveSphere(glm::vec3(0.0f));
  stage.StepUntilRunning(true);
  EXPECT_NEAR(stage.Ring().Time(), left + static_cast<float>(kDt), 1e-4f);
}

TEST(EvidenceTest, AStartWithinTheStopsDelayCancelsThePendingDisable) {
  Stage stage;
  stage.Step();
  CrimeSceneTargetProgress& ring = stage.Ring();
  ring.StartProgress();
  stage.Step(3);
  ring.StopProgress();
  EXPECT_FALSE(ring.InProgress());
  EXPECT_TRUE(ring.IsInvoking(CrimeSceneTargetProgress::kDisableProgress));
  ring.StartProgress();
  EXPECT_FALSE(ring.IsInvoking(CrimeSceneTargetProgress::kDisableProgress));
  stage.Step(FramesFor(CrimeSceneTargetProgress::kDisableDelay) + 2);
  EXPECT_TRUE(ring.InProgress()) << "no late DisableProgress stops the running ring";
}

TEST(EvidenceTest, AFullRingNumbersThePieceThenTakesItsBodyTicksItsIconAndPhotographsIt) {
  Stage stage;
  engine::testing::EventWatcher<CrimeSceneTarget&> detected(stage.piece->OnDetection);
  stage.Step();
  EXPECT_FALSE(stage.piece->marker->gameObject().activeSelf()) << "hidden until the ring is full";
  const int before = CrimeScenePhotographyMiniGameHandler::MarkerNumber();
  stage.MoveSphere(glm::vec3(0.0f));
  stage.StepUntilRunning(true);
  const std::int64_t entered = engine::Time::frameCount();
  stage.Step(kFillFrames - 1);
  EXPECT_FLOAT_EQ(RingFill(*stage.piece), 1.0f);
  EXPECT_FALSE(stage.piece->DetectionBegan());
  // The frame after the fill completes the ring.
  stage.Step();
  EXPECT_TRUE(stage.piece->DetectionBegan());
  EXPECT_EQ(engine::Time::frameCount(), entered + kFillFrames);
  EXPECT_TRUE(stage.piece->marker->gameObject().activeSelf());
  EXPECT_EQ(stage.piece->marker->markerText->text, std::to_string(before));
  EXPECT_EQ(CrimeScenePhotographyMiniGameHandler::MarkerNumber(), before + 1);
  EXPECT_EQ(stage.piece->marker->transform().localScale(), glm::vec3(0.0f)) << "the marker pops up from nothing";
  stage.Step(FramesFor(EvidenceMarker::kSpawnSeconds));
  EXPECT_EQ(stage.piece->marker->transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(stage.piece->marker->spawnParticles->playCount(), 1);
  EXPECT_FALSE(stage.piece->progress) << "the full ring has gone";

  const std::int64_t full = entered + kFillFrames;
  stage.Step(static_cast<int>(full + FramesFor(stage.piece->destructionTime) - engine::Time::frameCount()));
  ASSERT_TRUE(detected.RaisedOnce());
  EXPECT_EQ(detected.FrameAt(0), full + FramesFor(stage.piece->destructionTime));
  EXPECT_TRUE(stage.card->Active()) << "the photo pops up";
  stage.Step();
  EXPECT_FALSE(stage.piece->Available());
  EXPECT_FALSE(stage.piece->rb);
  EXPECT_FALSE(stage.piece->collider);
  EXPECT_EQ(stage.sphere->LastTarget(), nullptr) << "a piece that is no longer evidence is forgotten";
  const auto* photo = stage.card->renderContainer->texture.photo.get();
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->camera.Get(), stage.piece->renderCam.Get());
  EXPECT_EQ(photo->frame, detected.FrameAt(0));
  EXPECT_EQ(stage.piece->renderCam->targetTexture->renderCount(), 1);
}

TEST(EvidenceTest, TheSphereLocksOntoThePieceItLastTouchedUntilItIsNoLongerEvidence) {
  Stage stage;
  engine::testing::EventWatcher<CrimeSceneTarget&> locked(stage.sphere->OnTargetTrigger);
  stage.Step();
  stage.MoveSphere(glm::vec3(0.0f));
  stage.StepUntilRunning(true);
  stage.MoveSphere(kAway);
  stage.StepUntilRunning(false);
  const std::size_t afterExit = locked.Count();
  stage.Step(3);
  EXPECT_EQ(stage.sphere->LastTarget(), stage.piece) << "also after the sphere has left it";
  EXPECT_EQ(locked.Count(), afterExit + 3);
  engine::Object::Destroy(stage.piece->rb.Get());
  stage.Step(2);
  EXPECT_EQ(stage.sphere->LastTarget(), nullptr);
  const std::size_t atEnd = locked.Count();
  stage.Step(3);
  EXPECT_EQ(locked.Count(), atEnd);
}

}  // namespace evidence_test
}  // namespace Corvane::MiniGames::CrimeScenePhotography
