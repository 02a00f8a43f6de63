/*
 * Checks how a sum is turned into flying coin pieces: how many there are, what each is worth, when
 * each appears, how it moves and what is reported on landing. The handler splits the total and
 * takes pieces from the object pool; a piece waits out its delay, pops in, flies to the target,
 * reports its value, shrinks and goes back to the pool. The flow's completion callback runs once,
 * just before the last value is reported. Times are turned into frame counts, and pulses are read
 * from the haptics record.
 */
#include "template/ui/coinflow/TeskFlowHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "engine/pool/ObjectPool.h"
#include "tests/template/ui/coinflow/CoinFlowSupport.h"
// After SceneBuilder.h, whose detail names they shadow.
#include "engine/testing/EventWatcher.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Trace.h"

namespace Corvane::TeskFlow {
namespace {

using testing::FlowScene;
using testing::kDt;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The live pieces under the canvas, in sibling order.
std::vector<TeskFlowPiece*> Pieces(const engine::Canvas& canvas) {
  std::vector<TeskFlowPiece*> pieces;
  for (int i = 0; i < canvas.transform().childCount(); ++i) {
    engine::GameObject& child = canvas.transform().GetChild(i).gameObject();
    // The canvas also holds the flow and target objects, which carry no piece component, and
    // pieces returned to the pool, which are inactive; both are skipped.
    if (auto* piece = child.GetComponent<TeskFlowPiece>(); piece && child.activeSelf()) pieces.push_back(piece);
  }
  return pieces;
}

// The camera's projection rounds in the last bits of a float.
bool Near(glm::vec2 a, glm::vec2 b) { return glm::length(a - b) < 1e-3f; }

std::vector<double> Values(const std::vector<TeskFlowPiece*>& pieces) {
  std::vector<double> values;
  for (const TeskFlowPiece* p : pieces) values.push_back(p->teskValue);
  return values;
}

// Popping in and landing both give this preset, so the list mixes the two kinds in the order they
// were raised.
std::vector<std::int64_t> SoftImpactFrames() {
  std::vector<std::int64_t> frames;
  for (const auto& pulse : engine::Haptics::Pulses()) {
    if (pulse.preset == engine::HapticPreset::SoftImpact) frames.push_back(pulse.frame);
  }
  return frames;
}

// The count is total / perPoint without its fraction, raised to at least 1 and then cut to
// maxTesk: 25 at 10 gives 2, 5 at 10 gives 1, 10000 at 10 gives 1000 and is cut to 50. The limit
// is applied last, so a limit of 0 gives 0. Dividing 100 by 0 is infinite and gives the limit
// without a warning, while 0 by 0 is not a number and gives 1 with one.
TEST(TeskFlowHandler, CountsPiecesFromTheValuePerPiece) {
  struct Case {
    double total, perPoint;
    std::uint32_t maxTesk, pieces;
    bool warns;
  };
  const Case cases[] = {
      {500, 10, 50, 50, false},   {5, 10, 50, 1, false},  {25, 10, 50, 2, false},  {0, 10, 50, 1, false},
      {10000, 10, 50, 50, false}, {500, 10, 0, 0, false}, {-40, 10, 50, 1, false}, {100, 0, 50, 50, false},
      {0, 0, 50, 1, true},        {kNaN, 10, 50, 1, true}, {kInf, 10, 7, 7, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " at " + std::to_string(c.perPoint) + " max " + std::to_string(c.maxTesk));
    // A new engine and recorder for each case keep one case's warning from counting for the next.
    engine::Engine engine;
    engine::testing::LogRecorder log(engine);
    EXPECT_EQ(TeskFlowHandler::VariableTeskAmount(c.total, c.perPoint, c.maxTesk), c.pieces);
    EXPECT_EQ(!log.Messages(engine::LogLevel::Warning).empty(), c.warns);
  }
}

// Each piece gets the whole quotient, and the remainder is handed out one unit at a time from the
// first piece on: 25 in 2 is 12 with 1 left over, so 13 and 12. A fraction in the total is dropped
// when it is split, so 25.5 in 2 also gives 13 and 12. Totals that are not finite give zeros and a
// warning.
TEST(TeskFlowHandler, SharesTheTotalWithTheExtraUnitsOnTheFirstPieces) {
  struct Case {
    double total;
    std::uint32_t pieces;
    std::vector<double> values;
    bool warns;
  };
  const Case cases[] = {
      {500, 5, {100, 100, 100, 100, 100}, false},
      {25, 2, {13, 12}, false},
      {7, 3, {3, 2, 2}, false},
      {1000, 3, {334, 333, 333}, false},
      {5, 1, {5}, false},
      {0, 1, {0}, false},
      {25.5, 2, {13, 12}, false},
      {-25, 1, {-25}, false},
      {-25, 2, {-12, -12}, true},  // a negative remainder is carried by no piece
      {kInf, 2, {0, 0}, true},
      {kNaN, 2, {0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " in " + std::to_string(c.pieces));
    engine::Engine engine;
    engine::testing::LogRecorder log(engine);
    const TeskSplit split = TeskSplit::Of(c.total, c.pieces);
    std::vector<double> values;
    for (std::uint32_t i = 0; i < c.pieces; ++i) values.push_back(split.ValueOf(i));
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(!log.Messages(engine::LogLevel::Warning).empty(), c.warns);
  }
}

TEST(TeskFlowHandler, SpawnsPiecesAtTheSenderWithStaggeredDelaysAndTheirShares) {
  engine::Engine engine;
  FlowScene scene;
  // 500 at 10 each makes 50 pieces, exactly the limit, so none is cut off.
  scene.handler->SpawnTeskFlow(500, 10.0, 50, glm::vec2(0, -320), *scene.target, nullptr);
  const auto pieces = Pieces(scene.canvas);
  ASSERT_EQ(pieces.size(), 50u);
  EXPECT_EQ(Values(pieces), std::vector<double>(50, 10.0));
  const float step = scene.handler->time / 50;
  float expectedDelay = 0;
  for (const TeskFlowPiece* piece : pieces) {
    const auto& s = piece->distortedMovementSettings;
    EXPECT_EQ(s.Delay, expectedDelay);
    // Added up step by step rather than multiplied, because the delays are compared exactly and
    // the two ways can differ in a float's last bits.
    expectedDelay += step;
    EXPECT_EQ(s.Speed, 2000);
    EXPECT_EQ(s.DistortionFadeTime, 0.5f);
    // Only the length is bounded; the test does not depend on which way a piece is pushed.
    EXPECT_LE(glm::length(s.DistortionDirection), 1.0f);
    EXPECT_TRUE(Near(piece->moveTarget, FlowScene::kTarget)) << "the target in flow space";
    EXPECT_EQ(piece->transform().localPosition(), glm::vec3(0, -320, 0));
    EXPECT_EQ(piece->transform().localScale(), glm::vec3(0.0f)) << "hidden until it pops in";
  }
  // 49 steps of a fiftieth of the spawn time: the last piece starts one step before that time is
  // over.
  EXPECT_NEAR(pieces.back()->distortedMovementSettings.Delay, 0.49f, 1e-5f);

  // Each pops in with a soft pulse once its delay has passed, the first in the next frame.
  engine.RunFrames(testing::FramesToReach(0.49) + 1, kDt);
  const auto pops = SoftImpactFrames();
  // Landings pulse too, so there may be more than 50. The indexes 25 and 49 below hold only as
  // long as no landing falls among the pops.
  ASSERT_GE(pops.size(), 50u);
  EXPECT_EQ(pops.front(), 1);
  // The engine keeps waits in whole microseconds.
  auto popFrame = [](float delay) { return testing::FramesToReach(std::llround(delay * 1e6) / 1e6); };
  EXPECT_EQ(pops[25], popFrame(pieces[25]->distortedMovementSettings.Delay));
  EXPECT_EQ(pops[49], popFrame(pieces.back()->distortedMovementSettings.Delay));
}

TEST(TeskFlowHandler, EachLandingReportsItsValueAndTheLastCompletesTheFlowFirst) {
  engine::Engine engine;
  FlowScene scene;
  engine::testing::Trace trace;
  engine::testing::EventWatcher reached(scene.handler->OnTeskReach);
  scene.handler->OnTeskReach += [&](double v) { trace.Add("reach " + std::to_string(static_cast<int>(v))); };
  int completions = 0;
  // The unsigned argument picks the overload that takes a number of pieces; the calls with 10.0
  // and a limit give a value per piece.
  scene.handler->SpawnTeskFlow(1000, std::uint32_t{3}, glm::vec2(0, 0), *scene.target, [&] {
    ++completions;
    trace.Add("complete");
  });
  // Stops in the frame of the completion, while the last piece is still out of the pool.
  ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }, 10.0, kDt));
  EXPECT_EQ(completions, 1);
  ASSERT_EQ(reached.Count(), 3u);
  // Pieces may land in any order, so the sum is checked and not the sequence: 334 + 333 + 333 =
  // 1000.
  double sum = 0;
  for (std::size_t i = 0; i < 3; ++i) sum += reached.Arg<0>(i);
  EXPECT_EQ(sum, 1000);
  const auto& lines = trace.Texts();
  ASSERT_EQ(lines.size(), 4u) << trace.Dump();
  EXPECT_EQ(lines[2], "complete") << "before the last value is reported";
  EXPECT_EQ(lines[3].rfind("reach", 0), 0u);

