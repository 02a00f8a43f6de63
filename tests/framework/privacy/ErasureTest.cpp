// Data erasure: the start-up step for each erasure state, the notice's buttons after a request
// and at start-up, a cancel the backend refuses, the start-up limit with the notice left open,
// and the notice's texts (locale match, resource, date in local time).
#include "framework/privacy/ErasureService.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/NativeDialog.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "engine/text/Culture.h"
#include "framework/backend/PylonException.h"
#include "framework/privacy/PrivacyProvider.h"
#include "tests/support/framework/TeskLogCapture.h"
#include "tests/framework/privacy/ConsentBackend.h"

namespace Corvane::Framework::Privacy {
namespace erasure_test {

using engine::net::ScriptedTransport;
using Pylon::Eraser;
using Pylon::ErasureDialog;
using State = IErasureAdapter::State;

// 2027-03-01 14:05:00 UTC.
constexpr std::int64_t kScheduledSeconds = 1803909900;
// Thirty days earlier, 2,592,000 seconds, which gives 1801317900 or 2027-01-30 14:05:00 UTC.
constexpr std::int64_t kCreatedSeconds = kScheduledSeconds - 30LL * 24 * 3600;
// Positions in the notice shown after a request, whose buttons are OK and then the cancel button.
// The start-up notice has a single button, so there position 0 is the cancel.
constexpr int kOk = 0;
constexpr int kCancelErasure = 1;
// The text used when no registered locale matches; the pt-BR case at the end relies on it.
constexpr const char* kBuiltInButton = "Cancel Erasure";

// Builds the backend's erasure record. Its times are in milliseconds while the adapter reports
// seconds. The extra 999 ms on lastModified makes the conversion visible: the result must be cut
// down to kCreatedSeconds, not rounded up to the next second.
std::string Record(const std::string& state) {
  return engine::ordered_json{{"state", state},
                              {"created", kCreatedSeconds * 1000},
                              {"lastModified", kCreatedSeconds * 1000 + 999},
                              {"scheduledErasure", kScheduledSeconds * 1000}}
      .dump();
}

class ErasureTest : public testing::ConsentBackendTest {
 protected:
  // The members below are constructed before this body runs, so provider and factory receive
  // `sessions` before LogIn puts the adapter into it. They share the provider object, and the
  // adapter set here is the one in place when a test starts.
  ErasureTest() { LogIn(); }
  static std::string Path(const std::string& endpoint) {
    return std::string("/erasure/1/apps/") + Framework::testing::ScriptedBackend::ClientId + "/" + endpoint;
  }
  void AnswerState(int status, const std::string& body) {
    backend.Transport().Script("GET", Path("player"), ScriptedTransport::Reply(status, body));
  }
  // The empty default body goes with status 204; refusals pass a body, which can decide how the
  // refusal is understood.
  void AnswerCancel(int status, const std::string& body = "") {
    backend.Transport().Script("PUT", Path("player/cancel"), ScriptedTransport::Reply(status, body));
  }
  // Counts the cancel requests that reached the transport, whatever the reply was. This is how the
  // tests tell a cancelled erasure from a kept one.
  std::size_t Cancels() { return backend.Transport().RequestsTo("PUT", Path("player/cancel")).size(); }
  template <class Code, class T>
  static void ExpectFailure(engine::Task<T>& task, Code code, const std::string& message) {
    // The type of `code` selects the exception type to catch, so passing an ErasureDialog code and
    // an Eraser code check for different exceptions. Result() rethrows the stored failure. Any
    // other exception type escapes this helper and fails the test.
    ASSERT_TRUE(task.IsFaulted());
    try {
      task.Result();
      FAIL() << "no failure";
    } catch (const TeskPylon::PylonException<Code>& error) {
      EXPECT_EQ(error.ErrorCode(), code);
      EXPECT_EQ(error.Message(), message);
    }
  }
  // Runs frames until a notice is open and gives up after 2 seconds. It leaves the notice
  // unanswered, unlike QueueAnswers, which supplies the answer in advance.
  bool NoticeOpen() { return e.RunUntil([] { return engine::NativeDialog::Open() != nullptr; }, 2.0); }

