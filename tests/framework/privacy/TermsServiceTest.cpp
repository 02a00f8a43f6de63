// The terms of service: the dialog's texts come from the "tos" record, the link opens the terms
// page and a fresh dialog follows, acceptance is written by the dialog and by the service, and
// an accepted or incomplete record shows nothing.
#include "framework/privacy/TermsService.h"

#include <gtest/gtest.h>

#include "engine/core/NativeDialog.h"
#include "engine/core/UrlOpener.h"
#include "framework/backend/PylonException.h"
#include "framework/privacy/ConsentsService.h"
#include "tests/framework/privacy/ConsentBackend.h"

namespace Corvane::Framework::Privacy {
namespace {

using engine::net::ScriptedTransport;
using testing::RecordSpec;

constexpr int kAccept = 0;
constexpr int kTermsLink = 1;

class TermsServiceTest : public testing::ConsentBackendTest {
 protected:
  TermsServiceTest() { LogIn(); }
  void AnswerPost(const std::vector<RecordSpec>& records) {
    backend.Transport().Script("POST", AnswerPath(), ScriptedTransport::Reply(200, testing::ConsentsDocument(records)));
  }
  /// Starts the service's consents (as the first privacy step does) and then the terms step.
  engine::Task<> StartTerms() {
    auto start = consents->StartAsync();
    Finish(start);
    return terms.StartAsync();
  }

  std::shared_ptr<ConsentsService> consents = std::make_shared<ConsentsService>(sessions, culture, nullptr);
  TermsService terms{consents, std::make_shared<TosDialogAdapterFactory>(consents, sessions, culture)};
};

TEST_F(TermsServiceTest, TheLinkTappedTwiceThenAcceptedShowsThreeDialogsAndTwoTermsPages) {
  AnswerRead({testing::TosRecord()});
  AnswerPost({testing::TosRecord("YES")});
  engine::NativeDialog::QueueAnswers({kTermsLink, kTermsLink, kAccept});
  auto run = StartTerms();
  Finish(run);
  ASSERT_TRUE(run.IsCompletedSuccessfully());

  const auto& shown = engine::NativeDialog::Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, "Terms");
  EXPECT_EQ(shown[0].message, "Please accept.");
  EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"Accept", "Read"}));
  EXPECT_EQ(engine::UrlOpener::Opened(), (std::vector<std::string>{"https://terms.test/tos", "https://terms.test/tos"}));
  // One read by the service's first step, one per dialog; one answer by the dialog, one by the service.
  EXPECT_EQ(backend.Transport().RequestsTo("GET", ReadPath()).size(), 4u);
  const auto posts = backend.Transport().RequestsTo("POST", AnswerPath());
  ASSERT_EQ(posts.size(), 2u);
  for (const auto& post : posts) EXPECT_EQ(engine::ordered_json::parse(post.body)["answer"], "YES");

  // Accepted in this process: a second run asks nothing.
  auto again = terms.StartAsync();
  EXPECT_TRUE(again.IsCompletedSuccessfully());
}

TEST_F(TermsServiceTest, TheDialogReturnsUntilAccepted) {
  AnswerRead({testing::TosRecord()});
  AnswerPost({testing::TosRecord("YES")});
  auto run = StartTerms();
  for (int round = 0; round < 5; ++round) {
    ASSERT_TRUE(e.RunUntil([] { return engine::NativeDialog::Open() != nullptr; }, 2.0));
    EXPECT_FALSE(run.IsCompleted());
    engine::NativeDialog::Answer(kTermsLink);
  }
  ASSERT_TRUE(e.RunUntil([] { return engine::NativeDialog::Open() != nullptr; }, 2.0));
  engine::NativeDialog::Answer(kAccept);
  Finish(run);
  EXPECT_TRUE(run.IsCompletedSuccessfully());
  EXPECT_EQ(engine::NativeDialog::Shown().size(), 6u);
}

TEST_F(TermsServiceTest, AnAcceptedRecordShowsNoDialogAndWritesNothing) {
  AnswerRead({testing::TosRecord("YES")});
  auto run = StartTerms();
  Finish(run);
  EXPECT_TRUE(run.IsCompletedSuccessfully());
  EXPECT_TRUE(engine::NativeDialog::Shown().empty());
  EXPECT_TRUE(backend.Transport().RequestsTo("POST", AnswerPath()).empty());
}

TEST_F(TermsServiceTest, AnAcceptanceWhoseUploadFailsIsStillReportedAccepted) {
  AnswerRead({testing::TosRecord()});
  backend.Transport().Script("POST", AnswerPath(), ScriptedTransport::Reply(500, "down"));
  engine::NativeDialog::QueueAnswers({kAccept});
  auto run = StartTerms();
  Finish(run);
  EXPECT_TRUE(run.IsCompletedSuccessfully());
  EXPECT_EQ(engine::NativeDialog::Shown().size(), 1u);
}

TEST_F(TermsServiceTest, ARecordWithoutItsTermsLinkFailsTheStep) {
  RecordSpec tos = testing::TosRecord();
  tos.sections.erase(3);
  AnswerRead({tos});
  auto run = StartTerms();
  Finish(run);
  ASSERT_TRUE(run.IsFaulted());
  try {
    run.Result();
    FAIL();
  } catch (const TeskPylon::PylonException<Pylon::TosDialog::ErrorCode>& error) {
    EXPECT_EQ(error.Message(), "Missing or invalid tos consent!");
  }
  EXPECT_TRUE(engine::NativeDialog::Shown().empty());
}

}  // namespace
}  // namespace Corvane::Framework::Privacy