  auto& pool = engine::ObjectPool::Current();
  EXPECT_GT(pool.SpawnedCount(), 0) << "the last piece is still shrinking";
  engine.RunFrames(testing::FramesToReach(TeskFlowPiece::kShrinkTime) + 1, kDt);
  EXPECT_EQ(pool.SpawnedCount(), 0);
  EXPECT_EQ(pool.DespawnedCount(), 3) << "every piece is back in the pool";
  EXPECT_EQ(completions, 1);
}

TEST(TeskFlowHandler, APieceAtItsTargetReportsOnItsFirstMovingFrame) {
  engine::Engine engine;
  FlowScene scene;
  engine::testing::EventWatcher reached(scene.handler->OnTeskReach);
  // 3 units is less than one frame's step of 2000 / 60, about 33, so the piece arrives as soon as
  // it moves.
  const glm::vec2 nearTarget = FlowScene::kTarget + glm::vec2(3, 0);
  scene.handler->SpawnTeskFlow(5, 10.0, 50, nearTarget, *scene.target, nullptr);
  engine.Step(kDt);
  ASSERT_TRUE(reached.RaisedOnceWith(5.0)) << reached.Dump();
  EXPECT_EQ(reached.FrameAt(0), 1);
  EXPECT_EQ(SoftImpactFrames(), (std::vector<std::int64_t>{1, 1})) << "a pulse at the pop and one at the landing";
}