  // Declared before `service`, which is initialised from both provider and factory; moving it
  // above them would hand it pointers that aren't constructed yet.
  std::shared_ptr<EraserProvider> provider = std::make_shared<EraserProvider>(sessions);
  std::shared_ptr<ErasureDialogAdapterFactory> factory = std::make_shared<ErasureDialogAdapterFactory>(sessions, culture);
  ErasureService service{provider, factory};
};

// --- the start-up step per erasure state --------------------------------------------------------

struct StateCase {
  // One backend reply to the state query, with whether the notice must appear and whether the
  // start-up task must fault.
  const char* name;
  int status;
  std::string body;
  bool notice;
  bool fails;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class ErasureStartTest : public ErasureTest, public ::testing::WithParamInterface<StateCase> {};

// With a notice expected, one cancel is expected too, because closing the start-up notice cancels
// the erasure. Without one, the cancel reply and the queued answer stay unused.
TEST_P(ErasureStartTest, ShowsTheNoticeOnlyForAPendingErasure) {
  const StateCase& c = GetParam();
  AnswerState(c.status, c.body);
  AnswerCancel(204);
  // Queued before the start so that the notice is answered without the test having to wait for it.
  engine::NativeDialog::QueueAnswers({0});
  auto start = service.StartAsync();
  Finish(start);
  EXPECT_EQ(start.IsFaulted(), c.fails);
  EXPECT_EQ(engine::NativeDialog::Shown().size(), c.notice ? 1u : 0u);
  EXPECT_EQ(Cancels(), c.notice ? 1u : 0u);
}

// Only SCHEDULED and IN_PROGRESS count as pending. A 404 means there is no erasure and FAILED
// means it didn't happen, so both let the start-up pass quietly; SUCCEEDED and a server error
// fault the task.
INSTANTIATE_TEST_SUITE_P(States, ErasureStartTest,
                         ::testing::Values(StateCase{"NotFound", 404, "", false, false},
                                           StateCase{"Scheduled", 200, Record("SCHEDULED"), true, false},
                                           StateCase{"InProgress", 200, Record("IN_PROGRESS"), true, false},
                                           StateCase{"Succeeded", 200, Record("SUCCEEDED"), false, true},
                                           StateCase{"Failed", 200, Record("FAILED"), false, false},
                                           StateCase{"ServerError", 500, "down", false, true}),
                         [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// An erased player is reported with the dialog's own error code, while trouble with the query
// carries an Eraser code. An HTTP error takes its message from the reply body, and a missing reply
// takes it from the transport and is told apart as NetworkError.
TEST_F(ErasureTest, TheStartUpFailuresCarryTheirCodeAndMessage) {
  AnswerState(200, Record("SUCCEEDED"));
  auto erased = service.StartAsync();
  Finish(erased);
  ExpectFailure(erased, ErasureDialog::ErrorCode::AlreadyErasedError, "Player was already erased");

  AnswerState(500, "backend down");
  auto down = service.StartAsync();
  Finish(down);
  ExpectFailure(down, Eraser::ErrorCode::OtherError, "backend down");

  backend.Transport().Script("GET", Path("player"), ScriptedTransport::NoAnswer("no route"));
  auto offline = service.StartAsync();
  Finish(offline);
  ExpectFailure(offline, Eraser::ErrorCode::NetworkError, "no route");

  // The state is known, but lastModified and scheduledErasure are absent, so the record as a whole
  // is rejected.
  AnswerState(200, R"({"state":"SCHEDULED","created":1})");
  auto malformed = service.IsErasureRequested();
  Finish(malformed);
  ExpectFailure(malformed, Eraser::ErrorCode::OtherError, "Parse error");
}

TEST_F(ErasureTest, TheStartUpNoticeHasOneButtonAndItsTitleTheLocalDate) {
  // The date in the title is formatted by the current culture, so it is fixed to en-US here to get
  // 3/1/2027 and the AM marker.
  engine::Culture culture;
  culture.name = "en-US";
  engine::Culture::SetCurrent(culture);
  // The offset is given in microseconds. Minus five hours turns 14:05 UTC into 9:05 AM, so a title
  // written in UTC would fail the check.
  e.SetLocalOffsetUs(-5LL * 3600 * 1000000);  // 09:05 on the player's clock
  AnswerState(200, Record("SCHEDULED"));
  AnswerCancel(204);
  auto start = service.StartAsync();
  ASSERT_TRUE(NoticeOpen());
  const auto* notice = engine::NativeDialog::Open();
  EXPECT_EQ(notice->title, "Your purchases, game progress, and personal data will be erased on 3/1/2027 9:05 AM");
  EXPECT_EQ(notice->message, "To continue playing, you can cancel the erasure.");
  EXPECT_EQ(notice->buttons, (std::vector<std::string>{kBuiltInButton}));
  // Whatever the platform reports, closing it cancels.
  engine::NativeDialog::Answer(7);
  Finish(start);
  EXPECT_TRUE(start.IsCompletedSuccessfully());
  EXPECT_EQ(Cancels(), 1u);
}

// The time limit ends the start-up task but not the notice. The notice stays on screen, nothing is
// cancelled while it is open, and closing it later still sends the cancel although the waiting
// task has already faulted.
TEST_F(ErasureTest, ANoticeLeftOpenPastTheStartUpLimitTimesOutAndItsLaterCloseStillCancels) {
  AnswerState(200, Record("SCHEDULED"));
  AnswerCancel(204);
  engine::testing::LogRecorder log(e);
  auto start = service.StartAsync();
  ASSERT_TRUE(NoticeOpen());
  // The wait gets one second more than the limit, and the next check makes sure the task didn't
  // end before the limit was reached.
  ASSERT_TRUE(e.RunUntil([&start] { return start.IsCompleted(); }, ErasureService::StartTimeoutSeconds + 1.0));
  EXPECT_GE(double(e.GetClock().timeUs) / 1e6, ErasureService::StartTimeoutSeconds);
  ASSERT_TRUE(start.IsFaulted());
  EXPECT_THROW(start.Result(), engine::TimeoutException);
  ASSERT_NE(engine::NativeDialog::Open(), nullptr);
  EXPECT_EQ(Cancels(), 0u);

  engine::NativeDialog::Answer(0);
  ASSERT_TRUE(e.RunUntil([this] { return Cancels() == 1u; }, 2.0));
  // The condition above is met as soon as the request is recorded. The extra frames give the reply
  // time to be handled and the log line to be written.
  e.RunFrames(3);
  EXPECT_TRUE(log.Contains("[ErasureDialog] Erasure cancelled"));
}

// Runs the real erasure service among fakes for the other steps. Its timeout must become one
// logged message rather than end the whole start-up.
TEST_F(ErasureTest, AtStartUpANoticeLeftOpenIsLoggedAsATimeOutAndTheNextStepsRun) {
  AnswerState(200, Record("SCHEDULED"));
  AnswerCancel(204);
  Framework::testing::TeskLogCapture tesk;
  auto calls = std::make_shared<testing::Calls>();
  auto consents = std::make_shared<testing::FakeConsents>();
  auto terms = std::make_shared<testing::FakeTerms>();
  auto att = std::make_shared<testing::FakeAtt>();
  auto fev = std::make_shared<testing::FakeFev>();
  auto psa = std::make_shared<testing::FakePsa>();
  auto tcf = std::make_shared<testing::FakeTcf>();
  // Each fake starts with a list of its own; pointing them all at one list lets the checks below
  // look in a single place.
  for (auto* fake : std::initializer_list<testing::Recorded*>{consents.get(), terms.get(), att.get(), fev.get(), psa.get(),
                                                              tcf.get()}) {
    fake->calls = calls;
  }
  PrivacyProvider privacy(consents, std::make_shared<ErasureService>(provider, factory), terms, att, fev, nullptr,
                          sessions, nullptr, nullptr, psa, tcf);
  auto run = privacy.LoadInitAsync();
  // The limit is the erasure timeout plus five seconds, which leaves room for the steps that
  // follow it.
  ASSERT_TRUE(e.RunUntil([&run] { return run.IsCompleted(); }, ErasureService::StartTimeoutSeconds + 5.0));
  EXPECT_TRUE(privacy.IsReady());
  // Comparing the whole list also proves that no other step logged an error under this tag.
  EXPECT_EQ(tesk.MessagesTagged(PrivacyProvider::Tag),
            std::vector<std::string>{std::string("Error starting erasure service: ") + engine::TimeoutException().Message()});
  // Terms and the TCF step with its dialog were still started, although the erasure step had
  // failed.
  EXPECT_NE(std::find(calls->begin(), calls->end(), "terms"), calls->end());
  EXPECT_NE(std::find(calls->begin(), calls->end(), "tcf with dialog"), calls->end());

  ASSERT_NE(engine::NativeDialog::Open(), nullptr);
  // The privacy start-up is over by now, yet closing the notice must still send the cancel.
  engine::NativeDialog::Answer(0);
  ASSERT_TRUE(e.RunUntil([this] { return Cancels() == 1u; }, 2.0));
}

// --- a request ----------------------------------------------------------------------------------

struct RequestCase {
  // The button pressed in the notice after a request, and how many cancel requests must follow.
  const char* name;
  int button;
  std::size_t cancels;
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class ErasureRequestTest : public ErasureTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ErasureRequestTest, TheNoticeAfterARequestKeepsOrCancelsTheErasure) {
  // The request itself is answered with the record; the state query is scripted as well.
  backend.Transport().Script("PUT", Path("player/erase"), ScriptedTransport::Reply(200, Record("SCHEDULED")));
  AnswerState(200, Record("SCHEDULED"));
  AnswerCancel(204);
  auto request = service.RequestErasureAsync();
  ASSERT_TRUE(NoticeOpen());
  // The task must stay pending while the notice is open, because the player may still take the
  // request back.
  EXPECT_FALSE(request.IsCompleted());
  EXPECT_EQ(engine::NativeDialog::Open()->buttons, (std::vector<std::string>{"OK", kBuiltInButton}));
  engine::NativeDialog::Answer(GetParam().button);
  Finish(request);
  ASSERT_TRUE(request.IsCompletedSuccessfully());
  const auto record = request.Result();
  // The returned record still says scheduled even when the cancel button was pressed; in that case
  // the cancel shows in the count of requests.
  EXPECT_EQ(record->GetState(), State::StateScheduled);
  EXPECT_EQ(record->ScheduledErasure(), kScheduledSeconds);
  EXPECT_EQ(record->Created(), kCreatedSeconds);
  // The backend sent 999 ms more than this, so the value shows the cut to whole seconds.
  EXPECT_EQ(record->LastModified(), kCreatedSeconds);
  EXPECT_EQ(Cancels(), GetParam().cancels);
}

// OK at position 0 sends nothing, and the button at position 1 sends exactly one cancel.
INSTANTIATE_TEST_SUITE_P(Buttons, ErasureRequestTest,
                         ::testing::Values(RequestCase{"OkKeepsIt", kOk, 0}, RequestCase{"CancelErasure", kCancelErasure, 1}),
                         [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

// A 204 carries no record, so the service has to get the scheduled date from the state query. The
// result and the single notice are then the same as when the reply brought the record along.
TEST_F(ErasureTest, ARequestAnsweredWithoutContentReadsTheScheduledRecord) {
  backend.Transport().Script("PUT", Path("player/erase"), ScriptedTransport::Reply(204));
  AnswerState(200, Record("SCHEDULED"));
  engine::NativeDialog::QueueAnswers({kOk});
  auto request = service.RequestErasureAsync();
  Finish(request);
  ASSERT_TRUE(request.IsCompletedSuccessfully());
  EXPECT_EQ(request.Result()->GetState(), State::StateScheduled);
  EXPECT_EQ(request.Result()->ScheduledErasure(), kScheduledSeconds);
  EXPECT_EQ(engine::NativeDialog::Shown().size(), 1u);
}

// The reply body becomes the message of the exception, and no notice appears for a request that
// was never accepted.
TEST_F(ErasureTest, ARequestTheBackendRefusesFailsWithItsBody) {
  backend.Transport().Script("PUT", Path("player/erase"), ScriptedTransport::Reply(500, "erasure backend down"));
  auto request = service.RequestErasureAsync();
  Finish(request);
  ExpectFailure(request, Eraser::ErrorCode::OtherError, "erasure backend down");
  EXPECT_TRUE(engine::NativeDialog::Shown().empty());
}

TEST_F(ErasureTest, IsErasureRequestedForEachState) {
  // SUCCEEDED counts as requested here, although the start-up step faults on it. An unfamiliar
  // state text counts as not requested and is no error.
  const std::pair<std::string, bool> cases[] = {
      {"SCHEDULED", true}, {"IN_PROGRESS", true}, {"SUCCEEDED", true}, {"FAILED", false}, {"SOMETHING", false}};
  for (const auto& entry : cases) {
    AnswerState(200, Record(entry.first));
    auto asked = service.IsErasureRequested();
    Finish(asked);
    ASSERT_TRUE(asked.IsCompletedSuccessfully()) << entry.first;
    EXPECT_EQ(asked.Result(), entry.second) << entry.first;
  }
  AnswerState(404, "");
  auto none = service.IsErasureRequested();
  Finish(none);
  EXPECT_FALSE(none.Result());
  // Asking must not show anything to the player, whatever the state.
  EXPECT_TRUE(engine::NativeDialog::Shown().empty());
}

// A 409 with this message means the erasure has begun and can't be stopped, so the dialog marks it
// as completed. The dialog is used directly because the flag is read from it and not from the
// service.
TEST_F(ErasureTest, ACancelRefusedAsBegunMarksTheErasureCompleted) {
  AnswerState(200, Record("IN_PROGRESS"));
  AnswerCancel(409, R"({"message":"Erasure can not be cancelled"})");
  engine::testing::LogRecorder log(e);
  const auto dialog = factory->Create();
  auto init = dialog->InitializeAsync();
  Finish(init);
  ASSERT_TRUE(init.IsCompletedSuccessfully());
  engine::NativeDialog::QueueAnswers({0});
  // Answer 0 leads to a cancel attempt here, whereas in the notice after a request the same
  // position is OK.
  auto show = dialog->ShowAsync(false);
  Finish(show);
  // The refusal is logged and kept in the flag, but the task itself doesn't fault.
  EXPECT_TRUE(show.IsCompletedSuccessfully());
  EXPECT_TRUE(dialog->GetErasureCompleted());
  EXPECT_TRUE(log.Contains("[ErasureDialog] Failed to cancel erasure"));

  // Any other refusal leaves it as it was.
  AnswerCancel(500, "busy");
  // A new dialog is needed, since the first one already has its flag set.
  const auto other = factory->Create();
  auto again = other->InitializeAsync();
  Finish(again);
  engine::NativeDialog::QueueAnswers({0});
  auto shown = other->ShowAsync(false);
  Finish(shown);
  EXPECT_FALSE(other->GetErasureCompleted());
}

// Repeated calls share one eraser. Dispose drops it but doesn't close the provider: the next Get
// hands out a new one.
TEST_F(ErasureTest, TheProviderKeepsOneEraserUntilDisposed) {
  const auto first = provider->Get();
  EXPECT_EQ(provider->Get(), first);
  provider->Dispose();
  EXPECT_NE(provider->Get(), first);
}

// --- the notice's texts -------------------------------------------------------------------------

struct LocaleCase {
  // `chosen` is the key expected from the table; empty means nothing matched.
  const char* name;
  std::string locale;
  std::string chosen;
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class ErasureLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// The locale is shortened from its end until it equals a key of the table. en_GB isn't there, so
// "en" is chosen, and fr-CA-x-test ends at "fr". Underscores are treated as hyphens, which is why
// pt_PT finds pt-PT.
TEST_P(ErasureLocaleTest, PicksTheLongestExactPrefix) {
  const engine::ordered_json strings = {{"en", {}}, {"fr", {}}, {"pt-PT", {}}, {"zh-Hant-TW", {}}};
  EXPECT_EQ(ErasureDialog::GetBestMatchForLocale(strings, GetParam().locale), GetParam().chosen);
}

// The search never goes sideways: pt-BR shortens to "pt", which isn't a key, and pt-PT isn't taken
// in its place. Case has to match as well, so EN-us finds nothing.
INSTANTIATE_TEST_SUITE_P(Locales, ErasureLocaleTest,
                         ::testing::Values(LocaleCase{"RegionCut", "en_GB", "en"}, LocaleCase{"Exact", "fr", "fr"},
                                           LocaleCase{"NoLanguage", "pt-BR", ""}, LocaleCase{"ExactRegion", "pt_PT", "pt-PT"},
                                           LocaleCase{"TwoCuts", "fr-CA-x-test", "fr"},
                                           LocaleCase{"CaseMatters", "EN-us", ""}, LocaleCase{"Script", "zh-Hant-TW", "zh-Hant-TW"},
                                           LocaleCase{"Empty", "", ""}),
                         [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

TEST_F(ErasureTest, TheNoticeTakesTheTextsOfTheBestMatchingLocale) {
  // {0} marks the place of the erasure date in the title.
  engine::Resources::RegisterAsset(ErasureDialog::StringsResource,
                                   {{"fr", {{"title", "Effacement le {0}"}, {"body", "Annulez-le."}, {"buttonCancel", "Annuler"}}},
                                    {"en", {{"title", "Erased on {0}"}, {"body", "Cancel it."}, {"buttonCancel", "Stop"}}}});
  const std::pair<std::string, std::string> cases[] = {
      {"fr_FR", "Annuler"}, {"en_GB", "Stop"}, {"pt-BR", kBuiltInButton}};
  AnswerState(200, Record("SCHEDULED"));
  AnswerCancel(204);
  for (const auto& entry : cases) {
    // Each round needs its own factory, because the culture is given to it when it is constructed.
    ErasureDialogAdapterFactory localized(sessions, std::make_shared<testing::FixedCulture>(entry.first));
    ErasureService localService(std::make_shared<EraserProvider>(sessions), std::make_shared<ErasureDialogAdapterFactory>(localized));
    engine::NativeDialog::QueueAnswers({0});
    auto start = localService.StartAsync();
    Finish(start);
    ASSERT_TRUE(start.IsCompletedSuccessfully()) << entry.first;
    // The shown notices pile up over the rounds, so the last one belongs to the current locale.
    EXPECT_EQ(engine::NativeDialog::Shown().back().buttons, (std::vector<std::string>{entry.second})) << entry.first;
  }
  // The first notice is the French one. Only the start of the title is compared, which leaves the
  // date format, and so the current culture, out of this check.
  EXPECT_EQ(engine::NativeDialog::Shown()[0].title.rfind("Effacement le ", 0), 0u);
}

}  // namespace erasure_test
}  // namespace Corvane::Framework::Privacy
