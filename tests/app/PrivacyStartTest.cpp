// The privacy start-up through dunmere against the stand-in backend: a fresh start shows the
// terms dialog (answered by the run's dialog answers) and the age check, the answers reach the
// server's store, and the next start asks nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/Game.h"
#include "content/PrivacyPresenters.h"
#include "engine/json/JsonValue.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/testing/TestBackend.h"
#include "tests/app/AppTestSupport.h"

namespace Corvane::App {
namespace privacy_start_test {

using Dunmere::Backend::Testing::TestBackend;
using testing::RunWith;
using testing::TempFolder;

// Answers are choice indices counted from 0: the terms dialog offers [Accept | Read the terms], so
// 0 accepts and 1 opens the link.
constexpr int kAccept = 0;
constexpr int kTermsLink = 1;
// Serves both as the age dialog's answer and as the index into AgeCheckPresenter::Ages for the
// expected stored age.
constexpr int kAdultBand = 0;

TEST(DunmerePrivacy, AFreshStartAsksTheTermsAndTheAgeStoresTheAnswersAndTheNextStartAsksNothing) {
  TempFolder folder;
  TestBackend backend;
  GameOptions options;
  options.untilReady = true;
  options.dataDir = folder.Path();
  options.backendUrl = backend.Url();
  // One answer per dialog shown, in order: reading the terms brings the terms dialog up again, so
  // it takes two answers before the age check gets its own.
  options.dialogAnswers = {kTermsLink, kAccept, kAdultBand};
  const auto first = RunWith(options);
  ASSERT_EQ(first.exitCode, kExitOk) << first.err;
  for (const char* line :
       {"dialog \"Terms of Service\" shows: To play Dunmere, please accept our Terms of Service and Privacy Policy. "
        "[Accept | Read the terms]",
        "dialog \"Terms of Service\" answered 1 (Read the terms)", "url opened https://corvane.example/dunmere/terms",
        "dialog \"Terms of Service\" answered 0 (Accept)", "dialog \"How old are you?\" answered 0 (18 or older)"}) {
    EXPECT_TRUE(first.Printed(line)) << line << "\n" << first.out;
  }

  // Keyed by consent id, so the checks don't depend on the store's order; answers sharing an id
  // would collapse into the last one.
  std::map<std::string, Dunmere::Backend::ConsentAnswerRecord> stored;
  for (auto& answer :
       Dunmere::Backend::Store(backend.DataDir() / Dunmere::Backend::Server::kStoreFileName).ConsentAnswers()) {
    stored[answer.consentId] = answer;
  }
  // Stops here on a wrong count, because stored[...] below would insert an empty record for a
  // missing id.
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored["tos"].answer, "YES");
  EXPECT_EQ(stored["agecheck"].answer, "YES");
  // Compared as parsed JSON, so spacing doesn't matter, but the age must be a string, not a
  // number.
  EXPECT_EQ(engine::ordered_json::parse(stored["agecheck"].propertiesJson),
            (engine::ordered_json{{"age", std::to_string(Content::AgeCheckPresenter::Ages[kAdultBand])}}));

  // Same data folder and backend as the first run, but no dialog answers are given.
  GameOptions again;
  again.untilReady = true;
  again.dataDir = folder.Path();
  again.backendUrl = backend.Url();
  const auto second = RunWith(again);
  ASSERT_EQ(second.exitCode, kExitOk) << second.err;
  // The bare prefix matches both the "shows" and the "answered" lines of whichever dialog appears.
  EXPECT_FALSE(second.Printed("dialog ")) << second.out;
}

}  // namespace privacy_start_test
}  // namespace Corvane::App