TEST(TeskFlowHandler, FarFromTheTargetAPieceMovesItsSpeedOverSixtyEachFrame) {
  engine::Engine engine;
  FlowScene scene;
  // Without distortion the path is a straight line upwards, so x must stay put and y shows the
  // speed alone.
  scene.handler->distortionMagnitude = 0;
  const glm::vec2 start = FlowScene::kTarget - glm::vec2(0, 1000);
  scene.handler->SpawnTeskFlow(5, 10.0, 50, start, *scene.target, nullptr);
  TeskFlowPiece& piece = *Pieces(scene.canvas).front();
  engine.Step(kDt);  // pops in and takes its first step
  const float step = scene.handler->speed / TeskFlowPiece::kStepRate;
  EXPECT_NEAR(piece.transform().localPosition().y, start.y + step, 1e-3f);
  // These frames are 1/30 of a second long, yet each adds the same step. After five steps the
  // piece has covered about 167 of its 1000 units and is still far from the target.
  engine.RunFrames(4, 1.0 / 30.0);
  EXPECT_NEAR(piece.transform().localPosition().y, start.y + 5 * step, 1e-3f) << "the frame time does not count";
  EXPECT_NEAR(piece.transform().localPosition().x, start.x, 1e-3f);
}

TEST(TeskFlowHandler, TheDistortionFadesToNothingOverItsFadeTime) {
  engine::Engine engine;
  FlowScene scene;
  // 5000 units is far enough to keep the piece flying for the whole fade.
  scene.handler->SpawnTeskFlow(5, 10.0, 50, FlowScene::kTarget - glm::vec2(0, 5000), *scene.target, nullptr);
  TeskFlowPiece& piece = *Pieces(scene.canvas).front();
  engine.Step(kDt);
  EXPECT_EQ(piece.distortedMovementSettings.DistortionMagnitude, 0.5f);
  engine.RunFrames(testing::FramesToReach(0.25), kDt);
  // A magnitude of 0.5 fading over 0.5 seconds is at 0.25 halfway. The tolerance is what one frame
  // takes away, since the fade may be a frame ahead or behind.
  EXPECT_NEAR(piece.distortedMovementSettings.DistortionMagnitude, 0.25f, 0.5f * kDt / 0.5f + 1e-6f);
  engine.RunFrames(testing::FramesToReach(0.25) + 1, kDt);
  EXPECT_EQ(piece.distortedMovementSettings.DistortionMagnitude, 0.0f);
}

