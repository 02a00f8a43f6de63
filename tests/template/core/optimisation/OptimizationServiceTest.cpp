/*
 * Drives the OptimizationService frame by frame with scripted frame rates and checks when it
 * changes the engine's quality level, what it stores and when it must leave things alone. The
 * fixture defines four levels and the rate script, Make wakes a service, and RunUntilFrame turns
 * its decisions into (frame, level) pairs. One parameterised suite covers a single run, another a
 * service rebuilt in the same run, where the saved level and the memory of an earlier decrease
 * carry over. The closing tests check FPSCounter's ring of samples, which supplies the average
 * that the service judges.
 */
#include "template/core/optimisation/OptimizationService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/quality/FrameRate.h"
#include "engine/quality/QualitySettings.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "template/core/optimisation/FPSCounter.h"
#include "template/core/save/SaveService.h"

namespace Corvane {
namespace {

using engine::QualitySettings;
using SaveSystem::SaveService;

// Tests use the key directly, both to plant a level before the service wakes and to see what it
// has written.
constexpr const char* kSavedLevelKey = "Tesk.OptimizationService.CurrentQualityLevel";
// The record's defaults.
constexpr int kIgnoreFrames = 250;
constexpr int kInterval = 300;
constexpr int kThreshold = 45;
constexpr int kTopLevel = 3;

/// (frame, level) at each change of the engine's quality level.
using Changes = std::vector<std::pair<std::int64_t, int>>;

// Fields other than the flag keep their defaults, which the constants above repeat; if a default
// changes, its constant has to follow.
std::shared_ptr<StandardSetupConfigs> Configs(bool enabled = true) {
  StandardSetupConfigs::StandardSetupConfigData data;
  data.isOptimizationEnabled = enabled;
  return std::make_shared<StandardSetupConfigs>(data);
}

class OptimizationServiceTest : public ::testing::Test {
 protected:
  OptimizationServiceTest() {
    // Level 0 has no pipeline, level 1 has one that is not a ForwardPipelineAsset, and 2 and 3
    // have forward ones; the MSAA test depends on this split. The last argument makes Medium,
    // level 2, the starting level.
    QualitySettings::SetLevels({{"Very Low", nullptr},
                                {"Low", std::make_shared<engine::RenderPipelineAsset>("LowCustom")},
                                {"Medium", std::make_shared<engine::ForwardPipelineAsset>("MediumForward")},
                                {"High", std::make_shared<engine::ForwardPipelineAsset>("HighForward")}},
                               2);
    // The script reads the members at each call, so a test can change the rate during a run.
    // `fpsAt` takes precedence over `fps` once it is set.
    engine::FrameRate::Current().Script([this] { return fpsAt ? fpsAt(engine::Time::frameCount()) : fps; });
  }

  OptimizationService& Make(bool withCounter = true, std::shared_ptr<StandardSetupConfigs> configs = Configs()) {
    engine::testing::SceneBuilder scene;
    auto object = scene.Object("OptimizationService");
    // `counter` stays null when the test asks for a service without one.
    if (withCounter) counter = &object.Add<FPSCounter>();
    auto& made = object.Add<OptimizationService>([&](OptimizationService& s) { s.Construct(configs); });
    scene.Wake();
    return made;
  }

  /// Runs until frame `last` and lists the level's changes.
  Changes RunUntilFrame(std::int64_t last) {
    Changes changes;
    // Starts from the present level, so whatever Make applied at start is not listed as a change.
    int level = QualitySettings::GetQualityLevel();
    // If frame `last` has already been reached, no frame runs and the list is empty.
    while (engine::Time::frameCount() < last) {
      engine.Step();
      if (QualitySettings::GetQualityLevel() != level) {
        level = QualitySettings::GetQualityLevel();
        changes.emplace_back(engine::Time::frameCount(), level);
      }
    }
    return changes;
  }

