/*
 * Checks how TeskFrameworkSettings is read from JSON, answers through its accessors, and is
 * changed by SetReachLevelEvents, TeskFrameworkSecrets::Apply and ParseFromCsv. A test builds
 * settings with Read or loads the authored resource, makes one kind of change, then compares the
 * whole record through Json or single per-platform values through Sides. The CSV tests share the
 * same fixture and start from a record whose texts differ from one another, so that a kept,
 * replaced or cleared value can be told apart. The current platform is engine-wide state, which
 * Sides changes and leaves on Android.
 */
#include "framework/core/config/TeskFrameworkSettings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "framework/core/config/TeskFrameworkSecrets.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace tesk_framework_settings_test {

/// Tag and message of every line the hook saw.
using Tagged = std::vector<std::pair<std::string, std::string>>;
// Keeps the lines in the order the hook received them, so a test can check the order across tags,
// which a list for a single tag cannot show. A line without a tag or message gives an empty string
// in that place.
Tagged TaggedLines(const testing::TeskLogCapture& hook) {
  Tagged out;
  for (const auto& line : hook.lines) out.emplace_back(line.tag.value_or(""), line.message.value_or(""));
  return out;
}

using engine::RuntimePlatform;

// The two tags keep the parser's complaints about lines apart from the settings' verdict on the
// import as a whole.
constexpr const char* kSettingsTag = "TeskFrameworkSettings";
constexpr const char* kCsvTag = "TeskCsvParser";

class TeskFrameworkSettingsTest : public ::testing::Test {
 protected:
  // A text that cannot be read marks the test as failed but does not end it, because ASSERT
  // returns without a value and so needs a void function. The caller then goes on with whatever
  // the record holds by that point.
  static TeskFrameworkSettings Read(const char* json) {
    TeskFrameworkSettings settings;
    EXPECT_TRUE(engine::TryReadRecord(json, settings));
    return settings;
  }
  // Turns a record into one text, so that equal dumps before and after a call show that no written
  // member has changed.
  static std::string Json(const TeskFrameworkSettings& settings) { return engine::Write(settings).dump(); }
  /// Both sides of a per-platform text, iOS first.
  static std::pair<std::optional<std::string>, std::optional<std::string>> Sides(const TeskPlatformSpecificString& v) {
    // Value() answers for the current platform, so the platform is switched before each of the two
    // reads. It is not put back, so a check that depends on another platform has to set it again.
    engine::Screen::SetPlatform(RuntimePlatform::IPhonePlayer);
    auto ios = v.Value();
    engine::Screen::SetPlatform(RuntimePlatform::Android);
    return {ios, v.Value()};
  }

  // Members are built in this order and destroyed in reverse. The recorder is built on the engine,
  // so the engine has to come first and outlive it.
  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  testing::TeskLogCapture hook;
};

// Loads the resource twice, as a typed record and as raw JSON. Comparing the keys finds a member
// that the asset leaves out, which the typed values alone would not reveal, and a key in the asset
// that no member writes.
TEST_F(TeskFrameworkSettingsTest, TheAuthoredAssetHoldsEveryMemberAndNoSecret) {
  auto settings = engine::Resources::Load<TeskFrameworkSettings>(TeskFrameworkSettings::ResourceName);
  // A failed load has to end the test here, since the lines below go through the pointer.
  ASSERT_TRUE(settings);
  auto file = engine::Resources::LoadJson(TeskFrameworkSettings::ResourceName);
  ASSERT_TRUE(file);
  std::vector<std::string> authored, members;
  for (const auto& [key, value] : file->items()) authored.push_back(key);
  // ordered_json keeps keys in the order they were written, so the lists match only if the asset
  // names its keys in the order of the members. Just the top level is compared; keys inside nested
  // objects are not.
  const engine::ordered_json written = engine::Write(*settings);
  for (const auto& [key, value] : written.items()) members.push_back(key);
  EXPECT_EQ(authored, members);

  EXPECT_EQ(settings->LogLevel, TeskLogLevel::DEBUG);
  EXPECT_EQ(settings->AuthorizationType(), AuthorizationTypeEnum::AutoWithSession);
  EXPECT_EQ(settings->SessionCountToAuthorize(), 2);
  // The committed asset holds only the development backend's credentials; a release build's
  // come from its environment.
  EXPECT_EQ(settings->ClientId(), "dunmere-dev");
  EXPECT_EQ(settings->ClientSecret(), "dunmere-dev-client-secret");
  EXPECT_EQ(Sides(settings->ProgressionAnalyticsKeys.SecretKey),
            std::make_pair(std::optional<std::string>(""), std::optional<std::string>("")));
  EXPECT_EQ(settings->MediationSdkKey(), "");
  EXPECT_EQ(Sides(settings->BidderAppId()),
            std::make_pair(std::optional<std::string>(""), std::optional<std::string>("")));
}