TEST(TeskFlowHandler, WhenNothingCanFlyTheFlowStillCompletesOnceAndReportsItsValue) {
  struct Case {
    const char* name;
    bool hasTemplate;
    std::uint32_t maxTesk;
  };
  const Case cases[] = {{"the pool gives no piece", false, 50}, {"no piece is allowed", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    FlowScene scene;
    // The unknown name is accepted here; it is the spawn that then gets no piece.
    if (!c.hasTemplate) scene.handler->SetTeskPiece("NoSuchPrefab");
    engine::testing::EventWatcher reached(scene.handler->OnTeskReach);
    std::vector<std::string> order;
    scene.handler->OnTeskReach += [&](double) { order.push_back("reach"); };
    scene.handler->SpawnTeskFlow(30, 10.0, c.maxTesk, glm::vec2(0, 0), *scene.target,
                                 [&] { order.push_back("complete"); });
    // Both calls have happened before any frame runs, in the same order as in a normal flow. The
    // whole 30 is reported as one value, so a listener that adds up values still gets the full
    // sum.
    EXPECT_EQ(order, (std::vector<std::string>{"complete", "reach"})) << "at once";
    EXPECT_TRUE(reached.RaisedOnceWith(30.0));
    // Later frames must not bring a second completion or report.
    engine.RunFrames(60, kDt);
    EXPECT_EQ(order.size(), 2u);
  }
}

TEST(TeskFlowHandler, TwoFlowsAtOnceCompleteEachOnItsOwn) {
  engine::Engine engine;
  FlowScene scene;
  std::vector<std::string> completed;
  // The near flow has two pieces, the second a quarter of a second behind, and each lands in its
  // first step. The far flow needs about 45 steps of 33 units after its delays, so it is still
  // flying when the near one completes.
  scene.handler->SpawnTeskFlow(20, 10.0, 50, FlowScene::kTarget - glm::vec2(0, 10), *scene.target,
                               [&] { completed.push_back("near"); });
  scene.handler->SpawnTeskFlow(30, 10.0, 50, FlowScene::kTarget - glm::vec2(0, 1500), *scene.target,
                               [&] { completed.push_back("far"); });
  engine.RunFrames(testing::FramesToReach(0.5), kDt);
  EXPECT_EQ(completed, (std::vector<std::string>{"near"}));
  ASSERT_TRUE(engine.RunUntil([&] { return completed.size() == 2; }, 10.0, kDt));
  EXPECT_EQ(completed, (std::vector<std::string>{"near", "far"}));
}

TEST(TeskFlowHandler, ConvertsATransformToRootCanvasUnitsThroughTheUiCamera) {
  engine::Engine engine;
  FlowScene scene;
  EXPECT_TRUE(Near(scene.handler->ToFlowSpace(*scene.target), FlowScene::kTarget));
  scene.canvas.SetScaleFactor(2);
  // No frame runs in this test, so the placement is brought up to date by hand before the
  // conversion.
  scene.canvas.UpdatePlacement();
  // Half the canvas units now cover the same pixels, and the target keeps its anchored position.
  EXPECT_TRUE(Near(scene.handler->ToFlowSpace(*scene.target), FlowScene::kTarget));
}

TEST(TeskFlowPiece, ADespawnedPieceIsFullSizeWithoutACallbackAndReusable) {
  engine::Engine engine;
  FlowScene scene;
  // A single piece spawned on its target lands in the first frame, so two frames later it is in
  // the middle of shrinking.
  scene.handler->SpawnTeskFlow(5, 10.0, 50, FlowScene::kTarget, *scene.target, nullptr);
  engine::GameObject& object = Pieces(scene.canvas).front()->gameObject();
  engine.RunFrames(2, kDt);  // landed, shrinking
  auto& pool = engine::ObjectPool::Current();
  // Taken back by hand before the shrink can do it. The object stays alive in the pool, which is
  // why it can still be examined.
  ASSERT_TRUE(pool.Despawn(object));
  const auto* piece = object.GetComponent<TeskFlowPiece>();
  EXPECT_EQ(piece->transform().localScale(), glm::vec3(1.0f));
  // A callback left on the piece could report to the old flow once the piece is used by another.
  EXPECT_FALSE(piece->OnTeskReach);
  // Runs past the time at which the shrink would have ended, to show that it no longer touches the
  // scale.
  engine.RunFrames(testing::FramesToReach(TeskFlowPiece::kShrinkTime) + 1, kDt);
  EXPECT_EQ(piece->transform().localScale(), glm::vec3(1.0f)) << "the shrink died with the despawn";

  scene.handler->SpawnTeskFlow(5, 10.0, 50, glm::vec2(0, 0), *scene.target, nullptr);
  EXPECT_EQ(&Pieces(scene.canvas).front()->gameObject(), &object) << "the pool hands the same piece out again";
}

}  // namespace
}  // namespace Corvane::TeskFlow
