// The age check and the GDPR step: the need test's 30 s, the presenter resolved only when the
// dialog is needed, the age written, and the GDPR dialog asked again after each decline.
#include <gtest/gtest.h>

#include <deque>

#include "engine/async/CompletionSource.h"
#include "engine/core/Engine.h"
#include "engine/di/Container.h"
#include "framework/privacy/FevService.h"
#include "framework/privacy/GdprService.h"
#include "tests/framework/privacy/PrivacyFakes.h"

namespace Corvane::Framework::Privacy {
namespace {

using testing::Calls;

// Implements either presenter interface with prepared answers and counts how often it is asked.
template <class T, class Presenter>
class ScriptedPresenter : public Presenter {
 public:
  engine::Task<T> ShowWithResultAsync() override {
    ++asked;
    // front() needs at least one entry, so a test that expects a dialog must fill `answers` first.
    const T answer = answers.front();
    // The last answer is kept and repeats: {false, true} answers false once and then true for
    // every later call.
    if (answers.size() > 1) answers.pop_front();
    return engine::Task<T>::FromResult(answer);
  }
  std::deque<T> answers;
  int asked = 0;
};

using AgePresenter = ScriptedPresenter<int, FEV::IAgeCheckPresenter>;
using GdprPresenter = ScriptedPresenter<bool, GDPR::IGdprPresenter>;

class AgeCheckTest : public ::testing::Test {
 protected:
  AgeCheckTest() {
    // Consents and test share one call list, so writes made by the service show up in `calls`.
    consents->calls = calls;
    presenter->answers = {34};
    container.Bind<FEV::IAgeCheckPresenter>().FromInstance(presenter);
  }
  // The factory gets a plain pointer to the fixture's container, so the service must not outlive
  // the fixture.
  FEV::FevService Service() {
    return FEV::FevService(consents, std::make_shared<FEV::CustomFevDialogAdapterFactory>(consents, &container));
  }

  engine::Engine e;
  engine::di::Container container;
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
  std::shared_ptr<testing::FakeConsents> consents = std::make_shared<testing::FakeConsents>();
  std::shared_ptr<AgePresenter> presenter = std::make_shared<AgePresenter>();
};

TEST_F(AgeCheckTest, NotNeededItCompletesAtOnceWithoutResolvingThePresenter) {
  auto service = Service();
  // No frame is run: when no check is required, the task is already complete on return.
  EXPECT_TRUE(service.StartAsync().IsCompletedSuccessfully());
  EXPECT_EQ(presenter->asked, 0);
  EXPECT_TRUE(calls->empty());
}

TEST_F(AgeCheckTest, NeededItShowsTheGamesDialogAndWritesTheAge) {
  consents->ageCheckRequired = true;
  auto service = Service();
  auto run = service.StartAsync();
  ASSERT_TRUE(e.RunUntil([&run] { return run.IsCompleted(); }, 1.0));
  EXPECT_TRUE(run.IsCompletedSuccessfully());
  EXPECT_EQ(presenter->asked, 1);
  // 34 is the presenter's scripted answer, so the list shows that the dialog's result is what gets
  // written, and just once.
  EXPECT_EQ(*calls, Calls{"age 34"});
}

TEST_F(AgeCheckTest, NeededWithoutAPresenterTheStepFails) {
  consents->ageCheckRequired = true;
  // An empty container replaces the fixture's, so there is no presenter to resolve. The failure
  // arrives as a faulted task, not as an exception out of StartAsync.
  engine::di::Container empty;
  FEV::FevService service(consents, std::make_shared<FEV::CustomFevDialogAdapterFactory>(consents, &empty));
  EXPECT_TRUE(service.StartAsync().IsFaulted());
  EXPECT_TRUE(calls->empty());
}

// A need test that never answers.
class SilentAdapter : public FEV::IAsyncFevDialogAdapter {
 public:
  // Nothing completes this source, so the need test stays pending and only the time limit can end
  // the step.
  engine::Task<bool> InitializeAsync() override { return never.Task(); }
  engine::Task<int> ShowAsync() override { return engine::Task<int>::FromResult(0); }
  engine::CompletionSource<bool> never;
};
class SilentFactory : public DialogAdapterFactoryBase<FEV::IAsyncFevDialogAdapter> {
 public:
  // Hands out the same adapter each time, so its completion source lives at least as long as the
  // factory.
  std::shared_ptr<FEV::IAsyncFevDialogAdapter> Create() override { return adapter; }
  std::shared_ptr<SilentAdapter> adapter = std::make_shared<SilentAdapter>();
};

TEST_F(AgeCheckTest, ANeedTestUnansweredFor30SecondsFailsTheStep) {
  FEV::FevService service(consents, std::make_shared<SilentFactory>());
  auto run = service.StartAsync();
  // Stops half a second short of the limit, where the step must still be pending. The next call
  // allows 1 s more, enough to cross the limit.
  e.RunFor(FEV::FevService::NeedTimeoutSeconds - 0.5);
  EXPECT_FALSE(run.IsCompleted());
  ASSERT_TRUE(e.RunUntil([&run] { return run.IsCompleted(); }, 1.0));
  EXPECT_TRUE(run.IsFaulted());
  EXPECT_TRUE(calls->empty());
}

class GdprStepTest : public ::testing::Test {
 protected:
  GdprStepTest() {
    consents->calls = calls;
    container.Bind<GDPR::IGdprPresenter>().FromInstance(presenter);
  }
  // Replaces all records with a single one for the GDPR consent, so a test sees just the answer it
  // set.
  void Record(const char* answer) {
    Pylon::Consents::Consent record;
    record.Id = GDPR::GdprService::ConsentId;
    record.Answer = Pylon::Consents::AnswerFromString(answer);
    consents->records = {record};
  }
  // Counts the adapters made.
  class CountingFactory : public GDPR::CustomGdprDialogAdapterFactory {
   public:
    using CustomGdprDialogAdapterFactory::CustomGdprDialogAdapterFactory;
    // Counts, then lets the base class build the real adapter, so the dialog path is the same as
    // without counting.
    std::shared_ptr<GDPR::IAsyncGdprDialogAdapter> Create() override {
      ++made;
      return CustomGdprDialogAdapterFactory::Create();
    }
    int made = 0;
  };
  engine::Task<> Run() { return service.StartAsync(); }

