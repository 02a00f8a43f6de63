// The privacy start-up: the order of its steps, each step's guard (a failing or timed-out step is
// logged with its prefix and the next one runs), the offline skip, a second run and a run after
// disposal, and the queries it forwards.
#include "framework/privacy/PrivacyProvider.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/UrlOpener.h"
#include "engine/core/errors.h"
#include "tests/framework/privacy/PrivacyFakes.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Privacy {
namespace {

using testing::Calls;
using testing::Start;

// Drives PrivacyProvider::LoadInitAsync and compares what it did with exact lists. The fixture
// hands the provider fakes that append to one shared call list, so the order across services is
// visible, while a log capture supplies the warnings and timer lines. Each fake can be told to
// throw or time out before RunStartUp runs the load to its end. Tests that start the provider
// twice clear the call list in between, so that each comparison covers one run.
TEST(PrivacyProvider, ItsLoadPhaseCanBeHeldOrFailedForTheNextCall) {
  engine::Engine e;
  PrivacyProvider privacy;
  auto hold = privacy.Script().HoldNext(InitializationPhase::Load);
  auto held = privacy.LoadInitAsync();
  EXPECT_FALSE(held.IsCompleted());
  EXPECT_FALSE(privacy.IsReady());
  hold->TrySetResult();
  EXPECT_TRUE(held.IsCompletedSuccessfully());
  EXPECT_TRUE(privacy.IsReady());

  privacy.Script().FailNext(InitializationPhase::Load, std::make_exception_ptr(engine::IOException("consent")));
  EXPECT_TRUE(privacy.LoadInitAsync().IsFaulted());
  EXPECT_TRUE(privacy.LoadInitAsync().IsCompletedSuccessfully());
  EXPECT_EQ(privacy.Script().Calls(InitializationPhase::Load), 3);
}

// The provider over recording services that share one call list.
class PrivacyProviderTest : public ::testing::Test {
 protected:
  PrivacyProviderTest() {
    // The fakes get the shared list before the provider exists, so no call can be recorded
    // elsewhere. The provider shares ownership of the same objects, which lets a test change a
    // fake after this constructor.
    for (auto* service : std::initializer_list<testing::Recorded*>{consents.get(), erasure.get(), terms.get(),
                                                                   att.get(), fev.get(), psa.get(), tcf.get()}) {
      service->calls = calls;
    }
    provider = std::make_shared<PrivacyProvider>(consents, erasure, terms, att, fev, nullptr, sessions, nullptr,
                                                 nullptr, psa, tcf);
  }
  /// Runs one start-up to its end (the time-outs take 30 s each).
  void RunStartUp() {
    // Seven guarded steps at 30 s each would need 210 s, so the 400 s limit holds even if every
    // one timed out. The ASSERT lines leave only this helper on failure; the calling test goes on.
    auto run = provider->LoadInitAsync();
    ASSERT_TRUE(e.RunUntil([&run] { return run.IsCompleted(); }, 400.0));
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_TRUE(provider->IsReady());
  }
  // Timer lines carry a different tag, so this list can be compared whole with the expected
  // warnings.
  std::vector<std::string> Warnings() const { return log.MessagesTagged(PrivacyProvider::Tag); }

