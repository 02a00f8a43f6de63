// The TCF backup of the device's TC data in the player's "tcf" record: the creation time read
// from a TC string, the merge rule (the newer TC string wins; an older or empty device gets the
// record's backup), the answer an upload writes, and the record's prompt switches.
#include "framework/privacy/pylon/tcf/ConsentsHelper.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "engine/testing/LogRecorder.h"
#include "framework/privacy/pylon/tcf/ConsentPlatform.h"
#include "tests/framework/privacy/ConsentBackend.h"

namespace Corvane::Framework::Privacy {
namespace {

using engine::net::ScriptedTransport;
using Pylon::TcfConsent::ConsentPlatform;
using Pylon::TcfConsent::Internal::ConsentsHelper;
using std::chrono::milliseconds;

// Checks how ConsentsHelper keeps the device's TC data and the player's "tcf" record in step. Load
// scripts the backend's replies and initialises the helper, a test then sets the device's data on
// the engine's ConsentPlatform, and Sync makes the comparison. The outcome is read from two
// places: the platform's import count and the bodies posted to the answer path. The two times
// defined here feed MakeTcString, so that a test can decide which side is newer.
constexpr std::int64_t kOlder = 16'000'000'000;  // deciseconds since the epoch
// Ten deciseconds, which is one second later than kOlder.
constexpr std::int64_t kNewer = kOlder + 10;

// --- the time of a TC string --------------------------------------------------------------------

struct TimeCase {
  const char* name;
  std::string text;
  // Expected milliseconds since the epoch, a hundred for each decisecond.
  std::int64_t millis;
};

void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }

class TcStringTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TcStringTimeTest, ReadsTheCreationTimeInDeciseconds) {
  EXPECT_EQ(ConsentsHelper::DecodeBase64Time(GetParam().text), ConsentsHelper::UnixEpoch + milliseconds(GetParam().millis));
}

// The time is the six characters after the first, read as base-64 digits. "CAAAAAB" gives 1
// decisecond, or 100 ms, and a final _ is digit 63, or 6300 ms. Six characters in all are too few
// and give the epoch. A character outside the alphabet counts as -1: in "C*AAAAB" that is -1 *
// 64^5 + 1 = -1073741823 deciseconds.
INSTANTIATE_TEST_SUITE_P(
    Strings, TcStringTimeTest,
    ::testing::Values(TimeCase{"Empty", "", 0}, TimeCase{"SixCharacters", "CAAAAB", 0},
                      TimeCase{"OneDecisecond", "CAAAAAB", 100}, TimeCase{"LastAlphabetCharacter", "CAAAAA_", 6300},
                      TimeCase{"ACoreString", "CPXxRfAPXxRfAAfKABENB-CgAAAAAAAAAAYgAAAAAAAA", 1650492000000},
                      TimeCase{"OutsideTheAlphabet", "C*AAAAB", -107374182300},
                      TimeCase{"Made", ConsentPlatform::MakeTcString(kOlder), kOlder * 100}),
    [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.name); });

// --- the merge rule -----------------------------------------------------------------------------

