// A colour gradient's blend between its keys, outside them and without keys, and the tween that
// makes a graphic's colour follow it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/testing/Frames.h"
#include "engine/ui/Gradient.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

// Tolerance for channels that should match apart from float rounding.
constexpr float kNear = 1e-5f;
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
// Alpha differs from red's as well, so a blend that skipped alpha would be noticed.
const Color kBlue{0.0f, 0.0f, 1.0f, 0.0f};
// The keys leave a flat stretch before 0.25 and after 0.75. Between them the share of blue is (t -
// 0.25) / 0.5, so t = 0.5 gives one half.
const Gradient kRedToBlue{{{0.25f, kRed}, {0.75f, kBlue}}};

struct GradientCase {
  const char* name;
  Gradient gradient;
  float t;
  Color expected;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
  // raw bytes.
  friend void PrintTo(const GradientCase& c, std::ostream* os) { *os << c.name; }
};

class GradientTest : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientTest, EvaluateBlendsTheKeysAroundTheTime) {
  const GradientCase& c = GetParam();
  const Color got = c.gradient.Evaluate(c.t);
  EXPECT_NEAR(got.r, c.expected.r, kNear);
  EXPECT_NEAR(got.g, c.expected.g, kNear);
  EXPECT_NEAR(got.b, c.expected.b, kNear);
  EXPECT_NEAR(got.a, c.expected.a, kNear);
}

// Outside the keys the nearest key's colour holds, and a gradient without keys gives opaque white.
// The names also become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, GradientTest,
    ::testing::Values(GradientCase{"BeforeTheFirstKey", kRedToBlue, 0.0f, kRed},
                      GradientCase{"HalfWayAlphaIncluded", kRedToBlue, 0.5f, {0.5f, 0.0f, 0.5f, 0.5f}},
                      GradientCase{"AfterTheLastKey", kRedToBlue, 1.0f, kBlue},
                      GradientCase{"NoKeys", Gradient{}, 0.5f, {1.0f, 1.0f, 1.0f, 1.0f}}),
    [](const ::testing::TestParamInfo<GradientCase>& info) { return std::string(info.param.name); });

TEST(GradientColor, TheGraphicFollowsTheGradientOverTheTweenAndEndsOnTheLastKey) {
  Engine engine;
  constexpr float kSeconds = 1.0f;
  Canvas& canvas = uitest::MakeCanvas("C");
  auto& image = *uitest::MakeImage("Gauge", canvas.transform(), {0, 0}, {100, 100}, false).GetComponent<Image>();
  Tweens::GradientColor(image, kRedToBlue, kSeconds);
  // Half-way, within a frame's change of red (two keys half the time apart).
  for (int i = 0; i < testing::FramesFor(kSeconds / 2); ++i) engine.Step(kDefaultDelta);
  EXPECT_NEAR(image.color.r, 0.5f, 0.05f);
  // The <= runs one frame more than half the tween, so it is past its end despite rounding.
  for (int i = 0; i <= testing::FramesFor(kSeconds / 2); ++i) engine.Step(kDefaultDelta);
  // The last key sits at 0.75, so the colour has already reached it and must stay there to the
  // end.
  EXPECT_NEAR(image.color.b, 1.0f, kNear);
  EXPECT_NEAR(image.color.a, 0.0f, kNear);
}

}  // namespace
}  // namespace engine
