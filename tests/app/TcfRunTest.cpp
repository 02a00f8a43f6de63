// The TCF consent dialog through dunmere against a stand-in backend whose configuration turns it
// on: a fresh start asks for consent on the native dialog and backs the answer up in the
// player's "tcf" record; the next start restores that backup and asks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/Game.h"
#include "engine/json/JsonValue.h"
#include "server/Server.h"
#include "server/Store.h"
#include "server/testing/TestBackend.h"
#include "tests/app/AppTestSupport.h"

namespace Corvane::App {
namespace tcf_run_test {

using Dunmere::Backend::Testing::TestBackend;
using testing::RunWith;
using testing::TempFolder;

constexpr int kAccept = 0;
constexpr int kAdultBand = 0;
constexpr int kAcceptAll = 0;

TEST(DunmereTcf, AFreshStartAsksForConsentBacksItUpAndTheNextStartRestoresIt) {
  TempFolder folder;
  TestBackend backend{[] {
    TestBackend::Options options;
    options.configurationFile =
        std::filesystem::path(DUNMERE_SOURCE_DIR) / "content" / "backend" / "configuration-tcf.json";
    return options;
  }()};
  GameOptions options;
  options.untilReady = true;
  options.dataDir = folder.Path();
  options.backendUrl = backend.Url();
  options.dialogAnswers = {kAccept, kAdultBand, kAcceptAll};
  const auto first = RunWith(options);
  ASSERT_EQ(first.exitCode, kExitOk) << first.err;
  EXPECT_TRUE(first.Printed("dialog \"Your privacy choices\" shows: We and our partners use your data to show ads and "
                            "measure them. [Accept all | Reject all]"))
      << first.out;
  EXPECT_TRUE(first.Printed("dialog \"Your privacy choices\" answered 0 (Accept all)")) << first.out;

  std::map<std::string, Dunmere::Backend::ConsentAnswerRecord> stored;
  for (auto& answer :
       Dunmere::Backend::Store(backend.DataDir() / Dunmere::Backend::Server::kStoreFileName).ConsentAnswers()) {
    stored[answer.consentId] = answer;
  }
  ASSERT_TRUE(stored.contains("tcf"));
  EXPECT_EQ(stored["tcf"].answer, "YES");
  const auto properties = engine::ordered_json::parse(stored["tcf"].propertiesJson);
  EXPECT_TRUE(properties.contains("tcstring"));
  EXPECT_TRUE(properties.contains("tcdata"));

  options.dialogAnswers = {};
  const auto second = RunWith(options);
  ASSERT_EQ(second.exitCode, kExitOk) << second.err;
  EXPECT_FALSE(second.Printed("dialog ")) << second.out;
  EXPECT_TRUE(second.Printed("restoring backup from Pylon consents data")) << second.out;
}

}  // namespace tcf_run_test
}  // namespace Corvane::App