  engine::Engine engine;
  int fps = 60;
  std::function<int(std::int64_t)> fpsAt;
  FPSCounter* counter = nullptr;
};

struct RunCase {
  const char* label;
  int startLevel;
  std::function<int(std::int64_t)> fps;
  Changes expected;
  // GoogleTest finds this overload and prints the label in place of the struct's raw bytes.
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.label; }
};

class OptimizationRuns : public OptimizationServiceTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(OptimizationRuns, ChangesComeAtTheirFramesAndAreStored) {
  const RunCase& c = GetParam();
  // Set before Make because, with nothing saved, the service begins from the engine's current
  // level.
  QualitySettings::SetQualityLevel(c.startLevel);
  fpsAt = c.fps;
  Make();
  // 1500 frames are five intervals, long enough for a surplus change to show up.
  EXPECT_EQ(RunUntilFrame(1500), c.expected);
  EXPECT_EQ(SaveService::GetInt(kSavedLevelKey, -1), c.expected.empty() ? -1 : c.expected.back().second)
      << "only a change stores the level";
}

// Frame 251 is the first on which a raise can come. It lies before 300, so the first raise does
// not wait for an interval.
constexpr int kFirstRaise = kIgnoreFrames + 1;
// The ring of 60 samples is full of the new rate 60 frames after it changes.
constexpr int kDropAt = 400;

// A rate of 46 raises, while 45 already counts as too slow. In the fourth case level 1 rises to 2
// at frame 251 and the rate drops at 400; the step down waits until 251 + 300 = 551, and the next
// comes at 851. In the last case there was no raise to count from, so the steps fall at 300, 600
// and 900.
INSTANTIATE_TEST_SUITE_P(
    Cases, OptimizationRuns,
    ::testing::Values(
        RunCase{"above the threshold: one raise after the ignored frames", 2, [](std::int64_t) { return kThreshold + 1; },
                {{kFirstRaise, 3}}},
        RunCase{"at the threshold: no raise, one step down per interval to the lowest",
                2,
                [](std::int64_t) { return kThreshold; },
                {{kInterval, 1}, {2 * kInterval, 0}}},
        RunCase{"at the top there is nothing to raise", kTopLevel, [](std::int64_t) { return 120; }, {}},
        RunCase{"a drop after the raise waits an interval from the raise",
                1,
                [](std::int64_t frame) { return frame < kDropAt ? 60 : 30; },
                {{kFirstRaise, 2}, {kFirstRaise + kInterval, 1}, {kFirstRaise + 2 * kInterval, 0}}},
        RunCase{"a drop before the ignored frames end waits for them and the interval",
                3,
                [](std::int64_t frame) { return frame < 100 ? 60 : 20; },
                {{kInterval, 2}, {2 * kInterval, 1}, {3 * kInterval, 0}}}));

TEST_F(OptimizationServiceTest, AFirstRunAppliesTheEnginesLevelThenAFastDeviceRaisesItOnce) {
  // Created before Make, so that it catches the lines written while the service wakes.
  engine::testing::LogRecorder log(engine);
  auto& service = Make();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(SaveService::GetInt(kSavedLevelKey, -1), -1) << "nothing stored yet";
  const auto lines = log.Messages();
  // Skips whatever was logged earlier; from this line to the end, the log must hold exactly the
  // three lines below.
  const auto start = std::find(lines.begin(), lines.end(), "Quality Level set at start...");
  ASSERT_NE(start, lines.end()) << ::testing::PrintToString(lines);
  EXPECT_EQ(std::vector<std::string>(start, lines.end()),
            (std::vector<std::string>{"Quality Level set at start...", "Current Quality Level: Medium", "Frames Since Start: 0"}));
  // Runs two full intervals past the raise, to frame 851, at a steady 60 fps; the level must not
  // move again.
  EXPECT_EQ(RunUntilFrame(kFirstRaise + 2 * kInterval), (Changes{{kFirstRaise, 3}}));
  EXPECT_EQ(SaveService::GetInt(kSavedLevelKey, -1), 3);
  EXPECT_EQ(service.FrameWhenQualityUpdated(), kFirstRaise);
  EXPECT_TRUE(OptimizationService::IsQualitySetAtStart());
  EXPECT_TRUE(log.Contains("Quality Level increased..."));
  EXPECT_TRUE(log.Contains("Current Quality Level: High"));
}

TEST_F(OptimizationServiceTest, TheSavedLevelIsAppliedAtStart) {
  // Differs from the engine's level 2, so it is visible whether the saved value was applied.
  SaveService::SetInt(kSavedLevelKey, 1);
  fps = kThreshold;
  Make();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
  EXPECT_EQ(QualitySettings::Levels().expensiveChanges, 1);
}

struct ReloadCase {
  const char* label;
  int startLevel;
  // Applies to the first service only; after the reload the rate is 60 in each case.
  int firstFps;
  int levelAfterReload;
  Changes expectedAfterReload;  // frames counted from the reload
  friend void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.label; }
};

class OptimizationReload : public OptimizationServiceTest, public ::testing::WithParamInterface<ReloadCase> {};

