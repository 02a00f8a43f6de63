// The suspect: its start, the reactions' triggers, stress and upper-body weight, the two faces of
// Talk and the head glow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/minigames/LieDetector/LieDetectorTestParts.h"

namespace Corvane::MiniGames::LieDetector {
namespace {

using Testing::FramesFor;
using Testing::kDt;

// Each instance owns its own engine and one suspect, so no trigger or stress carries over between
// table rows. The engine is a member, so it exists before the constructor body builds the scene,
// and the inner block ends the builder's life before Init runs. The suspect pointer does not own
// its object.
struct SuspectStage {
  SuspectStage() {
    {
      engine::testing::SceneBuilder scene;
      suspect = &Testing::AddSuspect(scene);
    }
    suspect->Init();
  }
  engine::Animator& Animator() const { return *suspect->CharacterAnimator(); }
  /// The triggers set since `from` of them.
  std::vector<std::string> TriggersFrom(std::size_t from) const {
    // The local copy lets both iterators below come from one object. The clamp turns a start past
    // the end into an empty list: from 5 with 3 triggers set gives end to end.
    const auto all = Animator().triggersSet();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
  }
  float Weight() const { return Animator().GetLayerWeight(suspect->topMaskLayerIndex); }
  // Slot 1 is the one that ChangEmission refills with the reading's material, while slot 0 holds
  // the skin. The raw pointer is for immediate checks, since a later swap leaves it on the
  // previous material.
  engine::Material* Glow() const { return suspect->headMeshRenderer->GetSharedMaterial(1).get(); }

