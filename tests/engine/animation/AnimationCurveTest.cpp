// Curves: straight between neighbouring keys, held beyond the ends, keys sorted by time.
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationCurveTest, EvaluatesStraightBetweenKeysAndHoldsTheEnds) {
  // Given out of order: (2, 0) belongs last.
  const AnimationCurve curve({{0.0f, 0.0f}, {2.0f, 0.0f}, {1.0f, 4.0f}});
  struct Case {
    float at;
    float value;
  };
  for (const Case& c : {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 1.0f}, Case{1.0f, 4.0f}, Case{1.5f, 2.0f},
                        Case{2.0f, 0.0f}, Case{9.0f, 0.0f}}) {
    EXPECT_FLOAT_EQ(curve.Evaluate(c.at), c.value) << c.at;
  }
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f).Evaluate(0.3f), 0.3f);
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  // Two keys at one time: a step.
  const AnimationCurve step({{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(step.Evaluate(1.5f), 5.0f);
}

}  // namespace
}  // namespace engine
