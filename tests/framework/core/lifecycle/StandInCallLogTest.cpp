/*
 * Reads back the call log that belongs to the engine, where each entry holds a service, the call's
 * text and the frame it came in, and prints as "Service.Call@frame". The composed tests use it as
 * a timeline: they drive start-up, pause, return and restart, then compare whole lines. The order
 * of the lines shows who was called first, and the number after the @ shows when.
 */
#include "framework/core/lifecycle/StandInCallLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "tests/support/framework/FrameworkComposition.h"
#include "tests/support/framework/ScriptedAds.h"

namespace Corvane::Framework {
namespace {

using Strings = std::vector<std::string>;

// Keeps the order of the lines that stay. An empty fragment is found in every string, so it would
// drop them all.
Strings Without(const Strings& lines, const std::string& fragment) {
  Strings kept;
  for (const auto& line : lines) {
    if (line.find(fragment) == std::string::npos) kept.push_back(line);
  }
  return kept;
}

TEST(StandInCallLog, KeepsNothingWithoutAnEngineAndStampsEachCallWithItsFrame) {
  // There is no engine to hold the entry yet, so the call is dropped without failing. The size
  // check below expects 2 entries, not 3.
  StandInCallLog::Record("Nobody", "Call()");
  engine::Engine e;
  e.RunFrames(2);
  // Two frames have run, so this entry is stamped 2; the single Step() that follows makes it 3 for
  // the next one.
  StandInCallLog::Record("First", "Call(1)");
  e.Step();
  StandInCallLog::Record("Second", "Call(2)");
  const auto& entries = e.Get<StandInCallLog>().Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0], (StandInCallLog::Entry{2, "First", "Call(1)"}));
  EXPECT_EQ(e.Get<StandInCallLog>().Lines(), (Strings{"First.Call(1)@2", "Second.Call(2)@3"}));
}

class StandInCallOrderTest : public ::testing::Test, protected testing::FrameworkComposition {};

TEST_F(StandInCallOrderTest, TheStartUpCallsEachServiceInStepOrderInsideItsStepsEvents) {
  constexpr int kHeldFrames = 3;
  Compose();
  // The hold has to be set before Start(), which calls the provider's load step at frame 0. The
  // step then stays open for the 3 held frames, and its end event carries @3.
  auto hold = PrivacyService()->Script().HoldNext(InitializationPhase::Load);
  Start();
  engine.RunFrames(kHeldFrames);
  hold->TrySetResult();

  // The filter takes out the tracked events, which leaves the init calls. All seven carry @0:
  // holding the privacy step does not delay the services listed after it.
  EXPECT_EQ(Without(Calls().With("InitAsync()"), "TeskAnalytics.Track"),
            (Strings{"PylonHandler.PreLoadInitAsync()@0", "ForceUpdateService.PreLoadInitAsync()@0",
                     "TeskAnalytics.LoadInitAsync()@0", "PylonAnalyticsService.LoadInitAsync()@0",
                     "PrivacyProvider.LoadInitAsync()@0", "DeepLinkService.LoadInitAsync()@0",
                     "AnalyticsAppWrapper.LoadInitAsync()@0"}));
  // The held step's service is called inside its start and end events, which the release ends.
  EXPECT_EQ(Calls().With("pylon_privacy,phase=Load"),
            (Strings{"TeskAnalytics.TrackEvent(start_loading_step,step=pylon_privacy,phase=Load)@0",
                     "TeskAnalytics.TrackEvent(end_loading_step,step=pylon_privacy,phase=Load)@" +
                         std::to_string(kHeldFrames)}));
  // The steps of a phase start together: the privacy provider is called between its step's
  // start event and the next step's.
  const Strings privacyOnward = {"TeskAnalytics.TrackEvent(start_loading_step,step=pylon_privacy,phase=Load)@0",
                                 "PrivacyProvider.LoadInitAsync()@0",
                                 "TeskAnalytics.TrackEvent(start_loading_step,step=deeplink_init,phase=Load)@0"};
  const auto lines = Calls().Lines();
  const auto from = std::find(lines.begin(), lines.end(), privacyOnward[0]);
  // Without the start event, std::find returns end() and the distance is 0. The check 3 <= 0 then
  // stops the test before the range below reads past the end.
  ASSERT_LE(privacyOnward.size(), static_cast<std::size_t>(lines.end() - from));
  EXPECT_EQ(Strings(from, from + privacyOnward.size()), privacyOnward);
}

TEST_F(StandInCallOrderTest, PauseAndReturnReachTheServicesInRelayOrderAndARestartDisposesInBindingOrder) {
  Compose();
  Start();
  engine.Step();
  // Removes the start-up entries, so the comparison below sees pause and return alone. The one
  // Step() before it is why those are stamped @1.
  Calls().Clear();
  engine.SetPaused(true);
  engine.SetPaused(false);
  EXPECT_EQ(Calls().Lines(), (Strings{"TeskAnalytics.OnApplicationPaused(true)@1",
                                      "PylonHandler.OnApplicationPaused(true)@1",
                                      "TeskAnalytics.OnApplicationPaused(false)@1",
                                      "PylonHandler.OnApplicationPaused(false)@1"}));
  // The real ad service is asked for the ad on return only.
  EXPECT_EQ(testing::AdRequestCalls(), (Strings{"ShowAppOpen(SoftLaunch,soft_launch)"}));

  Calls().Clear();
  // Disposal and the new start-up both happen inside this call: no frame is run afterwards, yet
  // the log already holds lines of both, all at frame 1.
  Gateway()->Restart();
  const Strings disposals = Calls().With("Dispose()");
  EXPECT_EQ(disposals,
            (Strings{"PrivacyProvider.Dispose()@1", "PylonHandler.Dispose()@1", "PylonAnalyticsService.Dispose()@1",
                     "AnalyticsAppWrapper.Dispose()@1", "ForceUpdateService.Dispose()@1"}));
  // The new start-up begins only once every service is down.
  const auto lines = Calls().Lines();
  ASSERT_GT(lines.size(), disposals.size());
  // Five disposals were found, so index 5 is the place right after them. A start event logged
  // before the last disposal would not stand here.
  EXPECT_EQ(lines[disposals.size()], "TeskAnalytics.TrackEvent(start_loading_step,step=pylon_init,phase=PreLoad)@1");
}

}  // namespace
}  // namespace Corvane::Framework