TEST_F(TeskFrameworkSettingsTest, EnvironmentAccessorsWithAndWithoutAnEnvironment) {
  const TeskFrameworkSettings none;
  // Without environmentInfo the accessors that read through it have to give nullopt instead of
  // failing.
  EXPECT_EQ(none.Environment(), std::nullopt);
  EXPECT_EQ(none.ClientId(), std::nullopt);
  EXPECT_EQ(none.ClientSecret(), std::nullopt);
  EXPECT_TRUE(none.NoEnvironmentSelected());
  // The two checks are not opposites. No environment gives true and false, "dev" gives false for
  // both, and "live" makes this one true: it asks for an environment that was chosen and is not
  // the development one.
  EXPECT_FALSE(none.NoDevEnvironmentSelected());

  const auto dev = Read(R"({"environmentInfo": {"Environment": "dev", "AppId": "app-1", "ClientSecret": "s"}})");
  // ClientId() returns what the JSON calls AppId: "app-1" goes in under that key and comes out
  // here.
  EXPECT_EQ(dev.ClientId(), "app-1");
  EXPECT_EQ(dev.ClientSecret(), "s");
  EXPECT_FALSE(dev.NoEnvironmentSelected());
  EXPECT_FALSE(dev.NoDevEnvironmentSelected());

  const auto live = Read(R"({"environmentInfo": {"Environment": "live"}})");
  EXPECT_TRUE(live.NoDevEnvironmentSelected());
  const auto unnamed = Read(R"({"environmentInfo": {"Environment": ""}})");
  EXPECT_TRUE(unnamed.NoEnvironmentSelected());
  EXPECT_FALSE(unnamed.NoDevEnvironmentSelected());
}

TEST_F(TeskFrameworkSettingsTest, SmallAccessors) {
  const auto settings =
      Read(R"({"gradleVersion": "  8.4 \n", "alternateIconNames": ["a"], "alternateIconPaths": ["p"]})");
  // The raw C++ string hands \n on as a JSON escape, so the value that is read ends in a real
  // newline. GradleVersion() drops the two spaces in front and the space and newline behind.
  EXPECT_EQ(settings.GradleVersion(), "8.4");
  EXPECT_EQ(settings.AlternateIcons(), std::vector<std::string>{"a"});
  EXPECT_EQ(settings.AlternateIconPaths(), std::vector<std::string>{"p"});
  EXPECT_EQ(TeskFrameworkSettings::LoadingScreenBackground(), engine::Color(0.14f, 0.13f, 0.13f, 1.0f));
  EXPECT_TRUE(TeskFrameworkSettingsExtensions::GetConfigValues(settings).empty());
}

