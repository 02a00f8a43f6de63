// The TCF consent library over the in-process consent platform: when the dialog is required,
// what initialisation tells the platform, the dialog's events and backup, and a cancellation
// while the platform calls back from its own thread.
#include "framework/privacy/pylon/tcf/Consent.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <unistd.h>

#include "engine/core/NativeDialog.h"
#include "engine/storage/FileSystem.h"
#include "framework/backend/pylon/AnalyticsClient.h"
#include "framework/privacy/pylon/tcf/ConsentPlatform.h"
#include "tests/framework/privacy/ConsentBackend.h"

namespace Corvane::Framework::Privacy {
namespace {

using engine::net::ScriptedTransport;
using Pylon::TcfConsent::ConsentPlatform;
using Pylon::TcfConsent::DebugSettings;
using Pylon::TcfConsent::ErrorCode;
using Pylon::TcfConsent::Result;
using Pylon::TcfConsent::Status;
using Pylon::TcfConsent::Internal::Consent;

// The platform's status values as plain ints, because RequiredCase stores them and SetStatus is
// called with them directly.
constexpr int kNotRequired = 1;
constexpr int kRequired = 2;
constexpr int kObtained = 3;

// Call order matters here: Load scripts the backend before Initialize runs, and debug settings are
// handed to Initialize rather than set afterwards. A test that never initialises, such as the
// refused dialog, needs no Load.
class TcfConsentTest : public testing::ConsentBackendTest {
 protected:
  TcfConsentTest() {
    // Logging in comes first because the session it works on is then handed to Consent.
    LogIn();
    consent = std::make_shared<Consent>(session);
  }
  /// The "tcf" record read, and the one an upload answers with (the answer written).
  void Load(const std::string& answer, const engine::ordered_json& properties = engine::ordered_json::object(),
            const std::string& uploadedAnswer = "YES") {
    // Both replies carry the same properties but may differ in the answer. With the default, a
    // record read as NOT_ANSWERED comes back as YES after an upload, which is what lets the dialog
    // test end with no dialog required.
    backend.Transport().Script("GET", ReadPath(), ScriptedTransport::Reply(200, Document(answer, properties)));
    backend.Transport().Script("POST", AnswerPath(), ScriptedTransport::Reply(200, Document(uploadedAnswer, properties)));
  }
  static std::string Document(const std::string& answer, const engine::ordered_json& properties) {
    engine::ordered_json list = engine::ordered_json::array();
    // Each inner pair starts with a string, so the braces build one object with named fields. The
    // sections and properties are spelled out as an empty array and an empty object because bare
    // braces would not tell the two apart.
    list.push_back({{"consentId", "tcf"},
                    {"version", "2.2"},
                    {"answer", answer},
                    {"consent", {{"sections", engine::ordered_json::array()}, {"properties", engine::ordered_json::object()}}},
                    {"properties", properties},
                    {"grants", engine::ordered_json::array()},
                    {"modified", 0}});
    return engine::ordered_json{{"consents", list}}.dump();
  }
  /// Frames until `task` ends, each after the platform's thread has made its callbacks.
  template <class T>
  void Settle(engine::Task<T>& task, int frames = 300) {
    // The frame count is a bound, so a task that never ends fails the check below instead of
    // hanging the run. Joining comes before the frame so that whatever the platform's thread
    // handed over is there for that frame to process.
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) {
      platform.JoinWorkers();
      e.RunFrames(1);
    }
    // A fatal assertion returns only from Settle, not from its caller. Callers therefore check the
    // task again before they read its result.
    ASSERT_TRUE(task.IsCompleted());
  }
  // Null settings ask for the default initialisation. A platform error comes back as an
  // unsuccessful Result on a task that still completed successfully, so the expectation below
  // fails only for a fault, a cancellation or a task that did not end.
  Result Initialize(std::shared_ptr<const Pylon::TcfConsent::Settings> settings = nullptr) {
    auto init = consent->InitializeAsync(std::move(settings));
    Settle(init);
    EXPECT_TRUE(init.IsCompletedSuccessfully());
    // Reading the result of a faulted task would throw, so a failure is made up instead and the
    // caller's own assertion can report it.
    return init.IsCompletedSuccessfully() ? init.Result() : Result::Failure(ErrorCode::Native, "faulted");
  }