/// The "tcf" record's answer properties and the device's TC data.
struct MergeCase {
  const char* name;
  // Empty means that the record has no "tcstring" property at all.
  std::optional<std::int64_t> recordTime;
  // Decides whether the record has "tcdata", the property an import is made from.
  bool recordHasBackup;
  std::optional<std::string> recordAdditional;
  std::optional<std::int64_t> deviceTime;
  std::string deviceAdditional;
  // At most one of the two flags is true in each case, and both are false when the sides are left
  // as they are.
  bool imports;
  bool uploads;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class TcfBackupTest : public testing::ConsentBackendTest {
 protected:
  TcfBackupTest() {
    // The login comes first, because the helper is built on the logged-in session.
    LogIn();
    helper = std::make_unique<ConsentsHelper>(session);
  }
  /// The player's records: "tos" and, unless `answer` is empty, "tcf" answered so with `properties`.
  std::string Document(const std::string& answer, const engine::ordered_json& properties) const {
    engine::ordered_json list = engine::ordered_json::array();
    // ConsentsDocument yields a complete document, so the single record is taken out of its
    // "consents" array and placed in the new list.
    list.push_back(engine::ordered_json::parse(testing::ConsentsDocument({testing::TosRecord("YES")}))["consents"][0]);
    if (!answer.empty()) {
      list.push_back({{"consentId", "tcf"},
                      {"version", "2.2"},
                      {"answer", answer},
                      {"consent", {{"sections", engine::ordered_json::array()}, {"properties", engine::ordered_json::object()}}},
                      {"properties", properties},
                      {"grants", engine::ordered_json::array()},
                      {"modified", 0}});
    }
    return engine::ordered_json{{"consents", list}}.dump();
  }
  void Load(const std::string& answer, const engine::ordered_json& properties = engine::ordered_json::object()) {
    const std::string document = Document(answer, properties);
    // The replies must be scripted before InitializeAsync, which reads the record. The POST reply
    // is prepared here too, so that an upload made later by Sync succeeds unless a test scripts
    // another one.
    backend.Transport().Script("GET", ReadPath(), ScriptedTransport::Reply(200, document));
    backend.Transport().Script("POST", AnswerPath(), ScriptedTransport::Reply(200, document));
    auto init = helper->InitializeAsync();
    Finish(init);
    ASSERT_TRUE(init.IsCompletedSuccessfully());
  }
  void Sync() {
    // A refused or failed upload must not surface here: the task has to complete successfully in
    // every test that calls this.
    auto sync = helper->SyncTcfDataAsync();
    Finish(sync);
    ASSERT_TRUE(sync.IsCompletedSuccessfully());
  }
  // One parsed body for each POST to the answer path; an empty list means that nothing was
  // uploaded.
  std::vector<engine::ordered_json> Uploads() {
    std::vector<engine::ordered_json> bodies;
    for (const auto& post : backend.Transport().RequestsTo("POST", AnswerPath())) bodies.push_back(engine::ordered_json::parse(post.body));
    return bodies;
  }

  // The engine's own platform object, which stands for the device. An import by the helper shows
  // in its count and its TC string.
  ConsentPlatform& platform = e.Get<ConsentPlatform>();
  std::unique_ptr<ConsentsHelper> helper;
};

class TcfMergeTest : public TcfBackupTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(TcfMergeTest, TheNewerTcStringWins) {
  const MergeCase& c = GetParam();
  // The backup is exported from a separate platform object, so its data does not have to be set on
  // the device first. It holds a kNewer string, which is what the device must show after an
  // import.
  ConsentPlatform backup(e);
  backup.SetTcData(ConsentPlatform::MakeTcString(kNewer), "1~backup");
  engine::ordered_json properties = engine::ordered_json::object();
  // Each property is added only when the case has it, because a missing property is a case of its
  // own and differs from an empty one.
  if (c.recordTime) properties["tcstring"] = ConsentPlatform::MakeTcString(*c.recordTime);
  if (c.recordHasBackup) properties["tcdata"] = backup.ExportBackup();
  if (c.recordAdditional) properties["addtlconsents"] = *c.recordAdditional;
  Load("YES", properties);
  // Set after the load and before the sync, so the helper meets this data when it synchronises.
  // Without a deviceTime the device stays empty.
  if (c.deviceTime) platform.SetTcData(ConsentPlatform::MakeTcString(*c.deviceTime), c.deviceAdditional);
  Sync();