TEST_F(TeskFrameworkSettingsTest, SetReachLevelEventsNeedsDataWithAList) {
  auto settings = Read(R"({"ReachLevelEvents": [{"levelIndex": 3, "eventId": {"iOS": "x", "android": "y"}}]})");
  const std::string before = Json(settings);
  // Null data and data whose list was never set both have to leave the old event with index 3 in
  // place. The dumps would differ if either call emptied the list.
  settings.SetReachLevelEvents(nullptr);
  ReachLevelEventsData noList;
  settings.SetReachLevelEvents(&noList);
  EXPECT_EQ(Json(settings), before);
  // The getter answers with an empty list when none was set, so it alone does not tell a missing
  // list from an empty one.
  EXPECT_TRUE(noList.GetReachLevelData().empty());

  ReachLevelEventsData data;
  data.reachLevelEventData = std::vector<ReachLevelEventData>{{9, "i9", "a9"}, {12, std::nullopt, "a12"}};
  // The new list replaces the old one instead of being added to it: one event before, two handed
  // in, two afterwards. The iOS id left out of the second event stays nullopt and does not turn
  // into text.
  settings.SetReachLevelEvents(&data);
  ASSERT_EQ(settings.ReachLevelEvents.size(), 2u);
  EXPECT_EQ(settings.ReachLevelEvents[0].levelIndex, 9);
  EXPECT_EQ(Sides(settings.ReachLevelEvents[0].eventId),
            std::make_pair(std::optional<std::string>("i9"), std::optional<std::string>("a9")));
  EXPECT_EQ(settings.ReachLevelEvents[1].levelIndex, 12);
  EXPECT_EQ(Sides(settings.ReachLevelEvents[1].eventId).first, std::nullopt);
}

TEST_F(TeskFrameworkSettingsTest, SecretsComeFromTheirVariablesAndOnlyWhenSet) {
  auto settings = engine::Resources::Load<TeskFrameworkSettings>(TeskFrameworkSettings::ResourceName);
  ASSERT_TRUE(settings);
  const std::map<std::string, std::string> environment = {
      {TeskFrameworkSecrets::ClientSecretVariable, "client-secret"},
      {TeskFrameworkSecrets::AnalyticsSecretKeyIosVariable, "analytics-ios"},
      {TeskFrameworkSecrets::AnalyticsSecretKeyAndroidVariable, ""},
      {TeskFrameworkSecrets::MediationSdkKeyVariable, "mediation"},
      {TeskFrameworkSecrets::BidderAppIdAndroidVariable, "bidder-android"},
  };
  // Takes the place of the process environment. A name that is not in the map gives nullopt, as an
  // unset variable would. Apply receives the lookup as an argument, so the test does not have to
  // change real variables.
  auto lookup = [&](const char* variable) -> std::optional<std::string> {
    auto it = environment.find(variable);
    return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  // The result counts the secrets that were written: of the five entries in the map, the client
  // secret, the iOS analytics key, the mediation key and the Android bidder id reach the settings.
  EXPECT_EQ(TeskFrameworkSecrets::Apply(*settings, lookup), 4);
  EXPECT_EQ(settings->ClientSecret(), "client-secret");
  // The client id sits beside the client secret in the environment info but is not replaced with
  // it, so it still has the asset's value.
  EXPECT_EQ(settings->ClientId(), "dunmere-dev");
  EXPECT_EQ(Sides(settings->ProgressionAnalyticsKeys.SecretKey),
            std::make_pair(std::optional<std::string>("analytics-ios"), std::optional<std::string>("")));
  EXPECT_EQ(settings->MediationSdkKey(), "mediation");
  EXPECT_EQ(Sides(settings->BidderAppId()),
            std::make_pair(std::optional<std::string>(""), std::optional<std::string>("bidder-android")));
  // Applying secrets has to be silent, on the console as well as in the hook, since a line written
  // here could carry a secret into a log.
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(hook.lines.empty());

  TeskFrameworkSettings bare;
  EXPECT_EQ(TeskFrameworkSecrets::Apply(bare, lookup), 4);
  // A default record has no environment info to put the client secret in, so Apply has to create
  // it. If it passed over the missing part instead, the count above would be 3.
  ASSERT_TRUE(bare.EnvironmentInfo());
  EXPECT_EQ(bare.ClientSecret(), "client-secret");
}

// --- CSV import ---------------------------------------------------------------------------------

const char* kHeader = "Type,Data,Platform,Value\n";

class TeskFrameworkSettingsCsvTest : public TeskFrameworkSettingsTest {
 protected:
  // Fills the places an import may touch, so that a lost value shows. The level indices 5 and 10
  // matter to the milestone test, where new events take over old indices by position. Of the ad
  // units just the banner is set.
  TeskFrameworkSettings Authored() {
    return Read(R"({
      "AdNetworkApplicationIdentifier": {"iOS": "old-ios", "android": "old-android"},
      "ProgressionAnalyticsKeys": {"GameKey": {"iOS": "gk-i", "android": "gk-a"}, "SecretKey": {"iOS": "sk-i", "android": "sk-a"}},
      "mediationSdkKey": "old-sdk",
      "mediationAdUnits": {"BannerAdUnit": {"iOS": "b-i", "android": "b-a"}},
      "ReachLevelEvents": [{"levelIndex": 5, "eventId": {"iOS": "l5"}}, {"levelIndex": 10, "eventId": {"iOS": "l10"}}],
      "ReachDayEvents": [{"dayIndex": 1, "eventId": {"iOS": "d1"}}]
    })");
  }
};