// The service's scene is loaded again after the ignored frames, on a fast device: the new
// counter's ring starts with zeros, and nothing is decided before it is full.
TEST_P(OptimizationReload, ANewServiceJudgesAFullRingAndNeverRaisesAfterADecrease) {
  const ReloadCase& c = GetParam();
  fps = c.firstFps;
  QualitySettings::SetQualityLevel(c.startLevel);
  auto& first = Make();
  // 300 frames leave room for either first decision: a raise at 251 or a step down at 300.
  RunUntilFrame(kInterval);
  // The old service has to be gone before the new one is made, so that later changes come from the
  // new one alone.
  engine::Object::DestroyImmediate(&first.gameObject());

  fps = 60;
  const std::int64_t reloadFrame = engine::Time::frameCount();
  Make();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), c.levelAfterReload) << "the saved level";
  Changes relative;
  // Rebased on the reload, because the frame count runs on: a raise at frame 360 after a reload at
  // 300 is listed as 60.
  for (auto [frame, level] : RunUntilFrame(reloadFrame + 2 * kInterval)) relative.emplace_back(frame - reloadFrame, level);
  EXPECT_EQ(relative, c.expectedAfterReload);
}

constexpr int kRingFrames = 60;  // the counter's default range

// In the first case the ignored frames are long past at the reload, so only the empty ring delays
// the raise, from frame 300 to 360. In the last case 60 fps is above the threshold and the ring
// does fill, yet nothing rises: the earlier decrease is remembered beyond the service that made
// it.
INSTANTIATE_TEST_SUITE_P(Cases, OptimizationReload,
                         ::testing::Values(
                             // Raised 1 to 2 at start; the new service may raise once more.
                             ReloadCase{"no decrease yet: one more raise", 1, 60, 2, {{kRingFrames, 3}}},
                             ReloadCase{"at the top: nothing at all", kTopLevel, 60, kTopLevel, {}},
                             // Lowered 2 to 1 at frame 300: never raised again in this run.
                             ReloadCase{"after a decrease: never raised", 2, kThreshold, 1, {}}));

TEST_F(OptimizationServiceTest, DisabledInTheRecordTheCounterIsOffAndNothingIsApplied) {
  SaveService::SetInt(kSavedLevelKey, 0);
  // Slow enough to force steps down if the service were active, so an empty list of changes means
  // something.
  fps = 10;
  auto& service = Make(true, Configs(false));
  EXPECT_FALSE(counter->enabled());
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "the saved level is not applied";
  EXPECT_TRUE(RunUntilFrame(3 * kInterval).empty());
  EXPECT_FALSE(OptimizationService::IsQualitySetAtStart());
  EXPECT_FALSE(service.isOptimizationEnabled());
}

TEST_F(OptimizationServiceTest, TheRecordIsReadAtEveryUse) {
  auto configs = Configs();
  fps = 10;
  Make(true, configs);
  StandardSetupConfigs::StandardSetupConfigData slower;
  slower.qualityUpdateInterval = 500;
  // Replaces the data after the service has woken. At 10 fps the steps now come at 500 and 1000; a
  // service that had kept the old interval of 300 would step at 300 and 600.
  configs->SetData(std::make_shared<StandardSetupConfigs::StandardSetupConfigData>(slower));
  EXPECT_EQ(RunUntilFrame(1000), (Changes{{500, 1}, {1000, 0}}));
}

