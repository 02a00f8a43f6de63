// The TCF consent step: the wait for the remote switch, the initialisation's time limit, and
// what it does with the library's error results.
#include "framework/privacy/TcfConsentService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <ostream>

#include "engine/async/CompletionSource.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/json/JsonRecord.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/log/IDebugAdapter.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Privacy::TCF {
namespace tcf_consent_service_test {

using Pylon::TcfConsent::ErrorCode;
using Pylon::TcfConsent::Result;
using Pylon::TcfConsent::Status;

// Runs TcfConsentService against a fake configuration provider, a fake consent library and a
// recording log, with the engine's clock moved on by frames. The service waits for the
// configuration status, then takes an adapter from the factory, initialises it and asks it for the
// dialog. Tests set the status and the factory's prototype before that point, because the factory
// copies the prototype each time an adapter is created. Afterwards they read the adapters made,
// the dialogs each one recorded and the logged lines.
class FakeAppConfiguration : public TeskPylon::IAppConfigurationProvider {
 public:
  TeskPylon::AppConfigStatus CurrentAppConfigStatus() const override { return status; }
  std::int32_t ConfigHash() const override { return 0; }
  bool IsReady() const override { return true; }
  engine::Event<>& OnConfigSet() override { return configSet_; }
  std::int32_t GetConfigsHashcode() const override { return 0; }
  void Dispose() override {}
  // The one input that tests change here. The dialog switch itself comes from Configs below, as
  // this provider has no entries.
  TeskPylon::AppConfigStatus status = TeskPylon::AppConfigStatus::None;

 protected:
  std::optional<engine::ordered_json> EntryJson(const std::string&, bool) override { return std::nullopt; }
  std::shared_ptr<const TeskPylon::ConfigDictionary> Dictionary() const override { return nullptr; }
  void LogLine(const std::string&) const override {}

 private:
  engine::Event<> configSet_;
};

// Consent library whose results are set in advance. Each dialog request is noted in `shown` before
// its result is returned, so a request that ends in an error is counted as well.
class FakeConsent : public IConsentAdapter {
 public:
  engine::Task<Result> InitializeAsync(std::shared_ptr<const Pylon::TcfConsent::Settings>, engine::CancellationToken) override {
    ++initializations;
    // Nothing completes pendingInit, so the service's own time limit has to end the wait.
    if (!initResult) return pendingInit.Task();
    return engine::Task<Result>::FromResult(*initResult);
  }
  engine::Task<Result> ShowDialogAsync(bool isOptionsDialog, engine::CancellationToken) override {
    shown.push_back(isOptionsDialog ? "options" : "onboarding");
    return engine::Task<Result>::FromResult(Result::Success());
  }
  engine::Task<Result> ShowDialogIfRequiredAsync(engine::CancellationToken) override {
    shown.push_back("if required");
    Result next = Result::Success();
    // Scripted results are used up in order; once they run out, each further request succeeds.
    if (!showResults.empty()) {
      next = showResults.front();
      showResults.pop_front();
    }
    return engine::Task<Result>::FromResult(next);
  }
  bool IsDialogRequired() override { return true; }
  // Constant, so a false answer from the service must come from the service itself.
  bool IsOptionsDialogRequired() override { return true; }
  Status GetStatus() override { return Status::Obtained; }