  engine::Engine engine;
  LieDetectorCharacterHandler* suspect = nullptr;
};

TEST(LieDetectorCharacterHandler, StartsIdleAndCalmWithItsHeadGlowAtRest) {
  SuspectStage stage;
  EXPECT_EQ(stage.TriggersFrom(0), std::vector<std::string>{"Idle"});
  EXPECT_EQ(stage.suspect->Stress(), CharacterStress::Relax);
  EXPECT_TRUE(stage.Glow()->IsKeywordEnabled(engine::Material::kEmissionKeyword));
  stage.engine.Step(kDt);
  EXPECT_EQ(Testing::EmissionOf(stage.Glow()), LieDetectorCharacterHandler::kRestEmission);
}

// Each row runs on a new stage. The stress matters as an input as well as a result: Idle sets
// "Panic" instead of "Idle" when panicked, and Cry leaves the stress as it found it.
TEST(LieDetectorCharacterHandler, EachReactionSetsItsTriggersItsStressAndItsUpperBodyWeight) {
  const float angry = Testing::SuspectTuning()->angryLayerWeight;
  const struct {
    const char* name;
    void (LieDetectorCharacterHandler::*react)();
    std::vector<std::string> triggers;
    float weight;
    CharacterStress stressAfter;  // from Panic for Relax and Smile, from Relax otherwise
    bool startPanicked;
  } cases[] = {
      {"Angry", &LieDetectorCharacterHandler::Angry, {"Angry"}, angry, CharacterStress::Panic, false},
      {"PanicShort", &LieDetectorCharacterHandler::PanicShort, {"PanicShort"}, angry, CharacterStress::Panic, false},
      {"Relax", &LieDetectorCharacterHandler::Relax, {"Relax"}, 0.0f, CharacterStress::Relax, true},
      {"Smile", &LieDetectorCharacterHandler::Smile, {"Relax", "RelaxShort"}, 0.0f, CharacterStress::Relax, true},
      {"Cry calm", &LieDetectorCharacterHandler::Cry, {"Cry"}, 0.0f, CharacterStress::Relax, false},
      {"Cry panicked", &LieDetectorCharacterHandler::Cry, {"Cry"}, 0.0f, CharacterStress::Panic, true},
      {"Idle calm", &LieDetectorCharacterHandler::Idle, {"Idle"}, 0.0f, CharacterStress::Relax, false},
      {"Idle panicked", &LieDetectorCharacterHandler::Idle, {"Panic"}, 0.0f, CharacterStress::Panic, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SuspectStage stage;
    if (c.startPanicked) stage.suspect->BePanic();
    // Taken after BePanic, so that only what the reaction itself sets is compared.
    const std::size_t before = stage.Animator().triggersSet().size();
    (stage.suspect->*c.react)();
    EXPECT_EQ(stage.TriggersFrom(before), c.triggers);
    EXPECT_EQ(stage.suspect->Stress(), c.stressAfter);
    // One second covers a weight change that starts late, as Idle's does, then comes the tween's
    // full length and one spare frame. The weight is compared exactly, so the tween has to end on
    // its target and stay there.
    stage.engine.RunFrames(FramesFor(1.0) + FramesFor(stage.suspect->scriptable->layerWeightDuration) + 1, kDt);
    EXPECT_EQ(stage.Weight(), c.weight);
  }
}

TEST(LieDetectorCharacterHandler, AnAngryWeightTweensLinearlyAndIdleLowersItASecondLater) {
  SuspectStage stage;
  const int duration = FramesFor(stage.suspect->scriptable->layerWeightDuration);
  const float angry = stage.suspect->scriptable->angryLayerWeight;
  stage.suspect->Angry();
  stage.engine.Step(kDt);
  EXPECT_GT(stage.Weight(), 0.0f);
  // One frame of a linear tween covers one share of the way: with a weight of 0.6 over 30 frames
  // that would be 0.02. An eased tween would miss this by more than the tolerance.
  EXPECT_NEAR(stage.Weight(), angry / static_cast<float>(duration), 1e-3f) << "linear";
  // One frame of the tween has been stepped already, so the rest of it is one frame less.
  stage.engine.RunFrames(duration - 1, kDt);
  EXPECT_EQ(stage.Weight(), angry);

  const std::size_t before = stage.Animator().triggersSet().size();
  stage.suspect->Idle();
  EXPECT_EQ(stage.TriggersFrom(before), std::vector<std::string>{"Panic"}) << "the panicked idle after Angry";
  // The wait, then the tween from the weight read before it.
  stage.engine.RunFrames(FramesFor(LieDetectorCharacterHandler::kIdleLayerDelay), kDt);
  EXPECT_EQ(stage.Weight(), angry);
  // The first frame after the wait is already the tween's first step, which is why one frame less
  // than the duration remains to reach zero.
  stage.engine.Step(kDt);
  EXPECT_LT(stage.Weight(), angry);
  stage.engine.RunFrames(duration - 1, kDt);
  EXPECT_EQ(stage.Weight(), 0.0f);
}

// The first face follows the stress at the call and the second the stress when the talk time is
// up. The last row changes the stress between the two, so it gets the calm first face and the
// panicked second one.
TEST(LieDetectorCharacterHandler, TalkShowsTheFaceOfTheStressAtEachOfItsTwoSteps) {
  const struct {
    const char* name;
    bool panickedAtStart;
    bool panickedBetween;
    std::vector<std::string> faces;
  } cases[] = {
      {"calm", false, false, {"RelaxFace", "IdleFace"}},
      {"panicked", true, true, {"PanicFace", "Panic"}},
      {"panicking while talking", false, true, {"RelaxFace", "Panic"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SuspectStage stage;
    if (c.panickedAtStart) stage.suspect->BePanic();
    const std::size_t before = stage.Animator().triggersSet().size();
    stage.suspect->Talk();
    EXPECT_EQ(stage.TriggersFrom(before), std::vector<std::string>{c.faces[0]});
    if (c.panickedBetween) stage.suspect->BePanic();
    stage.engine.RunFrames(FramesFor(LieDetectorCharacterHandler::kTalkFaceSeconds) - 1, kDt);
    // One frame before the time is up there must still be one trigger. In the rows that panic in
    // between, this also shows that BePanic sets no trigger by itself.
    EXPECT_EQ(stage.TriggersFrom(before).size(), 1u);
    stage.engine.Step(kDt);
    EXPECT_EQ(stage.TriggersFrom(before), c.faces);
  }
}

TEST(LieDetectorCharacterHandler, TheHeadTakesTheReadingsMaterialAndItsResetKeepsIt) {
  SuspectStage stage;
  engine::MeshRenderer& head = *stage.suspect->headMeshRenderer;
  const auto skin = head.GetSharedMaterial(0);
  stage.suspect->ChangEmission(true);
  // Two slots mean that the reading's material replaced the one in slot 1 and was not added as a
  // third.
  ASSERT_EQ(head.materialCount(), 2);
  EXPECT_EQ(head.GetSharedMaterial(0), skin);
  EXPECT_EQ(head.GetSharedMaterial(1), stage.suspect->lieMat);
  stage.engine.RunFrames(FramesFor(LieDetectorCharacterHandler::kGlowDuration), kDt);
  EXPECT_EQ(Testing::EmissionOf(stage.suspect->lieMat.get()), (engine::Color{255.0f, 0.0f, 0.0f, 1.0f}));
  stage.suspect->ResetEmission(0.2f);
  stage.engine.RunFrames(FramesFor(0.2), kDt);
  EXPECT_EQ(head.GetSharedMaterial(1), stage.suspect->lieMat) << "the reset does not swap the material back";
  EXPECT_EQ(Testing::EmissionOf(stage.suspect->lieMat.get()), LieDetectorCharacterHandler::kRestEmission);
  // The lie material is still in place after the reset, so this swap goes straight from one
  // reading to the other.
  stage.suspect->ChangEmission(false);
  stage.engine.RunFrames(FramesFor(LieDetectorCharacterHandler::kGlowDuration), kDt);
  EXPECT_EQ(head.GetSharedMaterial(1), stage.suspect->truthMat);
  EXPECT_EQ(Testing::EmissionOf(stage.suspect->truthMat.get()), (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
}

}  // namespace
}  // namespace Corvane::MiniGames::LieDetector