  EXPECT_EQ(platform.Imports(), c.imports ? 1 : 0);
  if (c.imports) {
    EXPECT_EQ(platform.TcString(), ConsentPlatform::MakeTcString(kNewer));
  }
  const auto uploads = Uploads();
  // Also protects the read of uploads[0] below.
  ASSERT_EQ(uploads.size(), c.uploads ? 1u : 0u);
  if (c.uploads) {
    const auto& sent = uploads[0]["properties"];
    EXPECT_EQ(sent["tcstring"], platform.TcString());
    EXPECT_EQ(sent["tcdata"], platform.ExportBackup());
    // Empty additional consents are left out of the upload instead of being sent as an empty text.
    if (c.deviceAdditional.empty()) {
      EXPECT_FALSE(sent.contains("addtlconsents"));
    } else {
      EXPECT_EQ(sent["addtlconsents"], c.deviceAdditional);
    }
  }
}

// Times are compared first: kOlder on the device against kNewer in the record imports, and the
// reverse uploads. With equal times the additional consents decide: "1~a" against a missing or
// different value uploads, while "1~a" against "1~a" does nothing. A newer record without "tcdata"
// has nothing to import, and the older device is not uploaded over it.
INSTANTIATE_TEST_SUITE_P(
    Cases, TcfMergeTest,
    ::testing::Values(MergeCase{"NeitherSideHasData", std::nullopt, false, std::nullopt, std::nullopt, "", false, false},
                      MergeCase{"AnEmptyDeviceGetsTheBackup", kNewer, true, "1~backup", std::nullopt, "", true, false},
                      MergeCase{"AnOlderDeviceGetsTheBackup", kNewer, true, std::nullopt, kOlder, "1~old", true, false},
                      MergeCase{"ANewerRecordWithoutBackupChangesNothing", kNewer, false, std::nullopt, kOlder, "", false, false},
                      MergeCase{"ANewerDeviceIsUploaded", kOlder, true, "1~old", kNewer, "1~new", false, true},
                      MergeCase{"TheSameStringWithoutAdditionalConsentsIsUploaded", kOlder, true, std::nullopt, kOlder, "1~a",
                                false, true},
                      MergeCase{"TheSameStringWithOtherAdditionalConsentsIsUploaded", kOlder, true, "1~a", kOlder, "1~b",
                                false, true},
                      MergeCase{"TheSameDataIsLeftAlone", kOlder, true, "1~a", kOlder, "1~a", false, false},
                      MergeCase{"ARecordWithoutAStringLosesToTheDevice", std::nullopt, false, std::nullopt, kOlder, "", false, true}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

TEST_F(TcfBackupTest, AShortRecordStringLosesToAnyDeviceString) {
  // The record's six characters read as the epoch, while "CAAAAAB" is 100 ms after it. Even the
  // smallest device time therefore wins, and the record's "tcdata" is not imported.
  Load("YES", {{"tcstring", "CPXxRf"}, {"tcdata", "{}"}});
  platform.SetTcData("CAAAAAB", "");
  Sync();
  EXPECT_EQ(platform.Imports(), 0);
  EXPECT_EQ(Uploads().size(), 1u);
}

// --- the answer an upload writes ----------------------------------------------------------------

struct AnswerCase {
  const char* recordAnswer;
  const char* written;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.recordAnswer; }

class TcfUploadAnswerTest : public TcfBackupTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TcfUploadAnswerTest, AChildStaysAChildAndEveryOtherAnswerBecomesYes) {
  // The record is loaded without properties, so it has no TC string and the device's data is
  // uploaded in each case.
  Load(GetParam().recordAnswer);
  platform.SetTcData(ConsentPlatform::MakeTcString(kNewer), "");
  Sync();
  const auto uploads = Uploads();
  ASSERT_EQ(uploads.size(), 1u);
  // The upload names the record in "id", whereas the record that was read has "consentId".
  EXPECT_EQ(uploads[0]["id"], "tcf");
  EXPECT_EQ(uploads[0]["version"], "2.2");
  EXPECT_EQ(uploads[0]["answer"], GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Answers, TcfUploadAnswerTest,
                         ::testing::Values(AnswerCase{"NO", "NO"}, AnswerCase{"NOT_ANSWERED", "YES"},
                                           AnswerCase{"OBSOLETE", "YES"}, AnswerCase{"YES", "YES"}),
                         [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.recordAnswer); });

TEST_F(TcfBackupTest, WithoutATcfRecordNothingIsSynchronisedAndThePlayerIsAChild) {
  Load("");
  platform.SetTcData(ConsentPlatform::MakeTcString(kNewer), "");
  Sync();
  EXPECT_TRUE(Uploads().empty());
  EXPECT_TRUE(helper->IsChild());
  // Recorded from here on, so the message belongs to the explicit UploadBackup and not to the Sync
  // before it.
  engine::testing::LogRecorder log(e);
  auto upload = helper->UploadBackup();
  Finish(upload);
  EXPECT_TRUE(log.Contains("[PylonConsentSDK]: Failed to upload TCF consents backup to Pylon backend because no TCF "
                           "consent was found in Pylon consents."));
  EXPECT_TRUE(Uploads().empty());
}

TEST_F(TcfBackupTest, AFailedLoadLeavesTheSynchronisationUndone) {
  // Load is not used, since it would script a good reply and assert a loaded helper.
  backend.Transport().Script("GET", ReadPath(), ScriptedTransport::Reply(500, "down"));
  engine::testing::LogRecorder log(e);
  auto init = helper->InitializeAsync();
  Finish(init);
  // The failed read does not fault the task. A caller learns of it from IsInitialized and the log
  // line.
  EXPECT_TRUE(init.IsCompletedSuccessfully());
  EXPECT_FALSE(helper->IsInitialized());
  EXPECT_TRUE(log.Contains("[PylonConsentSDK]: Failed to initialize Pylon consents helper: down"));
  platform.SetTcData(ConsentPlatform::MakeTcString(kNewer), "");
  Sync();
  EXPECT_TRUE(Uploads().empty());
}

TEST_F(TcfBackupTest, AFailedUploadIsLoggedAndTheSynchronisationEnds) {
  Load("YES");
  // Scripted after Load, which sets a successful reply for the same path.
  backend.Transport().Script("POST", AnswerPath(), ScriptedTransport::Reply(500, "no write"));
  platform.SetTcData(ConsentPlatform::MakeTcString(kNewer), "");
  engine::testing::LogRecorder log(e);
  Sync();
  EXPECT_TRUE(log.Contains("[PylonConsentSDK]: Failed to upload TCF consents backup to Pylon backend: no write"));
}

// --- the record's switches ----------------------------------------------------------------------

struct SwitchCase {
  const char* name;
  const char* answer;
  engine::ordered_json properties;
  bool required;
  bool disabled;
  bool child;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class TcfSwitchTest : public TcfBackupTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(TcfSwitchTest, ReadsTheRecord) {
  Load(GetParam().answer, GetParam().properties);
  // The two dialog switches are static, so they answer from what the last load left behind, while
  // IsChild is asked of the instance.
  EXPECT_EQ(ConsentsHelper::IsTcfDialogRequired(), GetParam().required);
  EXPECT_EQ(ConsentsHelper::IsDialogDisabled(), GetParam().disabled);
  EXPECT_EQ(helper->IsChild(), GetParam().child);
}

// An unanswered record requires the dialog, and "prompt-forced" requires it even after a YES. The
// switch texts are read without regard to case or surrounding spaces, so " TRUE " counts and "yes"
// does not. A player is a child when the answer is NO or when there is no record.
INSTANTIATE_TEST_SUITE_P(
    Records, TcfSwitchTest,
    ::testing::Values(SwitchCase{"Unanswered", "NOT_ANSWERED", engine::ordered_json::object(), true, false, false},
                      SwitchCase{"Answered", "YES", engine::ordered_json::object(), false, false, false},
                      SwitchCase{"ForcedInAnyCase", "YES", {{"prompt-forced", " TRUE "}}, true, false, false},
                      SwitchCase{"YesIsNoBooleanText", "YES", {{"prompt-forced", "yes"}}, false, false, false},
                      SwitchCase{"Disabled", "NO", {{"prompt-disabled", "True"}}, false, true, true},
                      SwitchCase{"NoRecord", "", engine::ordered_json::object(), false, false, true}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Corvane::Framework::Privacy