TEST_F(OptimizationServiceTest, WithoutACounterTheSavedLevelIsAppliedAndNothingElseEverHappens) {
  SaveService::SetInt(kSavedLevelKey, 3);
  fps = 10;
  Make(false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
  // At 10 fps a service with a counter would have stepped down by frame 300.
  EXPECT_TRUE(RunUntilFrame(3 * kInterval).empty());
  EXPECT_FALSE(OptimizationService::IsQualitySetAtStart());
}

TEST_F(OptimizationServiceTest, DebugStepsGoOneLevelStoreAndStopAtTheEnds) {
  engine::testing::LogRecorder log(engine);
  auto& service = Make();
  service.DecreaseQualityLevel();
  EXPECT_EQ(service.CurrentQualityLevel(), 1);
  EXPECT_TRUE(log.Contains("Quality Level decreased..."));
  EXPECT_TRUE(log.Contains("Current Quality Level: Low"));
  service.DecreaseQualityLevel();
  // The level is already 0 here (2 to 1 to 0), so this third call must change nothing.
  service.DecreaseQualityLevel();
  EXPECT_EQ(service.CurrentQualityLevel(), 0);
  EXPECT_FALSE(service.CanDecreaseQuality());
  // Five calls for three possible steps; the surplus ones must stop at the top level.
  for (int i = 0; i < 5; ++i) service.IncreaseQualityLevel();
  EXPECT_EQ(service.CurrentQualityLevel(), kTopLevel);
  EXPECT_FALSE(service.CanIncreaseQuality());
}

TEST_F(OptimizationServiceTest, MsaaIsSetOnAnAntiAliasingPipelineAndRefusedOnAnother) {
  engine::testing::LogRecorder log(engine);
  auto& service = Make();
  // Level 2 is active, so this is the "MediumForward" asset. Holding the pointer lets the test
  // read the sample count from that same asset after each call.
  auto medium = std::dynamic_pointer_cast<engine::ForwardPipelineAsset>(QualitySettings::renderPipeline());
  service.EnableMSAA();
  EXPECT_EQ(medium->msaaSampleCount, 4);
  EXPECT_TRUE(log.Contains("QualityLevel:2 PipelineAsset:MediumForward MSAA:4"));
  service.DisableMSAA();
  EXPECT_EQ(medium->msaaSampleCount, 1);

  for (int level : {0, 1}) {
    QualitySettings::SetQualityLevel(level);
    // The service keeps a current level of its own, so it is set along with the engine's.
    service.SetCurrentQualityLevel(level);
    const auto before = QualitySettings::renderPipeline();
    // Together with the pipeline pointer, this count shows that the refusal comes before anything
    // is assigned; assigning the same pipeline again would leave the pointer equal but raise the
    // count.
    const int assignments = QualitySettings::Levels().pipelineAssignments;
    EXPECT_THROW(service.EnableMSAA(), engine::InvalidCastException) << "level " << level;
    EXPECT_EQ(QualitySettings::renderPipeline(), before);
    EXPECT_EQ(QualitySettings::Levels().pipelineAssignments, assignments);
  }
}

// Reuses the fixture for its engine and scripted rate; no OptimizationService is made in these
// tests.
class FPSCounterTest : public OptimizationServiceTest {
 protected:
  FPSCounter& MakeCounter(int frameRange) {
    engine::testing::SceneBuilder scene;
    auto& made = scene.Object("FPSCounter").Add<FPSCounter>([frameRange](FPSCounter& c) { c.frameRange = frameRange; });
    scene.Wake();
    return made;
  }
};

TEST_F(FPSCounterTest, TheAverageClimbsFromZerosAndTheRingWraps) {
  auto& counter = MakeCounter(4);
  const std::vector<int> samples{40, 80, 20, 60, 100};
  std::size_t next = 0;
  // Replaces the fixture's script. Each call uses up a sample, so the test relies on the rate
  // being read once per frame: five samples for five steps.
  engine::FrameRate::Current().Script([&] { return samples[next++]; });
  struct Seen {
    int average, highest, lowest;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    engine.Step();
    // The sum is divided by the full range from the start: 40/4 = 10, 120/4 = 30, 140/4 = 35,
    // 200/4 = 50. The fifth sample overwrites the 40, giving 260/4 = 65. Empty slots also count
    // for the lowest value, which stays 0 until the ring is full.
    seen.push_back({counter.AverageFPS(), counter.HighestFPS(), counter.LowestFPS()});
  }
  // Ring after each frame: [40,0,0,0] [40,80,0,0] [40,80,20,0] [40,80,20,60] [100,80,20,60].
  const std::vector<Seen> expected{{10, 40, 0}, {30, 80, 0}, {35, 80, 0}, {50, 80, 20}, {65, 100, 20}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(seen[i] == expected[i]) << "frame " << i + 1 << ": " << seen[i].average << " " << seen[i].highest << " "
                                        << seen[i].lowest;
  }
}

TEST_F(FPSCounterTest, ARangeOfZeroOrLessCountsOneFrame) {
  for (int range : {0, -5}) {
    auto& counter = MakeCounter(range);
    fps = 37;
    engine.Step();
    // Checked after a step, by which time the counter has corrected its range. With a single slot
    // the average is just the latest sample, so 37 leaves no trace once 52 arrives.
    EXPECT_EQ(counter.frameRange, 1);
    EXPECT_EQ(counter.AverageFPS(), 37);
    fps = 52;
    engine.Step();
    EXPECT_EQ(counter.AverageFPS(), 52);
    EXPECT_EQ(counter.LowestFPS(), 52);
  }
}

TEST_F(FPSCounterTest, AChangedRangeStartsANewRing) {
  auto& counter = MakeCounter(2);
  fps = 50;
  engine.RunFrames(2);
  EXPECT_EQ(counter.AverageFPS(), 50);
  EXPECT_TRUE(counter.IsRingFull());
  // Written straight to the field; the counter notices the new size on its next frame and drops
  // the old samples.
  counter.frameRange = 5;
  engine.Step();
  EXPECT_EQ(counter.AverageFPS(), 10) << "one sample of 50 over five fresh slots";
  EXPECT_FALSE(counter.IsRingFull());
  // One sample plus these four fill the five slots, so the average is back at 250/5 = 50.
  engine.RunFrames(4);
  EXPECT_TRUE(counter.IsRingFull());
  EXPECT_EQ(counter.AverageFPS(), 50);
}

}  // namespace
}  // namespace Corvane
