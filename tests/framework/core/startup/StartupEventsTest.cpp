// The start-up's analytics events and lines over the real composition: a run where one step
// keeps failing for a while, and what a run with credentials in the environment lets out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/errors.h"
#include "engine/di/SignalBus.h"
#include "engine/testing/LogRecorder.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/core/config/TeskFrameworkSecrets.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/lifecycle/SceneLoadSignal.h"
#include "framework/core/startup/TeskFrameworkInitializer.h"
#include "framework/privacy/PrivacyProvider.h"
#include "tests/support/framework/FrameworkComposition.h"
#include "tests/support/framework/ScriptedBackend.h"

namespace Corvane::Framework {
namespace {

using Analytics::AnalyticsParameters;
using Strings = std::vector<std::string>;

class StartupEventsTest : public ::testing::Test, protected testing::FrameworkComposition {
 protected:
  std::shared_ptr<Privacy::PrivacyProvider> Privacy() { return PrivacyService(); }
  /// The "step"/"phase" events of one step, as "start Load" / "end Load".
  Strings RunsOf(const std::string& step) {
    Strings runs;
    for (const auto& event : analytics->Events()) {
      const auto* name = event.Parameters.Find("step");
      if (!name || name->ToString() != step) continue;
      runs.push_back((event.Name == "start_loading_step" ? "start " : "end ") +
                     event.Parameters.Find("phase")->ToString());
    }
    return runs;
  }
};

TEST_F(StartupEventsTest, AStepFailingInTheLoadPhaseSendsOneErrorEventPerFailedRun) {
  Compose();
  Privacy()->Script().FailNext(InitializationPhase::Load,
                              std::make_exception_ptr(engine::IOException("consent records unreachable")), 2);
  Start();
  auto gateway = Gateway();
  EXPECT_FALSE(gateway->IsReady());
  engine.RunFor(3.0);
  ASSERT_TRUE(gateway->IsReady());

  // Every run sends its start and its end. A retry starts inside the failed run, so the three
  // load runs end together once the last succeeds, the innermost first; the innermost took no
  // time and writes no duration line.
  EXPECT_EQ(RunsOf("pylon_privacy"), (Strings{"start PreLoad", "end PreLoad", "start Load", "start Load", "start Load",
                                             "end Load", "end Load", "end Load"}));
  EXPECT_EQ(With("pylon_privacy-"),
            (Strings{"log TeskFrameworkInitialization: pylon_privacy-Load Initialization Duration: 1000.02 ms@120",
                     "log TeskFrameworkInitialization: pylon_privacy-Load Initialization Duration: 2000.04 ms@120"}));
  const auto progress = analytics->EventsNamed("log_progress");
  ASSERT_EQ(progress.size(), 2u);
  for (const auto& event : progress) {
    EXPECT_EQ(event.Parameters,
              (AnalyticsParameters{{"progress_name", "pylon_privacy-Error"}, {"progress_status", std::int32_t{2}}}));
  }
  const std::string error =
      "log TeskFrameworkInitialization: Error in loading step: pylon_privacy\nIOException: consent records unreachable";
  EXPECT_EQ(With("Error in loading step"), (Strings{error + "@0", error + "@60"}));

  // The summary counts the fifteen steps of the list, not the 32 runs.
  EXPECT_EQ(Events("start_loading_step"), 32u);
  const auto done = analytics->EventsNamed("sdk_loading_event");
  ASSERT_EQ(done.size(), 1u);
  ASSERT_EQ(done[0].Parameters.size(), 2u);
  EXPECT_EQ(done[0].Parameters.begin()->first, "duration");
  EXPECT_EQ((done[0].Parameters.begin() + 1)->first, "steps");
  EXPECT_EQ(done[0].Parameters, (AnalyticsParameters{{"duration", 2000.04}, {"steps", std::int32_t{15}}}));
  EXPECT_EQ(With("has initialized"),
            Strings{"log TeskFrameworkInitialization: Tesk Framework has initialized! Total Loading Duration: 2000.04 "
                    "ms@120"});
}


/// Sets environment variables for one test and takes them away again.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(std::vector<std::pair<std::string, std::string>> variables)
      : variables_(std::move(variables)) {
    for (const auto& [name, value] : variables_) ::setenv(name.c_str(), value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    for (const auto& [name, value] : variables_) ::unsetenv(name.c_str());
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  const std::vector<std::pair<std::string, std::string>>& Variables() const { return variables_; }

 private:
  std::vector<std::pair<std::string, std::string>> variables_;
};

TEST_F(StartupEventsTest, CredentialsFromTheEnvironmentReachTheSettingsButNoLineOrEvent) {
  const ScopedEnvironment secrets({{TeskFrameworkSecrets::ClientSecretVariable, "cs-7f3a91"},
                                   {TeskFrameworkSecrets::AnalyticsSecretKeyIosVariable, "ak-ios-52c1"},
                                   {TeskFrameworkSecrets::AnalyticsSecretKeyAndroidVariable, "ak-and-09be"},
                                   {TeskFrameworkSecrets::MediationSdkKeyVariable, "msk-44d0"},
                                   {TeskFrameworkSecrets::BidderAppIdIosVariable, "bid-ios-e81f"},
                                   {TeskFrameworkSecrets::BidderAppIdAndroidVariable, "bid-and-3c27"}});
  engine::testing::LogRecorder console(engine);
  // The calendar's post-load step needs a logged-in session.
  backendMode = Backend::Scripted;
  Compose();
  backend->AnswerConfiguration(R"({"TeskFrameworkConfigData": {"hasPylonLiveOpsCalendar": true}})");
  backend->Transport().Script("POST", "/eventcalendar/1/apps/" + container.Resolve<TeskFrameworkSettings>()->ClientId().value_or("") + "/players/player-1/events",
                              engine::net::ScriptedTransport::Reply(200, R"({"calendarId": "c1", "calendarName": "C", "events": []})"));
  Privacy()->Script().FailNext(InitializationPhase::Load, std::make_exception_ptr(engine::IOException("offline")));
  Start();
  ASSERT_TRUE(engine.RunUntil([this] { return Gateway()->IsReady(); }, 10.0));
  container.Resolve<engine::di::SignalBus>()->Fire(SceneLoadSignal{"Main", LoadingStatus::LoadComplete});
  engine.RunFor(1.0);
  ASSERT_EQ(Events("sdk_post_loading_event"), 1u);

  auto settings = container.Resolve<TeskFrameworkSettings>();
  EXPECT_EQ(settings->ClientSecret(), "cs-7f3a91");
  EXPECT_EQ(settings->MediationSdkKey(), "msk-44d0");
  EXPECT_FALSE(With("GameParameterData from Pylon").empty());

  Sync();
  Strings said = trace;
  for (const auto& line : console.Lines()) said.push_back(line.message);
  for (const auto& event : analytics->Events()) {
    for (const auto& [name, value] : event.Parameters) said.push_back(name + "=" + value.ToString());
  }
  for (const auto& [variable, secret] : secrets.Variables()) {
    for (const auto& line : said) EXPECT_EQ(line.find(secret), std::string::npos) << variable << " in: " << line;
  }
}

// The authored record's interval (0.2 s, above 0) fixes the timed trigger; the interval read from
// the remote entry before the rotator is made decides whether the timer runs at all. The load
// phase's step completions come after the rotator is made and never advance a timed one.
TEST(StartupLoadingMessages, TheRemoteIntervalDrivesTheMessagesOnTheAuthoredTimedTrigger) {
  struct Case {
    double remoteInterval;
    Strings shown;  // at frames 0, 30, 60 and 90 (1/60 s each)
  };
  const Case cases[] = {
      {0.5, {"A", "B", "C", "A"}},
      {0.0, {"A", "A", "A", "A"}},
      {-1.0, {"A", "A", "A", "A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remoteInterval);
    testing::FrameworkComposition run;
    run.Compose();
    run.CacheConfiguration(engine::ordered_json{{"TeskFrameworkConfigData",
                              {{"loadingScreenTextEnabled", true},
                               {"loadingMessages", {"A", "B", "C"}},
                               {"loadingMessageIntervalSeconds", c.remoteInterval}}}});
    auto initializer = run.container.Resolve<ITeskFrameworkInitializer>();
    run.Start();
    ASSERT_TRUE(run.Gateway()->IsReady());
    Strings shown;
    for (int i = 0; i < 4; ++i) {
      if (i > 0) run.engine.RunFrames(30);
      shown.push_back(initializer->CurrentLoadingInfo().Value().value_or("<none>"));
    }
    EXPECT_EQ(shown, c.shown);
  }
}

}  // namespace
}  // namespace Corvane::Framework