  engine::Engine e;
  engine::di::Container container;
  std::shared_ptr<Calls> calls = std::make_shared<Calls>();
  std::shared_ptr<testing::FakeConsents> consents = std::make_shared<testing::FakeConsents>();
  std::shared_ptr<GdprPresenter> presenter = std::make_shared<GdprPresenter>();
  // Members are initialised in declaration order: the factory uses `consents` and `container`, and
  // the service uses the factory, so these must stay in this sequence.
  std::shared_ptr<CountingFactory> factory = std::make_shared<CountingFactory>(consents, &container);
  GDPR::GdprService service{consents, factory};
};

TEST_F(GdprStepTest, NoRecordOrAnAnsweredOneShowsNoDialog) {
  // The empty string marks the case without a record; it is not passed to Record.
  for (const char* answer : {"", "YES", "NO"}) {
    SCOPED_TRACE(answer);
    if (*answer == '\0') {
      consents->records.clear();
    } else {
      Record(answer);
    }
    EXPECT_TRUE(Run().IsCompletedSuccessfully());
  }
  // This test sets no answers, so the presenter must not be asked at all.
  EXPECT_EQ(presenter->asked, 0);
  EXPECT_TRUE(calls->empty());
}

TEST_F(GdprStepTest, TwoDeclinesThenAnAcceptAskThreeTimesAndWriteYesOnce) {
  Record("NOT_ANSWERED");
  // Each decline leads to a fresh adapter and another dialog, so three answers mean three
  // adapters. Declines are not written; the accept ends the loop and makes the one entry in
  // `calls`.
  presenter->answers = {false, false, true};
  auto run = Run();
  ASSERT_TRUE(e.RunUntil([&run] { return run.IsCompleted(); }, 1.0));
  EXPECT_TRUE(run.IsCompletedSuccessfully());
  EXPECT_EQ(presenter->asked, 3);
  EXPECT_EQ(factory->made, 3);
  EXPECT_EQ(*calls, Calls{"answer personalised-ads-and-ua Yes"});
}

}  // namespace
}  // namespace Corvane::Framework::Privacy