  /// None: the initialisation never ends.
  std::optional<Result> initResult = Result::Success();
  engine::CompletionSource<Result> pendingInit;
  std::deque<Result> showResults;
  int initializations = 0;
  std::vector<std::string> shown;
};

class FakeFactory : public ConsentAdapterFactory {
 public:
  std::shared_ptr<IConsentAdapter> Create() override {
    // A copy keeps each adapter's counts apart. The scripted results are then cleared from the
    // prototype, otherwise a second adapter would repeat the error that caused it to be made.
    made.push_back(std::make_shared<FakeConsent>(prototype));
    // The scripted dialog results are the first object's.
    prototype.showResults.clear();
    return made.back();
  }
  FakeConsent prototype;
  // Adapters in the order of creation, kept alive so that tests can inspect them after the step
  // has ended.
  std::vector<std::shared_ptr<FakeConsent>> made;
};

// The service's lines, "level: message".
class RecordingDebug : public IDebugAdapter {
 public:
  void Log(const TeskLogValue&, const TeskLogValue& message) override { Add("info", message); }
  void LogWarning(const TeskLogValue&, const TeskLogValue& message) override { Add("warning", message); }
  void LogError(const TeskLogValue&, const TeskLogValue& message) override { Add("error", message); }
  // Matches a whole line, level included, so "warning: x" does not satisfy a search for "error:
  // x".
  bool Contains(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  std::vector<std::string> lines;

 private:
  // The tag is dropped, and a message without a value is stored as empty text.
  void Add(const char* level, const TeskLogValue& message) { lines.push_back(std::string(level) + ": " + message.Value().value_or("")); }
};

std::shared_ptr<TeskFrameworkConfigs> Configs(bool tcfDialogEnabled) {
  TeskFrameworkConfigs::TeskFrameworkConfigData data;
  std::string error;
  // The flag goes through the JSON reader under its configuration key. EXPECT is used because
  // GoogleTest's ASSERT macros cannot stand in a function that returns a value.
  EXPECT_TRUE(engine::TryReadJson(engine::ordered_json{{"tcfConsentDialogEnabled", tcfDialogEnabled}}, data, &error)) << error;
  return std::make_shared<TeskFrameworkConfigs>(data);
}

class TcfConsentServiceTest : public ::testing::Test {
 protected:
  void Make(bool remoteFlag) {
    // Built per test and not in the constructor, because the flag is fixed once the service has
    // its configuration.
    service = std::make_unique<TcfConsentService>(appConfig, factory, debug, Configs(remoteFlag));
  }
  // The engine clock counts microseconds.
  double Seconds() const { return double(e.GetClock().timeUs) / 1e6; }

