/*
 * Tests the list of quality levels, with its current index and a pipeline asset per level, and the
 * frame rate sampler that turns a frame time into whole frames per second. The settings are
 * reached through static calls, so each test of them first constructs an Engine and then installs
 * its levels. The sampler is checked both as a pure function over a table of cases and through a
 * stepped engine.
 */
#include "engine/quality/QualitySettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/quality/FrameRate.h"

namespace engine {
namespace {

// The pipeline types differ on purpose: Low and Medium hold forward assets, High a plain
// RenderPipelineAsset that fails a cast to the forward type, and Ultra none at all.
std::vector<QualityLevel> FourLevels() {
  return {{"Low", std::make_shared<ForwardPipelineAsset>("LowPipeline")},
          {"Medium", std::make_shared<ForwardPipelineAsset>("MediumPipeline")},
          {"High", std::make_shared<RenderPipelineAsset>("CustomPipeline")},
          {"Ultra", nullptr}};
}

TEST(QualitySettings, OneDefaultLevelUntilTheHostSetsTheList) {
  Engine engine;
  EXPECT_EQ(QualitySettings::names(), std::vector<std::string>{"Default"});
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(QualitySettings::renderPipeline(), nullptr);
  EXPECT_THROW(QualitySettings::SetLevels({}), ArgumentException);
  EXPECT_EQ(QualitySettings::count(), 1) << "a refused list changes nothing";
}

TEST(QualitySettings, StepsStopAtBothEndsAndSetsAreClamped) {
  Engine engine;
  // The second argument is the starting index, so 2 selects "High".
  QualitySettings::SetLevels(FourLevels(), 2);
  EXPECT_EQ(QualitySettings::names(), (std::vector<std::string>{"Low", "Medium", "High", "Ultra"}));
  EXPECT_EQ(QualitySettings::currentName(), "High");

  // The first call moves 2 to 3 and the second stays at 3, the last index.
  QualitySettings::IncreaseLevel();
  QualitySettings::IncreaseLevel();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  // Five calls from level 3 make three real steps (3, 2, 1, 0) and two that do nothing. The
  // unflagged increase above was real too but is not in the expensive count, so only flagged steps
  // add to it.
  for (int i = 0; i < 5; ++i) QualitySettings::DecreaseLevel(true);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(QualitySettings::Levels().expensiveChanges, 3) << "only real steps change anything";

  QualitySettings::SetQualityLevel(9);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
}

TEST(QualitySettings, ThePipelineAssetIsTheCurrentLevels) {
  Engine engine;
  QualitySettings::SetLevels(FourLevels(), 1);
  auto medium = std::dynamic_pointer_cast<ForwardPipelineAsset>(QualitySettings::renderPipeline());
  ASSERT_NE(medium, nullptr);
  EXPECT_EQ(medium->name(), "MediumPipeline");
  EXPECT_EQ(medium->msaaSampleCount, 1);

  QualitySettings::SetQualityLevel(2);
  EXPECT_EQ(std::dynamic_pointer_cast<ForwardPipelineAsset>(QualitySettings::renderPipeline()), nullptr)
      << "another pipeline's asset has no anti-aliasing setting";
  auto replacement = std::make_shared<ForwardPipelineAsset>("Replacement");
  // Replaces the asset of the current level, 2, alone; going back to level 1 must give the very
  // same medium object.
  QualitySettings::SetRenderPipeline(replacement);
  EXPECT_EQ(QualitySettings::renderPipeline(), replacement);
  QualitySettings::SetQualityLevel(1);
  EXPECT_EQ(QualitySettings::renderPipeline(), medium) << "other levels keep theirs";
}

struct SampleCase {
  std::int64_t deltaUs;
  int sample;
  // GoogleTest finds this by argument lookup and uses it to print the parameter in readable form.
  friend void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.deltaUs << " us"; }
};

class FrameRateSample : public ::testing::TestWithParam<SampleCase> {};

TEST_P(FrameRateSample, IsTheWholePartOfOneOverTheFrameTime) {
  EXPECT_EQ(FrameRate::SampleOf(GetParam().deltaUs), GetParam().sample);
}

// The pairs sit on either side of a whole rate: 1,000,000 / 22,222 is just over 45 and gives 45,
// while 22,223 falls just under and gives 44. Past one second the result is 0. A zero frame time
// must not divide and gives the maximum.
INSTANTIATE_TEST_SUITE_P(Cases, FrameRateSample,
                         ::testing::Values(SampleCase{16'667, 59},     // 1/60 s rounded to µs is a hair long
                                           SampleCase{16'666, 60}, SampleCase{22'222, 45}, SampleCase{22'223, 44},
                                           SampleCase{21'739, 46}, SampleCase{1'000'000, 1}, SampleCase{1'000'001, 0},
                                           SampleCase{1, FrameRate::kMaxSample}, SampleCase{0, FrameRate::kMaxSample}));

TEST(FrameRate, MeasuresTheUnscaledFrameUnlessScripted) {
  Engine engine;
  engine.SetTimeScale(0.5f);
  // 1/45 s is 22,222 whole microseconds, which samples as 45. If the time scale of 0.5 counted,
  // 11,111 would give 90.
  engine.Step(1.0 / 45.0);
  EXPECT_EQ(FrameRate::Current().Sample(), 45) << "time scale does not slow the device";

  std::vector<int> script{30, 90};
  std::size_t next = 0;
  // Each Sample() call takes the next value. The lambda holds references to script and next, so it
  // must be removed before those locals go out of scope.
  FrameRate::Current().Script([&] { return script[next++ % script.size()]; });
  EXPECT_EQ(FrameRate::Current().Sample(), 30);
  EXPECT_EQ(FrameRate::Current().Sample(), 90);
  FrameRate::Current().Script(nullptr);
  EXPECT_EQ(FrameRate::Current().Sample(), 45);
}

}  // namespace
}  // namespace engine