  // This initialiser runs before the constructor's body, so the platform has been obtained from
  // the engine before Consent is made. It is a reference to the engine's instance, and the tests
  // steer Consent through it.
  ConsentPlatform& platform = e.Get<ConsentPlatform>();
  std::shared_ptr<Consent> consent;
};

// --- whether the dialog is required -------------------------------------------------------------

struct RequiredCase {
  // Used as the suffix of the test's name, so it must be unique in the list and hold only
  // characters that GoogleTest accepts there.
  const char* name;
  const char* answer;
  engine::ordered_json properties;
  // Applied after initialisation, not before it.
  int platformStatus;
  bool debug;
  bool required;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const RequiredCase& c, std::ostream* os) { *os << c.name; }

class TcfRequiredTest : public TcfConsentTest, public ::testing::WithParamInterface<RequiredCase> {};

TEST_P(TcfRequiredTest, IsDialogRequired) {
  const RequiredCase& c = GetParam();
  Load(c.answer, c.properties);
  // Stays null when the case has no debug settings, which selects the default initialisation.
  std::shared_ptr<const DebugSettings> debug;
  if (c.debug) {
    auto settings = std::make_shared<DebugSettings>();
    settings->ClearData = false;
    debug = settings;
  }
  ASSERT_TRUE(Initialize(debug));
  // Set last, so the case's status replaces whatever initialisation left behind. This works
  // because IsDialogRequired asks for the status when it is called: UnansweredRecord and
  // PlatformNeedsNone differ only in this value and expect opposite answers.
  platform.SetStatus(c.platformStatus);
  EXPECT_EQ(consent->IsDialogRequired(), c.required);
}

// The cases pin which input wins. A platform that needs no consent beats both an unanswered record
// and debug settings, and prompt-disabled beats a platform that requires the dialog. With status 3
// and the answer YES nothing is asked, unless prompt-forced or debug settings turn that into true.
// The flags are written once as "True" and once as "true", so their case must not matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, TcfRequiredTest,
    ::testing::Values(RequiredCase{"UnansweredRecord", "NOT_ANSWERED", engine::ordered_json::object(), kObtained, false, true},
                      RequiredCase{"PlatformRequires", "YES", engine::ordered_json::object(), kRequired, false, true},
                      RequiredCase{"ObtainedAndAnswered", "YES", engine::ordered_json::object(), kObtained, false, false},
                      RequiredCase{"PlatformNeedsNone", "NOT_ANSWERED", engine::ordered_json::object(), kNotRequired, false,
                                   false},
                      RequiredCase{"DisabledByTheRecord", "NOT_ANSWERED", {{"prompt-disabled", "True"}}, kRequired, false,
                                   false},
                      RequiredCase{"ForcedByTheRecord", "YES", {{"prompt-forced", "true"}}, kObtained, false, true},
                      RequiredCase{"DebugSettingsAsk", "YES", engine::ordered_json::object(), kObtained, true, true},
                      RequiredCase{"DebugSettingsYieldToThePlatform", "YES", engine::ordered_json::object(), kNotRequired,
                                   true, false}),
    [](const ::testing::TestParamInfo<RequiredCase>& info) { return std::string(info.param.name); });

// --- initialisation -----------------------------------------------------------------------------