// Runs three inputs without a data row: the header with its line break, the header without it, and
// no text at all. In these cases the import has to stop before it clears anything, unlike an
// import that has rows but none that fit.
TEST_F(TeskFrameworkSettingsCsvTest, AHeaderOnlyOrMissingFileChangesNothing) {
  for (const std::optional<std::string>& csv :
       {std::optional<std::string>(kHeader), std::optional<std::string>("Type,Data,Platform,Value"),
        std::optional<std::string>()}) {
    auto settings = Authored();
    const std::string before = Json(settings);
    hook.lines.clear();
    // A recorder made anew in each pass holds just that pass's errors, while the fixture's
    // recorder would gather those of all three. The hook is shared by the passes and is cleared
    // for the same reason.
    engine::testing::LogRecorder console(engine);
    settings.ParseFromCsv(csv);
    EXPECT_EQ(Json(settings), before);
    Tagged expected{{kSettingsTag, "Csv parse result is empty!"}};
    // The parser reports before the settings do, so its line goes in front: for the missing text
    // the errors are "CSV File is null." and then "Csv parse result is empty!".
    if (!csv) expected.insert(expected.begin(), {kCsvTag, "CSV File is null."});
    EXPECT_EQ(hook.MessagesTagged(kSettingsTag), std::vector<std::string>{"Csv parse result is empty!"});
    if (!csv) {
      EXPECT_EQ(hook.MessagesTagged(kCsvTag), std::vector<std::string>{"CSV File is null."});
    }
    // Errors also reach the console while no debug adapter has silenced it.
    std::vector<std::string> errors;
    // The console receives tag and message joined by TeskLog::Format, while the hook keeps them
    // apart, so the expected pairs are formatted before they are compared.
    for (const auto& [tag, message] : expected) errors.push_back(TeskLog::Format(tag, message));
    EXPECT_EQ(console.Messages(engine::LogLevel::Error), errors);
  }
}

TEST_F(TeskFrameworkSettingsCsvTest, WithoutAdNetworkRowsOnlyTheAdNetworkIdIsCleared) {
  auto settings = Authored();
  // One unrelated row is enough to make the import a success. From then on the ad network id is
  // rewritten even without a row for it and ends as nullopt on both sides, while the analytics
  // keys, the SDK key and the banner need rows of their own to change.
  settings.ParseFromCsv(std::string(kHeader) + "Unrelated,Something,Android,x\n");
  EXPECT_EQ(hook.MessagesTagged(kSettingsTag), std::vector<std::string>{"Csv parse is successful!"});
  EXPECT_EQ(Sides(settings.AdNetworkApplicationIdentifier),
            std::make_pair(std::optional<std::string>(), std::optional<std::string>()));
  EXPECT_EQ(Sides(settings.ProgressionAnalyticsKeys.GameKey),
            std::make_pair(std::optional<std::string>("gk-i"), std::optional<std::string>("gk-a")));
  EXPECT_EQ(settings.MediationSdkKey(), "old-sdk");
  EXPECT_EQ(Sides(settings.MediationAdUnits().BannerAdUnit),
            std::make_pair(std::optional<std::string>("b-i"), std::optional<std::string>("b-a")));
  // No milestone rows: the milestone lists become empty.
  EXPECT_TRUE(settings.ReachLevelEvents.empty());
  EXPECT_TRUE(settings.ReachDayEvents.empty());
}