  engine::Engine e;
  std::shared_ptr<RecordingDebug> debug = std::make_shared<RecordingDebug>();
  std::shared_ptr<FakeAppConfiguration> appConfig = std::make_shared<FakeAppConfiguration>();
  std::shared_ptr<FakeFactory> factory = std::make_shared<FakeFactory>();
  std::unique_ptr<TcfConsentService> service;
};

TEST_F(TcfConsentServiceTest, ARemoteSwitchFetchedWithinFiveSecondsTurnsTheDialogOff) {
  Make(false);
  auto start = service->StartAsync(true);
  // At 60 frames a second this is two seconds, well inside the five-second wait, so the step must
  // still be pending.
  e.RunFrames(120);
  EXPECT_FALSE(start.IsCompleted());
  appConfig->status = TeskPylon::AppConfigStatus::Fetched;
  ASSERT_TRUE(e.RunUntil([&start] { return start.IsCompleted(); }, 1.0));
  EXPECT_TRUE(start.IsCompletedSuccessfully());
  // The step ended because the status changed, not because the wait ran out.
  EXPECT_LT(Seconds(), TcfConsentService::ConfigurationWaitSeconds);
  // With the switch off, no consent adapter is even created.
  EXPECT_TRUE(factory->made.empty());
  EXPECT_FALSE(service->IsOptionsDialogRequired());
  // The button does nothing, but its task still completes successfully.
  auto button = service->OnShowOptionsDialogButtonClicked();
  EXPECT_TRUE(button.IsCompletedSuccessfully());
}

TEST_F(TcfConsentServiceTest, WithoutAFetchedConfigurationItWaitsFiveSecondsAndKeepsTheDialogOn) {
  Make(false);
  // A cached configuration does not end the wait; only a fetched one does.
  appConfig->status = TeskPylon::AppConfigStatus::Cached;
  auto start = service->StartAsync(true);
  ASSERT_TRUE(e.RunUntil([&start] { return start.IsCompleted(); }, 10.0));
  EXPECT_TRUE(start.IsCompletedSuccessfully());
  EXPECT_GE(Seconds(), TcfConsentService::ConfigurationWaitSeconds);
  EXPECT_TRUE(debug->Contains("warning: Reading app configuration operation time out!"));
  ASSERT_EQ(factory->made.size(), 1u);
  // The switch passed to Make was false, yet the dialog is requested: without a fetched
  // configuration that value is not applied.
  EXPECT_EQ(factory->made[0]->shown, std::vector<std::string>{"if required"});
  EXPECT_TRUE(service->IsOptionsDialogRequired());
  auto button = service->OnShowOptionsDialogButtonClicked();
  EXPECT_EQ(factory->made[0]->shown.back(), "options");
}

TEST_F(TcfConsentServiceTest, AnInitialisationLongerThanThirtySecondsFailsTheStep) {
  Make(true);
  appConfig->status = TeskPylon::AppConfigStatus::Fetched;
  // Without a result the initialisation stays pending in each adapter made from the prototype.
  factory->prototype.initResult.reset();
  auto start = service->StartAsync(true);
  // 29 seconds of frames, just short of the limit; the two seconds allowed below then reach past
  // 30.
  e.RunFrames(60 * 29);
  EXPECT_FALSE(start.IsCompleted());
  ASSERT_TRUE(e.RunUntil([&start] { return start.IsCompleted(); }, 2.0));
  ASSERT_TRUE(start.IsFaulted());
  // Reading the result of a faulted task throws the stored exception, which shows its type.
  EXPECT_THROW(start.Result(), engine::TimeoutException);
  EXPECT_TRUE(factory->made[0]->shown.empty());
}

TEST_F(TcfConsentServiceTest, StartedWithoutTheDialogItOnlyInitialises) {
  Make(true);
  appConfig->status = TeskPylon::AppConfigStatus::Fetched;
  auto start = service->StartAsync(false);
  ASSERT_TRUE(e.RunUntil([&start] { return start.IsCompleted(); }, 1.0));
  EXPECT_TRUE(start.IsCompletedSuccessfully());
  ASSERT_EQ(factory->made.size(), 1u);
  EXPECT_EQ(factory->made[0]->initializations, 1);
  EXPECT_TRUE(factory->made[0]->shown.empty());
}

struct ResultCase {
  const char* name;
  std::optional<Result> init;
  std::vector<Result> shows;
  // How many adapters the factory made; 2 means that the service started over with a new one.
  std::size_t objects;
  // Dialog requests added up over all adapters, including those answered with an error.
  std::size_t dialogs;
  const char* line;
};

void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

class TcfConsentResultTest : public TcfConsentServiceTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(TcfConsentResultTest, ErrorResultsEndTheStepWithALineOrInitialiseAgain) {
  const ResultCase& c = GetParam();
  Make(true);
  appConfig->status = TeskPylon::AppConfigStatus::Fetched;
  // Both must be set before StartAsync, since the adapter is copied from the prototype during the
  // step.
  factory->prototype.initResult = c.init;
  factory->prototype.showResults.assign(c.shows.begin(), c.shows.end());
  auto start = service->StartAsync(true);
  ASSERT_TRUE(e.RunUntil([&start] { return start.IsCompleted(); }, 1.0));
  EXPECT_TRUE(start.IsCompletedSuccessfully());
  EXPECT_EQ(factory->made.size(), c.objects);
  std::size_t dialogs = 0;
  for (const auto& made : factory->made) dialogs += made->shown.size();
  EXPECT_EQ(dialogs, c.dialogs);
  EXPECT_TRUE(debug->Contains(c.line)) << c.line;
}

// In the last case the first adapter answers NotInitialized, so a second is made and initialised.
// Its queue is empty and its dialog succeeds, which gives 2 objects and 2 dialogs. The other
// errors end the step without faulting it: a failed initialisation is logged as a warning with no
// dialog, and DialogNotRequired as an error after one request.
INSTANTIATE_TEST_SUITE_P(
    Results, TcfConsentResultTest,
    ::testing::Values(
        ResultCase{"InitialisationError", Result::Failure(ErrorCode::Native, "no cmp"), {}, 1, 0, "warning: (Native) no cmp"},
        ResultCase{"DialogNotRequired", Result::Success(), {Result::Failure(ErrorCode::DialogNotRequired, "nothing to ask")},
                   1, 1, "error: (DialogNotRequired) nothing to ask"},
        ResultCase{"NotInitializedInitialisesAgain",
                   Result::Success(),
                   {Result::Failure(ErrorCode::NotInitialized, "Consent has not been initialized.")},
                   2,
                   2,
                   "info: Initialization operation completed successfully."}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

}  // namespace tcf_consent_service_test
}  // namespace Corvane::Framework::Privacy::TCF