TEST_F(TcfConsentTest, DefaultSettingsClearTheDebugSettingsRestoreTheBackupAndTellTheChildRule) {
  // A second platform produces a matching string and backup for the record, while the platform
  // under test starts without that data. The import counted below can then only come from the
  // record.
  ConsentPlatform other(e);
  other.SetTcData(ConsentPlatform::MakeTcString(16'000'000'000), "2~1~dv.");
  Load("NO", {{"tcstring", other.TcString()}, {"tcdata", other.ExportBackup()}});
  ASSERT_TRUE(Initialize());
  EXPECT_EQ(platform.DebugCalls(), std::vector<std::string>{"clear"});
  EXPECT_EQ(platform.Imports(), 1);
  // The test sets no child flag itself, so this value is the one the library works out without
  // debug settings.
  EXPECT_EQ(platform.LastIsChild(), true);
  EXPECT_TRUE(consent->IsInitialized());
}

TEST_F(TcfConsentTest, DebugSettingsDecideTheChildAndSkipTheBackup) {
  Load("YES");
  // The device holds TC data that the loaded record lacks, so there is something that could be
  // uploaded. The last expectation shows that debug settings keep it from being sent.
  platform.SetTcData(ConsentPlatform::MakeTcString(16'000'000'000), "");
  auto settings = std::make_shared<DebugSettings>();
  settings->IsChild = true;
  ASSERT_TRUE(Initialize(settings));
  // Only IsChild was touched, so the text also pins the defaults that DebugSettings passes on.
  EXPECT_EQ(platform.DebugCalls(), std::vector<std::string>{"set(true, true, true)"});
  EXPECT_EQ(platform.LastIsChild(), true);
  EXPECT_TRUE(backend.Transport().RequestsTo("POST", AnswerPath()).empty());
}

TEST_F(TcfConsentTest, APlatformErrorIsAResultAndLeavesItUninitialised) {
  Load("YES");
  platform.FailNextInitialize({7, "no cmp"});
  const Result result = Initialize();
  EXPECT_FALSE(result);
  // The platform's number passes through the enum unchanged, so it is compared as an int and needs
  // no named enumerator.
  EXPECT_EQ(static_cast<int>(result.ErrorCode), 7);
  EXPECT_EQ(result.ErrorMessage, "no cmp");
  EXPECT_FALSE(consent->IsInitialized());
}

TEST_F(TcfConsentTest, TheDialogBeforeInitialisationIsRefusedWithoutAPlatformCall) {
  auto show = consent->ShowDialogAsync(false);
  // No frame has run since the call, so the refusal must be there as soon as the method returns,
  // as a result and not as an exception.
  ASSERT_TRUE(show.IsCompleted());
  EXPECT_EQ(show.Result().ErrorCode, ErrorCode::NotInitialized);
  EXPECT_EQ(show.Result().ErrorMessage, "Consent has not been initialized.");
  EXPECT_TRUE(engine::NativeDialog::Shown().empty());
}

// --- the dialog ---------------------------------------------------------------------------------

struct DialogThread {
  const char* name;
  bool worker;
};

void PrintTo(const DialogThread& c, std::ostream* os) { *os << c.name; }

class TcfDialogTest : public TcfConsentTest, public ::testing::WithParamInterface<DialogThread> {};

TEST_P(TcfDialogTest, TheDialogRaisesItsEventsInOrderAndEndsAfterTheBackup) {
  // Chosen before initialisation, so in the worker case the initialisation callbacks already
  // arrive from the platform's thread.
  platform.AnswerOnWorkerThread(GetParam().worker);
  Load("NOT_ANSWERED");
  ASSERT_TRUE(Initialize());
  // The analytics events stay in the client's batches: its session never lets it post.
  const auto folder = std::filesystem::temp_directory_path() / ("dunmere-tcf-" + std::to_string(::getpid()));
  Pylon::AnalyticsClient::Context context;
  context.accessToken = [] { return std::string(); };
  context.playerId = [] { return std::string("player-1"); };
  context.appEnv = [] { return std::string("env"); };
  context.sessionReady = [] { return false; };
  context.fileSystem = engine::RealFileSystem();
  // The process id keeps test processes that run side by side out of each other's folder.
  context.dataFolder = folder;
  context.log = [](const std::string&) {};
  // Consent is never handed this client, yet its events are expected there, so the client must
  // exist before the dialog is asked for.
  auto analytics = std::make_unique<Pylon::AnalyticsClient>(std::move(context));
  // The handlers below keep a reference to this local, while consent belongs to the fixture and
  // outlives it. The dialog must therefore have ended before the body returns.
  std::vector<std::string> events;
  consent->DialogShowing().Add([&events](Pylon::TcfConsent::IConsent*, bool options) {
    events.push_back(options ? "showing options" : "showing");
  });
  consent->DialogDismissed().Add([&events](Pylon::TcfConsent::IConsent*, bool) { events.push_back("dismissed"); });
  consent->StatusChanged().Add([&events](Pylon::TcfConsent::IConsent*, Status status) {
    events.push_back(std::string("status ") + Pylon::TcfConsent::ToString(status));
  });
  auto show = consent->ShowDialogIfRequiredAsync();
  // The dialog opens some frames after the call, and it can be answered only once it is open.
  ASSERT_TRUE(e.RunUntil([] { return engine::NativeDialog::Open() != nullptr; }, 2.0));
  EXPECT_EQ(engine::NativeDialog::Open()->title, ConsentPlatform::DialogTitle);
  engine::NativeDialog::Answer(ConsentPlatform::AcceptAll);
  Settle(show);
  ASSERT_TRUE(show.IsCompletedSuccessfully());
  EXPECT_TRUE(show.Result());
  // The order is the contract and must be the same for both threads: the new status is announced
  // only after the dismissal.
  EXPECT_EQ(events, (std::vector<std::string>{"showing", "dismissed", "status Obtained"}));
  // The device's new TC data went to the record before the dialog's operation ended.
  const auto posts = backend.Transport().RequestsTo("POST", AnswerPath());
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(engine::ordered_json::parse(posts[0].body)["properties"]["tcstring"], platform.TcString());
  // Both halves are needed: the platform's status is now Obtained, and the scripted upload reply
  // turned the record's answer into YES.
  EXPECT_FALSE(consent->IsDialogRequired());

  analytics->Flush();
  std::vector<engine::ordered_json> dialogEvents;
  for (const auto& batch : analytics->Batches()) {
    for (const auto& event : batch.events) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      // The events are copied because the client is destroyed before they are checked.
      if (event["type"].get<std::string>().rfind("sdk_tcf_", 0) == 0) dialogEvents.push_back(event);
    }
  }
  // The client goes before its folder, so nothing is still using the files when they are removed.
  analytics.reset();
  std::filesystem::remove_all(folder);
  ASSERT_EQ(dialogEvents.size(), 2u);
  EXPECT_EQ(dialogEvents[0]["type"], "sdk_tcf_check_show_consent");
  // These values describe the moment before the dialog: the answer is still "notanswered" and the
  // status "required", although both have changed by now. The version is the one Document writes
  // into the record.
  EXPECT_EQ(dialogEvents[0]["parameters"], (engine::ordered_json{{"consent_answer", "notanswered"},
                                                                 {"popup_version", "2.2"},
                                                                 {"cmp_status", "required"},
                                                                 {"consent_shown", true},
                                                                 {"prompt_disabled", false},
                                                                 {"prompt_forced", false},
                                                                 {"is_options_dialog", false}}));
  EXPECT_EQ(dialogEvents[1]["type"], "sdk_tcf_consent_closed");
  EXPECT_EQ(dialogEvents[1]["parameters"], (engine::ordered_json{{"is_options_dialog", false}}));
}

INSTANTIATE_TEST_SUITE_P(Threads, TcfDialogTest,
                         ::testing::Values(DialogThread{"MainThread", false}, DialogThread{"PlatformThread", true}),
                         [](const ::testing::TestParamInfo<DialogThread>& info) { return std::string(info.param.name); });

TEST_F(TcfConsentTest, ACancellationWhileThePlatformCallsBackFromItsThreadEndsCancelledAndChangesNothing) {
  Load("YES");
  platform.AnswerOnWorkerThread(true);
  int statusChanges = 0;
  consent->StatusChanged().Add([&statusChanges](Pylon::TcfConsent::IConsent*, Status) { ++statusChanges; });
  // Which side wins differs from run to run, so the race is repeated to give both orders a chance.
  for (int round = 0; round < 20; ++round) {
    platform.Hold();
    engine::CancellationTokenSource caller;
    auto init = consent->InitializeAsync(nullptr, caller.Token());
    // Waits until the platform has received this round's call, so the cancellation never comes too
    // early to race. The counter runs across rounds: round 0 waits for 1 and round 19 for 20.
    ASSERT_TRUE(e.RunUntil([this, round] { return platform.Initializations() == round + 1; }, 2.0));
    // The platform's answer and the cancellation race.
    platform.Release();
    caller.Cancel();
    // Joining first means the platform's callback has been made, early or late, before the frames
    // that would deliver it. No frame runs between the release and the cancellation, so even an
    // answer that came first must end as cancelled.
    platform.JoinWorkers();
    e.RunFrames(2);
    ASSERT_TRUE(init.IsCompleted());
    EXPECT_TRUE(init.IsCanceled()) << round;
  }
  EXPECT_EQ(statusChanges, 0);
}

}  // namespace
}  // namespace Corvane::Framework::Privacy