TEST_F(TeskFrameworkSettingsCsvTest, ValuesAreTrimmedForKeysButNotForIds) {
  auto settings = Authored();
  // The lines end in \r\n, and the carriage return must not stay in the last cell. In the first
  // row " ios-app \r" has to become " ios-app ", with its spaces but without the \r.
  settings.ParseFromCsv(std::string(kHeader) +
                        "AdNetwork,App Id,iPhone, ios-app \r\n"
                        "AdNetwork,App Id,Android,android-app\r\n"
                        "ProgressionAnalytics,Game Key,iPhone,  game-ios  \r\n"
                        "ProgressionAnalytics,Game Key,Android,game-android\r\n"
                        "ProgressionAnalytics,Secret Key,Android, secret-android\r\n"
                        "MediationMaker,SDK Key,Android, sdk-key \r\n"
                        "MediationSdk,Banner,iPhone, banner-ios\r\n"
                        "MediationSdk,Rewarded Video,Android,rewarded-android \r\n"
                        "Attribution,appopen_1,iPhone, day1-ios \r\n");
  EXPECT_EQ(Sides(settings.AdNetworkApplicationIdentifier),
            std::make_pair(std::optional<std::string>(" ios-app "), std::optional<std::string>("android-app")));
  // Keys and ad units lose the spaces around them: "  game-ios  " becomes "game-ios", where the ad
  // network id above kept its own.
  EXPECT_EQ(Sides(settings.ProgressionAnalyticsKeys.GameKey),
            std::make_pair(std::optional<std::string>("game-ios"), std::optional<std::string>("game-android")));
  // A single row for a key rewrites both of its sides. The iOS side held "sk-i" before and has no
  // row here, so it ends as nullopt and is not kept. The banner and the rewarded video below
  // follow the same rule.
  EXPECT_EQ(Sides(settings.ProgressionAnalyticsKeys.SecretKey),
            std::make_pair(std::optional<std::string>(), std::optional<std::string>("secret-android")));
  EXPECT_EQ(settings.MediationSdkKey(), "sdk-key");
  EXPECT_EQ(Sides(settings.MediationAdUnits().BannerAdUnit),
            std::make_pair(std::optional<std::string>("banner-ios"), std::optional<std::string>()));
  EXPECT_EQ(Sides(settings.MediationAdUnits().RewardedVideoAdUnit),
            std::make_pair(std::optional<std::string>(), std::optional<std::string>("rewarded-android")));
  ASSERT_EQ(settings.ReachDayEvents.size(), 1u);
  EXPECT_EQ(settings.ReachDayEvents[0].dayIndex, 1);
  // The appopen_ row becomes a day event, and its id keeps its spaces just as the ad network id
  // does.
  EXPECT_EQ(Sides(settings.ReachDayEvents[0].eventId).first, " day1-ios ");
}