  // Declared first and therefore destroyed last, after the provider and the fakes.
  engine::Engine e;
  Framework::testing::TeskLogCapture log;
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
  std::shared_ptr<testing::FakeConsents> consents = std::make_shared<testing::FakeConsents>();
  std::shared_ptr<testing::FakeErasure> erasure = std::make_shared<testing::FakeErasure>();
  std::shared_ptr<testing::FakeTerms> terms = std::make_shared<testing::FakeTerms>();
  std::shared_ptr<testing::FakeAtt> att = std::make_shared<testing::FakeAtt>();
  std::shared_ptr<testing::FakeFev> fev = std::make_shared<testing::FakeFev>();
  std::shared_ptr<testing::FakePsa> psa = std::make_shared<testing::FakePsa>();
  std::shared_ptr<testing::FakeTcf> tcf = std::make_shared<testing::FakeTcf>();
  std::shared_ptr<testing::FakeSessionProvider> sessions = std::make_shared<testing::FakeSessionProvider>();
  std::shared_ptr<PrivacyProvider> provider;
};

// "eligible 2" is the eligibility query on the consents fake, made between the psa and att steps.
// It is recorded like a step, so it has a place in the expected order.
const Calls kWholeSequence = {"consents", "erasure", "terms", "fev", "psa", "eligible 2", "att", "tcf with dialog"};

TEST_F(PrivacyProviderTest, RunsEveryStepInOrderAndBecomesReady) {
  RunStartUp();
  EXPECT_EQ(*calls, kWholeSequence);
  for (const char* operation :
       {"ConsentsService", "ErasureService", "TermsService", "FevService", "PsaService", "AttService", "HandleShowTcf"}) {
    // A line must begin with the operation's name followed by " took "; the measured time after it
    // is not compared.
    const auto timers = log.MessagesTagged(PrivacyProvider::TimerTag);
    EXPECT_TRUE(std::any_of(timers.begin(), timers.end(),
                            [&](const std::string& line) { return line.rfind(std::string(operation) + " took ", 0) == 0; }))
        << operation;
  }
  EXPECT_TRUE(Warnings().empty());
}

// The service text must equal one of the names compared in the test below. Any other text would
// leave all fakes succeeding, and the expected warning would be missing.
struct FailingStep {
  const char* service;
  Start start;
  const char* warning;
};

// GoogleTest finds this overload by the argument's namespace and uses it to show the parameter in
// a failure message.
void PrintTo(const FailingStep& c, std::ostream* os) { *os << c.service << " " << testing::ToString(c.start); }

class PrivacySequence : public PrivacyProviderTest, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(PrivacySequence, AStepThatFailsOrTimesOutIsLoggedWithItsPrefixAndTheNextStillRuns) {
  const FailingStep& c = GetParam();
  const std::string service = c.service;
  if (service == "consents") consents->start = c.start;
  if (service == "erasure") erasure->start = c.start;
  if (service == "terms") terms->start = c.start;
  if (service == "fev") fev->start = c.start;
  if (service == "psa") psa->start = c.start;
  if (service == "att") att->start = c.start;
  if (service == "tcf with dialog") tcf->start = c.start;
  RunStartUp();
  // A step that fails is still in the list, since its fake records the call in either case; the
  // sequence is thus the same as in a run without failures.
  EXPECT_EQ(*calls, kWholeSequence);
  // Comparing the whole vector proves that the failure is logged once and that no later step adds
  // a warning of its own.
  EXPECT_EQ(Warnings(), std::vector<std::string>{c.warning});
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, PrivacySequence,
    ::testing::Values(
        FailingStep{"consents", Start::Throws, "Error starting consents service: consents refused"},
        FailingStep{"erasure", Start::Throws, "Error starting erasure service: erasure refused"},
        FailingStep{"erasure", Start::TimesOut, "Error starting erasure service: The operation has timed out."},
        FailingStep{"terms", Start::Throws, "Error starting terms service: terms refused"},
        FailingStep{"fev", Start::TimesOut, "Error starting fev service: The operation has timed out."},
        FailingStep{"psa", Start::Throws, "Error starting psa service: psa refused"},
        FailingStep{"att", Start::Throws, "Error starting att service: att refused"},
        FailingStep{"tcf with dialog", Start::TimesOut, "Error handling TCF: The operation has timed out."}),
    [](const ::testing::TestParamInfo<FailingStep>& info) {
      // Test names must be unique and may not contain spaces. The erasure service occurs twice, so
      // the start mode is part of the name, and "tcf with dialog" loses its spaces.
      std::string name = std::string(info.param.service) + testing::ToString(info.param.start);
      std::erase(name, ' ');
      return name;
    });

TEST_F(PrivacyProviderTest, WithoutTrackingEligibilityTheTrackingStepIsSkippedAndTcfStillRuns) {
  consents->eligible = false;
  RunStartUp();
  // The eligibility query is still made; only "att" is absent from the list.
  EXPECT_EQ(*calls, (Calls{"consents", "erasure", "terms", "fev", "psa", "eligible 2", "tcf with dialog"}));
  EXPECT_EQ(provider->GetTrackingStatus(), TrackingAuthorization::Status::Authorized);
}

TEST_F(PrivacyProviderTest, AFailingEligibilityTestIsReportedAsTheTrackingStep) {
  // The query throws before the att service is called, yet the warning has the att prefix: the
  // query lies inside the same guard as that step.
  consents->eligibilityThrows = true;
  RunStartUp();
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Error starting att service: no cache"});
  EXPECT_EQ(calls->back(), "tcf with dialog");
}

TEST_F(PrivacyProviderTest, AnOfflineStartShowsNothingAndStillBecomesReady) {
  // RunStartUp also asserts IsReady, so skipping the steps must not leave the provider waiting.
  sessions->ready = false;
  RunStartUp();
  EXPECT_TRUE(calls->empty());
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Session provider is not ready yet, skipping privacy initialization"});
}

TEST_F(PrivacyProviderTest, ASecondStartUpEndsAtOnceAndOneAfterDisposalRunsTheWholeSequenceAgain) {
  RunStartUp();
  // Emptied so that the check after the second load proves that no service was called again.
  calls->clear();
  // Completed as soon as it returns, without running a frame.
  EXPECT_TRUE(provider->LoadInitAsync().IsCompletedSuccessfully());
  EXPECT_TRUE(calls->empty());

  provider->Dispose();
  EXPECT_FALSE(provider->IsReady());
  // Services are disposed in the order in which they were started, with psa before att.
  EXPECT_EQ(*calls, (Calls{"dispose consents", "dispose erasure", "dispose terms", "dispose fev", "dispose psa",
                           "dispose att", "dispose tcf"}));
  calls->clear();
  RunStartUp();
  EXPECT_EQ(*calls, kWholeSequence);
}

TEST_F(PrivacyProviderTest, ThePrivacyPageIsNotOpenedWithoutAReadySession) {
  sessions->ready = false;
  // The warning is the sole effect: no address reaches UrlOpener, and the call does not throw.
  provider->ShowPrivacyPage();
  EXPECT_TRUE(engine::UrlOpener::Opened().empty());
  EXPECT_EQ(Warnings(), std::vector<std::string>{"Cannot show privacy page: Session provider is not ready"});
}

TEST(PrivacyProvider, ForwardsTheSettingsPopupsQueriesToTheTcfService) {
  engine::Engine e;
  auto tcf = std::make_shared<testing::FakeTcf>();
  // The first ten arguments are null, so these queries must work with the TCF service alone.
  PrivacyProvider privacy(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          tcf);
  EXPECT_FALSE(privacy.IsOptionsDialogRequired());
  tcf->optionsDialogRequired = true;
  EXPECT_TRUE(privacy.IsOptionsDialogRequired());
  privacy.OnShowOptionsDialogButtonClicked().Forget();
  // The request has reached the fake although the task was dropped and no frame has run.
  EXPECT_EQ(tcf->optionsDialogRequests, 1);
}

}  // namespace
}  // namespace Corvane::Framework::Privacy
