/*
 * Checks the analytics facade layer without a backend: what a recording provider stores, what the
 * installer binds, and how the three load steps change their ready state. The fixture gives each
 * test a fresh provider and a log capture, so recorded events and refused calls can be compared as
 * whole lists. The container and step tests build their own objects and follow them from not
 * ready, through loading, to disposed.
 */
#include "framework/analytics/TeskAnalytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "framework/analytics/AnalyticsAppWrapper.h"
#include "framework/analytics/AnalyticsInstaller.h"
#include "framework/analytics/DayIndexTracker.h"
#include "framework/analytics/PylonAnalyticsService.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Analytics {
namespace {

class AnalyticsStandInTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the provider goes first, while the log capture and
  // the engine still exist.
  engine::Engine engine;
  Framework::testing::TeskLogCapture log;
  RecordingAnalyticsProvider analytics;
};

TEST_F(AnalyticsStandInTest, RecordsEveryEventInOrderWithItsOrderedTypedParameters) {
  analytics.TrackEvent("start_loading_step", {{"step", "pylon_init"}, {"phase", "PreLoad"}});
  analytics.TrackLogProgress("pylon_init-Error", 2);
  analytics.TrackEvent("reach_level_4");
  analytics.TrackEvent("sdk_loading_event", {{"duration", 12.5}, {"steps", 15}});

  EXPECT_EQ(analytics.EventNames(),
            (std::vector<std::string>{"start_loading_step", "log_progress", "reach_level_4", "sdk_loading_event"}));
  const auto& step = analytics.Events()[0].Parameters;
  // Stops the test on a wrong size, because the lines below read the second entry through an
  // iterator.
  ASSERT_EQ(step.size(), 2u);
  EXPECT_EQ(step.begin()->first, "step");
  EXPECT_EQ((step.begin() + 1)->first, "phase");
  // Log progress is stored as an ordinary event with a fixed name, its two arguments becoming
  // named parameters.
  EXPECT_EQ(analytics.Events()[1].Parameters,
            (AnalyticsParameters{{"progress_name", "pylon_init-Error"}, {"progress_status", 2}}));
  EXPECT_TRUE(analytics.Events()[2].Parameters.empty());
  // Kinds are kept: an int is not a double and a double is not a float.
  const auto& summary = analytics.Events()[3].Parameters;
  EXPECT_TRUE(summary.Find("duration")->Is<double>());
  EXPECT_TRUE(summary.Find("steps")->Is<std::int32_t>());
  // The two values are numerically equal, so only the stored kind can make them differ.
  EXPECT_NE(AnalyticsValue(15), AnalyticsValue(15.0));
}

TEST_F(AnalyticsStandInTest, LevelEventsKeepTheCallersEventAndRejectMissingOnes) {
  auto started = std::make_shared<GameEvent>(4, "dna_match");
  started->ProgressionType = std::string(Common::ToString(Common::StartType::First));
  analytics.OnGameStarted(started);
  // This call and the next are refused: four calls leave two events and two log lines, one for the
  // null pointer and one for the empty string.
  analytics.OnGameStarted(nullptr);
  analytics.OnGamePlayed(std::make_shared<GameEvent>(4, ""));
  auto won = std::make_shared<GameEvent>(4, "dna_match");
  analytics.OnGamePlayed(won);

  EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"custom_level_start", "custom_level_end"}));
  // Comparing shared pointers compares addresses, so the record must hold the caller's own object
  // and not a copy.
  EXPECT_EQ(analytics.Events()[0].Event, started);
  EXPECT_EQ(analytics.Events()[1].Event, won);
  EXPECT_EQ(log.MessagesTagged("TeskAnalytics"),
            (std::vector<std::string>{"gameEvent can not be null!", "gameEvent can not be null or empty!"}));
}

TEST_F(AnalyticsStandInTest, InstallerBindsTheFacadeOnceUnderAllItsContracts) {
  engine::di::Container container;
  container.Install<AnalyticsInstaller>();
  auto provider = container.Resolve<ITeskAnalyticsProvider>();
  auto initializer = container.Resolve<ITeskAnalyticsInitializer>();
  ASSERT_TRUE(provider);
  // The two interface pointers have unrelated types, so both are cast to the concrete class before
  // their addresses are compared.
  EXPECT_EQ(dynamic_cast<TeskAnalytics*>(provider.get()), dynamic_cast<TeskAnalytics*>(initializer.get()));
  EXPECT_TRUE(container.Resolve<ReachLevel::DayIndexTracker>());
  EXPECT_EQ(container.Resolve<ReachLevel::DayIndexTracker>(), container.Resolve<ReachLevel::DayIndexTracker>());

  // Loading goes through one interface and is observed through the other, and disposal runs the
  // opposite way, so both must share one state.
  EXPECT_FALSE(initializer->IsReady());
  auto load = initializer->LoadInitAsync();
  EXPECT_TRUE(load.IsCompletedSuccessfully());
  EXPECT_TRUE(provider->IsReady());
  provider->Dispose();
  EXPECT_FALSE(initializer->IsReady());
}

TEST_F(AnalyticsStandInTest, StepServicesNameTheirOwnClassAndWorkInTheLoadPhase) {
  TeskAnalytics facade;
  TeskPylon::PylonAnalyticsService backend;
  AnalyticsAppWrapper appWrapper;
  const struct {
    ITeskFrameworkInitializable* step;
    const char* name;
  } steps[] = {{&facade, "TeskAnalytics"}, {&backend, "PylonAnalyticsService"}, {&appWrapper, "AnalyticsAppWrapper"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    EXPECT_EQ(s.step->GetClassName(), s.name);
    auto pre = s.step->PreLoadInitAsync();
    EXPECT_TRUE(pre.IsCompletedSuccessfully());
    // Pre-loading completes but must not make the step ready; only the load phase does.
    EXPECT_FALSE(s.step->IsReady());
    auto load = s.step->LoadInitAsync();
    EXPECT_TRUE(load.IsCompletedSuccessfully());
    EXPECT_TRUE(s.step->IsReady());
  }
  // The conversion itself is the check: this stops compiling if the wrapper no longer derives from
  // the add-on interface.
  ITeskFrameworkAddonInitializable* addon = &appWrapper;  // the wrapper is an add-on step
  EXPECT_TRUE(addon);
  appWrapper.Dispose();
  backend.Dispose();
  EXPECT_FALSE(appWrapper.IsReady());
  EXPECT_FALSE(backend.IsReady());
}

}  // namespace
}  // namespace Corvane::Framework::Analytics
