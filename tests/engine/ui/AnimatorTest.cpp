/*
 * Steps an Animator on a UI object through fixed frames and checks where it moves the rectangle,
 * and how its parameters, triggers and layer weights answer each set. The shared fixture builds
 * one canvas holding one animated object. Tests that need time to pass step the engine through
 * RunSeconds. Several of them compare calls(), the ordered list of accepted calls, so a refused
 * set shows up as a missing entry. Warnings are caught by a LogRecorder, which has to exist before
 * the call that logs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/scene/Object.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Animator.h"

namespace engine {
namespace animator_test {

// A power of two, so frame times add up without rounding in binary and positions can be compared
// with EXPECT_EQ.
constexpr double kDt = 1.0 / 64.0;
// Seconds for one pass at speed 1: each side of the square takes a quarter of it, 16 frames.
constexpr float kLength = 1.0f;
// A square walked once per pass, one corner per quarter.
const std::vector<glm::vec2> kSquare{{0, 0}, {100, 0}, {100, 100}, {0, 100}};

class AnimatorTest : public ::testing::Test {
 protected:
  // The engine member is already constructed when this body runs, so the objects can be created
  // here.
  AnimatorTest() {
    auto& canvas = uitest::MakeCanvas("C");
    uitest::UiObject ui("Hand", canvas);
    rect = &ui.rect();
    // The clips are filled in the callback, not after AddComponent returns, because the first
    // state is expected to play from waking without a Play call.
    animator = &ui.object().AddComponent<Animator>([](Animator& a) {
      // Idle has a single point, so it holds the rectangle at (5, 5), away from any position on
      // the square's sides.
      a.states = {{"Idle", kLength, {{5, 5}}}, {"Eight", kLength, kSquare}};
      // Defaults are floats whatever the type: 1.0 reads back as true, and 2.9 as the integer 2,
      // cut off and not rounded.
      a.parameters = {{"openBox", AnimatorParameterType::Trigger},
                      {"shown", AnimatorParameterType::Bool, 1.0f},
                      {"count", AnimatorParameterType::Int, 2.9f},
                      {"blend", AnimatorParameterType::Float, 0.25f}};
    });
  }
  // Adding 0.5 before the cast rounds to the nearest whole frame: 0.125 s gives 8.5, cut to 8
  // frames.
  void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds / kDt + 0.5), kDt); }

  // Declared before the pointers, which own nothing and refer to objects made while this engine
  // lives.
  Engine engine;
  RectTransform* rect = nullptr;
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, APlayedStateWalksItsClosedPathInTimeScaledBySpeed) {
  animator->Play("Eight");
  EXPECT_EQ(animator->currentState(), "Eight");
  // Play puts the rectangle on the first corner at once, before a frame has run.
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 0));
  struct Case {
    double seconds;  // after the previous row
    glm::vec2 expected;
  };
  // The fourth row crosses two sides, the second being the closing one from (0, 100) back to (0,
  // 0); the last row shows the walk starting over.
  const std::vector<Case> rows{{kLength / 8, {50, 0}},  {kLength / 8, {100, 0}}, {kLength / 4, {100, 100}},
                               {kLength / 2, {0, 0}},   {kLength / 8, {50, 0}}};
  for (const auto& row : rows) {
    RunSeconds(row.seconds);
    EXPECT_EQ(rect->anchoredPosition(), row.expected) << engine.GetClock().frameCount;
  }
  // The time keeps counting whole passes and does not wrap at 1: 1/8 + 1/8 + 1/4 + 1/2 + 1/8 =
  // 1.125.
  EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.125f);

  animator->speed = 0.5f;
  // At half speed a quarter second adds only 0.125 of a pass, taking 1.125 to 1.25, the second
  // corner.
  RunSeconds(kLength / 4);
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(100, 0));
  animator->speed = 0.0f;
  RunSeconds(kLength);
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(100, 0));
}

TEST_F(AnimatorTest, AnEmptyNameRestartsTheCurrentStateAndAnUnknownOneChangesNothing) {
  animator->Play("Eight");
  RunSeconds(kLength / 4);
  // A quarter of the pass is done here, so a zero time afterwards proves a restart.
  animator->Play("");
  EXPECT_EQ(animator->normalizedTime(), 0.0f);
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(0, 0));

  testing::LogRecorder log(engine);
  animator->Play("Missing");
  EXPECT_TRUE(log.Contains("Animator on 'Hand' has no state 'Missing'."));
  EXPECT_EQ(animator->currentState(), "Eight");
}

TEST_F(AnimatorTest, TheFirstStatePlaysFromWakingAndACopyKeepsTheClips) {
  EXPECT_EQ(animator->currentState(), "Idle");
  RunSeconds(kDt);
  EXPECT_EQ(rect->anchoredPosition(), glm::vec2(5, 5));
  // The copy must hold its own states, as they were filled by a callback that belongs to the
  // original only.
  GameObject* copy = Object::Instantiate(animator->gameObject(), nullptr);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<Animator>();
  ASSERT_NE(copied, nullptr);
  ASSERT_EQ(copied->states.size(), 2u);
  EXPECT_EQ(copied->states[1].path, kSquare);
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndRecordEachSetInOrder) {
  EXPECT_TRUE(animator->GetBool("shown"));
  EXPECT_EQ(animator->GetInteger("count"), 2);
  EXPECT_FLOAT_EQ(animator->GetFloat("blend"), 0.25f);
  EXPECT_FALSE(animator->IsTriggerSet("openBox"));

  animator->SetBool("shown", false);
  animator->SetInteger("count", 7);
  // A Play between two sets shows that states and parameters share one call list.
  animator->Play("Eight");
  animator->SetFloat("blend", 0.5f);
  EXPECT_FALSE(animator->GetBool("shown"));
  EXPECT_EQ(animator->GetInteger("count"), 7);
  EXPECT_FLOAT_EQ(animator->GetFloat("blend"), 0.5f);
  // The getters called before and between the sets leave no entry.
  EXPECT_EQ(animator->calls(), (std::vector<std::string>{"SetBool shown false", "SetInteger count 7", "Play Eight",
                                                         "SetFloat blend 0.5"}));
  EXPECT_TRUE(animator->HasParameter("openBox"));
  // Parameter names are matched with their case.
  EXPECT_FALSE(animator->HasParameter("OpenBox"));
}

TEST_F(AnimatorTest, ATriggerStaysSetAcrossFramesUntilConsumedOrReset) {
  animator->SetTrigger("openBox");
  // Two seconds are 128 frames, so no frame's end clears a trigger.
  RunSeconds(kLength * 2);
  EXPECT_TRUE(animator->IsTriggerSet("openBox"));
  // Consuming reports whether the trigger was set and clears it, so a second call gets false.
  EXPECT_TRUE(animator->ConsumeTrigger("openBox"));
  EXPECT_FALSE(animator->IsTriggerSet("openBox"));
  EXPECT_FALSE(animator->ConsumeTrigger("openBox"));

  animator->SetTrigger("openBox");
  animator->ResetTrigger("openBox");
  EXPECT_FALSE(animator->IsTriggerSet("openBox"));
  // The second ConsumeTrigger found nothing set and is not listed.
  EXPECT_EQ(animator->calls(), (std::vector<std::string>{"SetTrigger openBox", "ConsumeTrigger openBox",
                                                         "SetTrigger openBox", "ResetTrigger openBox"}));
}

TEST_F(AnimatorTest, AnUndeclaredOrMistypedParameterWarnsAndChangesNothing) {
  testing::LogRecorder log(engine);
  animator->SetTrigger("closeBox");
  // This name is declared, but as a trigger, so the type check refuses it with a different message
  // from the unknown name above.
  animator->SetBool("openBox", true);
  EXPECT_TRUE(log.Contains("Animator on 'Hand' has no parameter 'closeBox'."));
  EXPECT_TRUE(log.Contains("Animator on 'Hand': SetBool needs a bool parameter, 'openBox' is a trigger."));
  EXPECT_FALSE(animator->IsTriggerSet("openBox"));
  EXPECT_FALSE(animator->GetBool("closeBox"));
  EXPECT_TRUE(animator->calls().empty());
}

TEST_F(AnimatorTest, LayerWeightsByIndexWithOutOfRangeIndicesLoggedAndIgnored) {
  testing::LogRecorder log(engine);
  // The layers are replaced after waking, so the weights have to follow the new list.
  animator->layers = {"Base", "Face", "UpperBody"};
  ASSERT_EQ(animator->layerCount(), 3);
  EXPECT_EQ(animator->GetLayerIndex("UpperBody"), 2);
  EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
  EXPECT_EQ(animator->GetLayerName(1), "Face");
  EXPECT_EQ(animator->GetLayerWeight(0), 1.0f) << "the base layer starts at full weight";
  EXPECT_EQ(animator->GetLayerWeight(2), 0.0f);
  animator->SetLayerWeight(2, 0.75f);
  EXPECT_EQ(animator->GetLayerWeight(2), 0.75f);
  EXPECT_EQ(animator->GetLayerWeight(0), 1.0f);
  // Asking for the unknown layer name gave -1 without logging an error.
  EXPECT_EQ(log.CountErrors(), 0u);

  // The nearest bad index on either side: one below the first and one past the last of three.
  for (int bad : {-1, 3}) {
    animator->SetLayerWeight(bad, 0.5f);
    EXPECT_EQ(animator->GetLayerWeight(bad), 0.0f);
    EXPECT_EQ(animator->GetLayerName(bad), "");
    EXPECT_TRUE(log.Contains("Animator on 'Hand' has no layer " + std::to_string(bad) + " (SetLayerWeight)."));
  }
  EXPECT_EQ(animator->GetLayerWeight(2), 0.75f);
  EXPECT_EQ(animator->calls(), (std::vector<std::string>{"SetLayerWeight 2 0.75"}));

  // A copy has the layers, at their starting weights.
  auto* copy = Instantiate(*animator);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->layerCount(), 3);
  // The original stands at 0.75, so zero shows the weight set at run time was not carried over.
  EXPECT_EQ(copy->GetLayerWeight(2), 0.0f);
}

TEST_F(AnimatorTest, TriggersSetAreListedByNameInCallOrder) {
  animator->parameters.push_back({"cry", AnimatorParameterType::Trigger});
  animator->SetTrigger("openBox");
  animator->SetBool("shown", true);
  animator->SetTrigger("cry");
  animator->ConsumeTrigger("cry");
  animator->SetTrigger("openBox");
  // Repeats are kept and a consumed trigger stays listed, while SetBool is left out.
  EXPECT_EQ(animator->triggersSet(), (std::vector<std::string>{"openBox", "cry", "openBox"}));
}

}  // namespace animator_test
}  // namespace engine