TEST_F(TeskFrameworkSettingsCsvTest, MilestonesKeepTheOldIndicesByPositionAndTheFirstRowWins) {
  auto settings = Authored();
  // Names take positions in the order they first appear: teskevent_a is 0 and takes the old index
  // 5, teskevent_b is 1 and takes 10, teskevent_c is 2 and gets 0, as there is no third old event.
  // A repeated name adds to its event: the Android row fills the open side of teskevent_a, and the
  // later iPhone row is dropped because that side is already filled. The row named other_c lacks
  // the teskevent_ prefix and makes no level event.
  settings.ParseFromCsv(std::string(kHeader) +
                        "Attribution,teskevent_a,iPhone,a-ios\n"
                        "Attribution,teskevent_b,Android,b-android\n"
                        "Attribution,teskevent_a,Android,a-android\n"
                        "Attribution,teskevent_a,iPhone,a-ios-later\n"
                        "Attribution,teskevent_c,iPhone,c-ios\n"
                        "Attribution,other_c,iPhone,ignored\n");
  ASSERT_EQ(settings.ReachLevelEvents.size(), 3u);
  EXPECT_EQ(settings.ReachLevelEvents[0].levelIndex, 5);
  EXPECT_EQ(settings.ReachLevelEvents[1].levelIndex, 10);
  EXPECT_EQ(settings.ReachLevelEvents[2].levelIndex, 0);
  EXPECT_EQ(Sides(settings.ReachLevelEvents[0].eventId),
            std::make_pair(std::optional<std::string>("a-ios"), std::optional<std::string>("a-android")));
  EXPECT_EQ(Sides(settings.ReachLevelEvents[1].eventId),
            std::make_pair(std::optional<std::string>(), std::optional<std::string>("b-android")));
  EXPECT_EQ(Sides(settings.ReachLevelEvents[2].eventId).first, "c-ios");
}

TEST_F(TeskFrameworkSettingsCsvTest, EmptyAndShortLinesAreSkippedWithAWarning) {
  auto settings = Authored();
  settings.ParseFromCsv(std::string(kHeader) +
                        "MediationMaker,SDK Key,Android,sdk,extra-cell\n"
                        "\n"
                        "MediationSdk,Banner\n"
                        "\r\n"
                        "MediationSdk,Interstitial,Android,inter\n");
  EXPECT_EQ(settings.MediationSdkKey(), "sdk");
  EXPECT_EQ(Sides(settings.MediationAdUnits().InterstitialAdUnit).second, "inter");
  // Ad units are rewritten one by one, so the interstitial row leaves the banner alone. The
  // banner's own row was too short and was skipped before it could clear either side.
  EXPECT_EQ(Sides(settings.MediationAdUnits().BannerAdUnit),
            std::make_pair(std::optional<std::string>("b-i"), std::optional<std::string>("b-a")));
  EXPECT_EQ(hook.MessagesTagged(kCsvTag),
            (std::vector<std::string>{"CSV line 3 is empty, skipped.",
                                      "CSV line 4 has 2 cells, fewer than the 4 of the header, skipped.",
                                      "CSV line 5 is empty, skipped.", "CSV line 7 is empty, skipped."}));
}

TEST_F(TeskFrameworkSettingsCsvTest, AHeaderTooNarrowForARowReadsNothing) {
  auto settings = Authored();
  const std::string before = Json(settings);
  // The row has four cells, but the header sets the width at three, which leaves no room for a
  // value. The file is turned down as a whole, so the ad network id is not cleared as it would be
  // by an import that has rows.
  settings.ParseFromCsv("Type,Data,Value\nAdNetwork,App Id,Android,x\n");
  EXPECT_EQ(Json(settings), before);
  EXPECT_EQ(TaggedLines(hook), (Tagged{
                            {kCsvTag, "CSV header has 3 cells, fewer than the 4 a row needs; no rows read."},
                            {kSettingsTag, "Csv parse result is empty!"}}));
}

TEST(TextAssetExtension, TheFirstLineFixesTheWidth) {
  // The first line sets the width at two, so "1,2,3" loses its third cell. Shorter lines are not
  // filled up: the blank line gives one empty cell and "x" stays a single cell. A reader of the
  // grid therefore has to check a row's size before it takes a cell by index.
  const auto grid = TextAssetExtension::CreateCsvMatrix(std::string("a,b\n1,2,3\n\nx"));
  EXPECT_EQ(grid, (std::vector<std::vector<std::string>>{{"a", "b"}, {"1", "2"}, {""}, {"x"}}));
}

}  // namespace tesk_framework_settings_test
}  // namespace Corvane::Framework
