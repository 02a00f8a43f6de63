// The counter, gates and columns on a small track: gate arithmetic, seeded presets and places,
// the drain step by step, the clues freed from the last to the first, and the runner's stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/errors.h"
#include "engine/testing/Frames.h"
#include "tests/minigames/ClueRunner/ClueRunnerTestTrack.h"

namespace Corvane::MiniGames::ClueRunner {
namespace {

using Testing::kDrainPerStep;
using Testing::kDt;
using Testing::ListOf;
using Testing::OneColumn;
using Testing::TestTrack;

// `change` is what the gate computes for `counter`, and `after` is what the counter holds once the
// runner has passed. They part where the counter is clamped: 9 taken from 7 is a change of -9 but
// leaves 0, and 5 added to 100 leaves 100.
struct GateCase {
  const char* name;
  MathOperations operation;
  int number;
  float counter;
  float change;
  float after;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class GateOperationTest : public ::testing::TestWithParam<GateCase> {};

// Builds a track with a single gate, gives it the operation under test, checks the computed change
// and then the counter after a contact. The runner never runs; the contact is handed to it
// directly.
TEST_P(GateOperationTest, ChangesTheCounterByItsOperation) {
  const GateCase& c = GetParam();
  TestTrack track([](engine::ordered_json& json) {
    json["gateSets"] = {{{"at", 10}, {"gates", {{{"x", 0}, {"difficulty", 1}}}}}};
  });
  engine::GameObject& gateObject = track.root().transform().Find("GateSet1/Gate1")->gameObject();
  Gate& gate = *gateObject.GetComponent<Gate>();
  // Set after the track has started, so nothing done at the start can overwrite the case.
  // Difficulty 1 lets the gate do without a preset list.
  gate.mathOperations = c.operation;
  gate.numberForMathOperations = c.number;
  EXPECT_EQ(gate.GetCalculateImpactValue(c.counter), c.change);
  track.SetCounter(c.counter);
  // The runner's contact with the gate's trigger, as the physics delivers it.
  track.runner->GetComponent<RunnerContacts>()->OnTriggerEnter(*gateObject.GetComponent<engine::Collider>());
  EXPECT_EQ(track.bar->CurrentProgressBarValue(), c.after);
  EXPECT_FALSE(gate.transform().Find("Skin")->gameObject().activeSelf()) << "a gate passed hides its skin";
}

// Division rounds the quotient with ties going to the even number: 7 / 2 = 3.5 becomes 4, a change
// of -3, and 5 / 2 = 2.5 becomes 2, also -3. Dividing by 0 empties the counter instead of failing.
// An addition ignores the sign of its number, so -5 turns 7 into 12.
INSTANTIATE_TEST_SUITE_P(
    Gates, GateOperationTest,
    ::testing::Values(GateCase{"Add", MathOperations::Addition, 5, 7, 5, 12},
                      GateCase{"AddNegative", MathOperations::Addition, -5, 7, 5, 12},
                      GateCase{"AddAtTheMaximum", MathOperations::Addition, 5, 100, 5, 100},
                      GateCase{"Subtract", MathOperations::ExtractionProcess, 5, 7, -5, 2},
                      GateCase{"SubtractBelowZero", MathOperations::ExtractionProcess, 9, 7, -9, 0},
                      GateCase{"Multiply", MathOperations::Multiplication, 3, 7, 14, 21},
                      GateCase{"MultiplyByOne", MathOperations::Multiplication, 1, 7, 0, 7},
                      GateCase{"DivideTieUp", MathOperations::Division, 2, 7, -3, 4},
                      GateCase{"DivideTieDown", MathOperations::Division, 2, 5, -3, 2},
                      GateCase{"DivideByThree", MathOperations::Division, 3, 10, -7, 3},
                      GateCase{"DivideByZero", MathOperations::Division, 0, 7, -7, 0},
                      GateCase{"DivideZeroByZero", MathOperations::Division, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

// The operations run from 0 to 3, so 4 is the first value past them. The cast is needed because no
// enumerator has that value. The gate must throw instead of quietly returning some change.
TEST(GateOperationTest, AnOperationOutsideTheFourIsAnArgumentError) {
  engine::Engine engine;
  Gate& gate = engine::GameObject::Create("Gate").AddComponent<Gate>();
  gate.mathOperations = static_cast<MathOperations>(4);
  EXPECT_THROW(gate.GetCalculateImpactValue(7), engine::ArgumentOutOfRangeException);
}

// What a gate set made of its gates: operation, number, label and place, gate by gate.
std::vector<std::tuple<int, int, std::string, float>> GateSetAfterStart(std::uint64_t seed) {
  // The seed goes to the track, which seeds the shared generator before the gate set draws from
  // it. Without that, two calls could not be compared.
  TestTrack track([](engine::ordered_json& json) {
    engine::ordered_json set = {{"at", 10}};
    // Two easy gates (0) and one difficult gate (2) draw from their presets; the one of difficulty
    // 1 brings its own operation, number and text.
    set["gates"] = {{{"x", -1.5}, {"difficulty", 0}}, {{"x", -0.5}, {"difficulty", 0}},
                    {{"x", 0.5}, {"difficulty", 1}, {"operation", 3}, {"number", 2}, {"text", "/2"}},
                    {{"x", 1.5}, {"difficulty", 2}}};
    // Three presets for two easy gates, so the seed has something to choose.
    set["presets"]["evaluations"]["easyList"] = {{{"mathOperations", 0}, {"impactValue", 10}, {"text", "+10"}},
                                                 {{"mathOperations", 2}, {"impactValue", 2}, {"text", "x2"}},
                                                 {{"mathOperations", 0}, {"impactValue", 20}, {"text", "+20"}}};
    // The difficult list has one entry, so the last gate ends up with "-30" whatever the seed.
    set["presets"]["evaluations"]["difficultList"] = {{{"mathOperations", 1}, {"impactValue", 30}, {"text", "-30"}}};
    json["gateSets"] = ListOf(set);
  }, seed);
  std::vector<std::tuple<int, int, std::string, float>> made;
  for (const auto& ref : track.root().transform().Find("GateSet1")->gameObject().GetComponent<GateSetManager>()->allGateList) {
    const Gate& gate = *ref.Get();
    // Everything is copied into the tuple because the track, and the gates with it, is gone when
    // this function returns.
    made.emplace_back(static_cast<int>(gate.mathOperations), gate.numberForMathOperations, gate.text->text,
                      gate.transform().position().x);
  }
  return made;
}

// Compares whole gate sets built from scratch. The list keeps the authored order even when the
// gates have changed places, which is why entry 2 is still the middle gate and entry 3 the
// difficult one.
TEST(GateSetTest, TheSameSeedGivesTheSamePresetsAndPlacesAndMiddleGatesKeepWhatWasAuthored) {
  const auto first = GateSetAfterStart(7);
  EXPECT_EQ(first, GateSetAfterStart(7));
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(std::get<2>(first[2]), "/2");
  EXPECT_EQ(std::get<1>(first[2]), 2);
  EXPECT_EQ(std::get<2>(first[3]), "-30");
  // The places are the authored ones, in some order.
  std::vector<float> places;
  for (const auto& gate : first) places.push_back(std::get<3>(gate));
  // Which gate stands where depends on the seed, so only the sorted places can be compared. Exact
  // equality holds because halves have exact float values.
  std::sort(places.begin(), places.end());
  EXPECT_EQ(places, (std::vector<float>{-1.5f, -0.5f, 0.5f, 1.5f}));
  // Some seed moves them.
  bool moved = false;
  // Stops at the first seed with another outcome. Seed 7 lies in the range but equals `first`, so
  // one of the others has to differ.
  for (std::uint64_t seed = 1; seed < 20 && !moved; ++seed) moved = GateSetAfterStart(seed) != first;
  EXPECT_TRUE(moved);
}

// Follows one column from first contact to its break. The counter must lose the same amount as the
// column in each step, and the runner must stand still meanwhile.
TEST(ColumnTest, AColumnDrainsTheCounterStepByStepAndBreaksWhenEmpty) {
  constexpr int kAmount = 10;
  TestTrack track([](engine::ordered_json& json) { json["columnGroups"] = ListOf(OneColumn(10, kAmount)); });
  Column& column = track.ColumnOf(1);
  track.SetCounter(50);
  track.runner->Move(0.0f);
  // Returns at the first step that drains anything, so exactly one step's worth is missing from
  // both values below.
  ASSERT_TRUE(track.RunUntil([&] { return column.remainingValue < kAmount; }, 5.0));
  EXPECT_EQ(track.runner->state, PlayerState::Idle);
  EXPECT_EQ(track.Speed(), 0.0f);
  EXPECT_EQ(track.CameraSpeed(), 0.0f) << "the camera rig stops with the runner";
  EXPECT_FLOAT_EQ(column.remainingValue, kAmount - kDrainPerStep);
  EXPECT_FLOAT_EQ(track.bar->CurrentProgressBarValue(), 50 - kDrainPerStep);
  // Starts at 2 because the wait above already took the first step. Small float errors add up over
  // the steps, hence the tolerance.
  for (int step = 2; step <= 5; ++step) {
    track.Step();
    EXPECT_NEAR(column.remainingValue, kAmount - step * kDrainPerStep, 1e-4f) << "step " << step;
    EXPECT_NEAR(track.bar->CurrentProgressBarValue(), 50 - step * kDrainPerStep, 1e-4f);
    // The label cuts off the fraction and does not round: 9.9 left would read "9".
    EXPECT_EQ(column.countText->text, std::to_string(static_cast<int>(column.remainingValue)));
  }
  // The last step may need only part of its drain, so the count is rounded up; five of the steps
  // are already done.
  const int steps = static_cast<int>(std::ceil(kAmount / kDrainPerStep));
  track.Step(steps - 5);
  // Exactly 0 and not slightly below: what the last step drains beyond the content must not show
  // in the column.
  EXPECT_EQ(column.remainingValue, 0.0f);
  EXPECT_TRUE(column.GroupBroken());
  EXPECT_FALSE(column.countText->gameObject().activeSelf());
  EXPECT_EQ(track.runner->state, PlayerState::Move) << "the break sends the runner on";
  // The glass shows 0.2 s after the break, and the counter settles to a whole number.
  EXPECT_FALSE(column.glassParent->activeSelf());
  track.Step(engine::testing::FramesFor(Column::kGlassSeconds, kDt) + 1);
  EXPECT_TRUE(column.glassParent->activeSelf());
  EXPECT_FALSE(column.liquidParent->activeSelf());
  // 50 less the column's 10. The equality is exact because the counter has settled by then.
  EXPECT_EQ(track.bar->CurrentProgressBarValue(), 40.0f);
}

// A counter value set against a column's content, and whether the column should break or the
// runner fall.
struct ContentCase {
  const char* name;
  float counter;
  int amount;
  bool breaks;
};
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

class ColumnContentTest : public ::testing::TestWithParam<ContentCase> {};

// Runs the runner into a single column and waits for either outcome, so breaking and falling cases
// share one path. Exactly one of the two may have happened.
TEST_P(ColumnContentTest, ACounterAtLeastTheContentBreaksItAndASmallerOneFalls) {
  const ContentCase& c = GetParam();
  // The edit runs inside the track's constructor, so capturing the case by reference is enough.
  TestTrack track([&](engine::ordered_json& json) { json["columnGroups"] = ListOf(OneColumn(10, c.amount)); });
  Column& column = track.ColumnOf(1);
  track.SetCounter(c.counter);
  track.runner->Move(0.0f);
  ASSERT_TRUE(track.RunUntil([&] { return column.GroupBroken() || track.level->failControl; }, 10.0));
  EXPECT_EQ(column.GroupBroken(), c.breaks);
  EXPECT_EQ(track.level->failControl, !c.breaks);
  if (c.breaks) {
    // The last step may drain past the content; the counter settles to a whole number after.
    track.Step(engine::testing::FramesFor(Column::kDrainTweenSeconds, kDt) + 2);
    // A counter of 25 against 10 leaves 15; 10 against 10 leaves 0.
    EXPECT_EQ(track.bar->CurrentProgressBarValue(), std::max(0.0f, c.counter - c.amount));
  } else {
    // With 4 against 10 the counter runs out first: it stands at 0 while the column still holds
    // some of its content.
    EXPECT_EQ(track.bar->CurrentProgressBarValue(), 0.0f);
    EXPECT_GT(column.remainingValue, 0.0f);
    // Comparing the whole list also rules out a second trigger beside the fall.
    EXPECT_EQ(track.runner->anim->triggersSet(), std::vector<std::string>{"Fall"});
    // The failing column stops the dead runner again in the next step, and drains no more.
    const float left = column.remainingValue;
    track.Step();
    // A runner that has fallen must not be sent on, and the column must keep what it held.
    EXPECT_EQ(track.runner->state, PlayerState::Idle);
    EXPECT_EQ(column.remainingValue, left);
  }
}

// The ties matter most: 10 against 10 and 0 against 0 both break, while 0 against 10 falls with
// nothing to drain.
INSTANTIATE_TEST_SUITE_P(Columns, ColumnContentTest,
                         ::testing::Values(ContentCase{"EqualBreaksInTheSameStep", 10, 10, true},
                                           ContentCase{"MoreBreaks", 25, 10, true},
                                           ContentCase{"EmptyColumnBreaksOnAnEmptyCounter", 0, 0, true},
                                           ContentCase{"LessFalls", 4, 10, false},
                                           ContentCase{"EmptyCounterFalls", 0, 10, false}),
                         [](const ::testing::TestParamInfo<ContentCase>& info) { return std::string(info.param.name); });

// Four columns free clues one after another although there are only three clues. They hold 2 each,
// 8 in all, so a counter of 100 cannot run out on the way.
TEST(ClueTest, TheCluesAreFreedFromTheLastToTheFirstAndAFourthBreakFreesTheFirstAgain) {
  TestTrack track([](engine::ordered_json& json) {
    json["columnGroups"] = ListOf(OneColumn(10, 2), OneColumn(25, 2), OneColumn(40, 2), OneColumn(55, 2));
  });
  track.SetCounter(100);
  // Buttons in authored order; the list reversed behind them.
  engine::Transform& bar = track.clues->transform();
  ASSERT_EQ(bar.childCount(), 3);
  EXPECT_EQ(bar.GetChild(0).GetComponent<ClueButton>()->clueGOSprite.name, "SpriteA");
  EXPECT_EQ(bar.GetChild(2).GetComponent<ClueButton>()->clueGOSprite.name, "SpriteC");
  // Collects the letters of the unlocked buttons; `substr(6)` drops "Sprite", so "SpriteB" adds
  // "B". It goes through the buttons in authored order, so the result reads from A to C whatever
  // order they were unlocked in.
  auto shown = [&] {
    std::string which;
    for (int i = 0; i < bar.childCount(); ++i) {
      const ClueButton& button = *bar.GetChild(i).GetComponent<ClueButton>();
      if (button.unlockedButton->activeSelf()) which += button.clueImage->sprite.name.substr(6);
    }
    return which;
  };
  track.runner->Move(0.0f);
  const std::vector<std::string> expected{"C", "BC", "ABC"};
  for (int group = 1; group <= 3; ++group) {
    // The groups stand 15 units apart, 3 s at speed 5, so 10 s leaves room for the stop and the
    // speed-up.
    ASSERT_TRUE(track.RunUntil([&] { return track.ColumnOf(group).GroupBroken(); }, 10.0));
    // A button unlocks only when its clue has arrived, so the wait covers the delay before the
    // flight, the flight itself and one more frame.
    const float flight = Column::kClueDelaySeconds + Column::kClueFlightSeconds;
    track.Step(engine::testing::FramesFor(flight, kDt) + 1);
    EXPECT_EQ(shown(), expected[static_cast<std::size_t>(group - 1)]) << "group " << group;
  }
  // The list runs C, B, A, so index 2 is A. As the index does not move past it, the next break
  // takes A once more.
  EXPECT_EQ(track.clues->CurrentClueIndex(), 2) << "the index stays at the last entry";
  ASSERT_TRUE(track.RunUntil([&] { return track.ColumnOf(4).GroupBroken(); }, 10.0));
  // The fourth clue is A's again, flying into A's button.
  Column& fourth = track.ColumnOf(4);
  // Looked at right after the break, with no step in between, while the clue is still on the
  // column.
  ASSERT_NE(fourth.currentClue.Get(), nullptr);
  EXPECT_EQ(fourth.currentClue->clueGOSprite.name, "SpriteA");
  EXPECT_EQ(fourth.currentClue->transform().parent(), &bar.GetChild(0));
}

// The groups are 1.2 units apart, 0.24 s at full speed. The new stop must end the speed-up left
// from the first break, or that would go on raising the speed of a runner that should stand.
TEST(StopTest, AColumnReachedWhileTheRunnerSpeedsUpAfterABreakHoldsIt) {
  // The second group stands just past the first: reached within the 0.5 s speed-up.
  TestTrack track(
      [](engine::ordered_json& json) { json["columnGroups"] = ListOf(OneColumn(10, 2), OneColumn(11.2f, 40)); });
  track.SetCounter(100);
  track.runner->Move(0.0f);
  ASSERT_TRUE(track.RunUntil([&] { return track.ColumnOf(1).GroupBroken(); }, 10.0));
  // The time limit is the speed-up itself, so passing here proves that the second column was
  // reached while it was still running.
  ASSERT_TRUE(track.RunUntil([&] { return track.ColumnOf(2).remainingValue < 40; }, Column::kResumeSeconds));
  // Waits out a full speed-up after the contact; one that had survived would have shown in the
  // speed by now.
  track.Step(engine::testing::FramesFor(Column::kResumeSeconds, kDt));
  EXPECT_EQ(track.Speed(), 0.0f);
  EXPECT_EQ(track.CameraSpeed(), 0.0f);
  EXPECT_FALSE(track.runner->SpeedTweenRunning());
}

// The same race with the finish at 11.2 in place of a second column. Stopping the runner must not
// stop the finishing animations as well.
TEST(StopTest, AFinishReachedWhileTheRunnerSpeedsUpLeavesItStoppedAfterTheWin) {
  TestTrack track([](engine::ordered_json& json) {
    json["columnGroups"] = ListOf(OneColumn(10, 2));
    json["finishAt"] = 11.2;
  });
  track.SetCounter(100);
  track.runner->Move(0.0f);
  ASSERT_TRUE(track.RunUntil([&] { return track.ColumnOf(1).GroupBroken(); }, 10.0));
  ASSERT_TRUE(track.RunUntil([&] { return track.level->successControl; }, Column::kResumeSeconds));
  track.Step(engine::testing::FramesFor(Column::kResumeSeconds, kDt));
  EXPECT_EQ(track.runner->state, PlayerState::Success);
  // Asserted, not just expected, because `front()` on an empty vector is undefined.
  ASSERT_EQ(track.level->finishTweens.size(), 1u);
  EXPECT_TRUE(track.level->finishTweens.front()->IsPlaying()) << "the finishing animations play";
  EXPECT_EQ(track.Speed(), 0.0f);
  EXPECT_EQ(track.CameraSpeed(), 0.0f);
}

// Leaves a column sideways before it is empty, once in a run still open and once in a failed one.
// Only the open run may start again.
TEST(StopTest, ARunnerSteeredOutOfEveryColumnResumesUnlessTheRunHasFailed) {
  for (const bool failed : {false, true}) {
    TestTrack track([](engine::ordered_json& json) { json["columnGroups"] = ListOf(OneColumn(10, 40)); });
    track.SetCounter(100);
    track.runner->Move(0.0f);
    ASSERT_TRUE(track.RunUntil([&] { return track.ColumnOf(1).remainingValue < 40; }, 10.0));
    // Set by hand, so the run counts as failed without the runner having fallen or the counter
    // being empty.
    if (failed) track.level->failControl = true;
    // Far to the right, out of the column's reach.
    track.runner->HorizontalMovement(10000.0f);
    // The drag is cut to the upper bound of 3. The column is 2 wide around 0, so it ends at 1 and
    // the runner is clear of it.
    ASSERT_EQ(track.runner->currentHorizontalValue, 3.0f);
    // Gives the contact time to end and the runner time to react to it.
    track.Step(2);
    EXPECT_EQ(track.runner->state, failed ? PlayerState::Idle : PlayerState::Move) << "failed " << failed;
    track.Step(engine::testing::FramesFor(Column::kResumeSeconds, kDt));
    // After the whole speed-up the open run is back at full speed, and the failed one has not
    // moved off 0.
    EXPECT_EQ(track.Speed(), failed ? 0.0f : Testing::kSpeed);
  }
}

}  // namespace
}  // namespace Corvane::MiniGames::ClueRunner
