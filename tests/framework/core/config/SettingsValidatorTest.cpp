/*
 * Checks which settings members the two validators report, under which type name and in which
 * words, and how the result is logged. The tests start from one complete JSON record and read a
 * small patch over it, so an expected error comes from the patch alone. Validation of per-platform
 * values depends on the platform set on the engine's Screen, which the fixture's engine must
 * outlive. The last tests go through the settings' own Validate and compare what the hook and the
 * console received.
 */
#include "framework/core/config/SettingsValidator.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/LogRecorder.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace settings_validator_test {

/// Tag and message of every line the hook saw.
using Tagged = std::vector<std::pair<std::string, std::string>>;
Tagged TaggedLines(const testing::TeskLogCapture& hook) {
  Tagged out;
  // Absent and empty both become empty text here, so this helper can't tell them apart.
  for (const auto& line : hook.lines) out.emplace_back(line.tag.value_or(""), line.message.value_or(""));
  return out;
}

using Errors = ValidationResult::ErrorList;

// Fills each member that the patches below blank out; a gap here would add an error to the
// expected lists.
const char* kValidSettings = R"({
  "ProjectId": "dunmere",
  "AppleStoreId": "123",
  "AdNetworkApplicationIdentifier": {"iOS": "ios-app", "android": "android-app"},
  "environmentInfo": {"Environment": "dev", "AppId": "app", "ClientSecret": "secret"},
  "ProgressionAnalyticsKeys": {"GameKey": {"iOS": "g", "android": "g"}, "SecretKey": {"iOS": "s", "android": "s"}},
  "mediationSdkKey": "sdk",
  "bidderAppId": {"iOS": "b", "android": "b"}
})";

class SettingsValidatorTest : public ::testing::Test {
 protected:
  /// The valid settings with `patch` read over them.
  static TeskFrameworkSettings Settings(const char* patch = "{}") {
    TeskFrameworkSettings settings;
    // The second read changes just the members that the patch names, also inside nested records:
    // blanking GameKey for android leaves SecretKey as it was. EXPECT is used because ASSERT can't
    // be used in a function that returns a value.
    EXPECT_TRUE(engine::TryReadRecord(kValidSettings, settings));
    EXPECT_TRUE(engine::TryReadRecord(patch, settings));
    return settings;
  }

  engine::Engine engine;
};

TEST_F(SettingsValidatorTest, CompleteSettingsAreValid) {
  EXPECT_TRUE(SettingsValidator::Validate(Settings()).IsValid());
  EXPECT_TRUE(TeskValidationExtension::TeskValidate(Settings()).IsValid());
}

TEST_F(SettingsValidatorTest, EachMissingValueIsReportedByMemberName) {
  // An environmentInfo with an empty ClientSecret counts as missing and gives one message. A null
  // one gives two entries: its own mark fails, and the walk into it finds no object.
  const std::pair<const char*, Errors> cases[] = {
      {R"({"ProjectId": ""})", {{"TeskFrameworkSettings", {"The ProjectId is empty or null."}}}},
      {R"({"AdNetworkApplicationIdentifier": {"android": ""}})",
       {{"TeskFrameworkSettings", {"The AdNetworkApplicationIdentifier is empty or null."}}}},
      {R"({"environmentInfo": {"ClientSecret": ""}})", {{"TeskFrameworkSettings", {"The environmentInfo is null."}}}},
      {R"({"environmentInfo": null})",
       {{"TeskFrameworkSettings", {"The environmentInfo is null."}}, {"Object Validation", {"Object is null."}}}},
      {R"({"mediationSdkKey": "", "bidderAppId": {"android": null}})",
       {{"TeskFrameworkSettings", {"The mediationSdkKey is empty or null.", "The bidderAppId is empty or null."}}}},
      // A marked record is walked: its own marks report under its type's name.
      {R"({"ProgressionAnalyticsKeys": {"GameKey": {"android": ""}}})",
       {{"ProgressionAnalyticsKeys", {"The GameKey is empty or null."}}}},
      // An unmarked record is not walked.
      {R"({"mediationAdUnits": {"BannerAdUnit": {"android": ""}}})", {}},
  };
  // The patches blank only the android texts. On iOS the untouched values, such as "b" for
  // bidderAppId, would be read and those cases would find no error.
  engine::Screen::SetPlatform(engine::RuntimePlatform::Android);
  for (const auto& [patch, expected] : cases) {
    EXPECT_EQ(SettingsValidator::Validate(Settings(patch)).Errors(), expected) << patch;
  }
}

TEST_F(SettingsValidatorTest, PerPlatformValuesAreCheckedForTheRunningPlatform) {
  // The same settings are validated twice and only the platform changes, so the iOS text is
  // ignored in the first run and reported in the second.
  const auto settings = Settings(R"({"bidderAppId": {"iOS": "", "android": "b"}})");
  engine::Screen::SetPlatform(engine::RuntimePlatform::Android);
  EXPECT_TRUE(SettingsValidator::Validate(settings).IsValid());
  engine::Screen::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(SettingsValidator::Validate(settings).Messages("TeskFrameworkSettings"),
            std::vector<std::string>{"The bidderAppId is empty or null."});
}

TEST_F(SettingsValidatorTest, TheIosOnlyMarkAndPrivateMembersSplitTheTwoVariants) {
  // Both members are blanked at once, and the whole error list is compared, so each validator must
  // report its own member and stay silent about the other.
  const auto settings = Settings(R"({"AppleStoreId": "", "mediationSdkKey": ""})");
  // The settings validator skips the iOS-only member but sees the private one ...
  EXPECT_EQ(SettingsValidator::Validate(settings).Errors(),
            (Errors{{"TeskFrameworkSettings", {"The mediationSdkKey is empty or null."}}}));
  // ... the general extension knows no iOS mark and looks at public members only.
  EXPECT_EQ(TeskValidationExtension::TeskValidate(settings).Errors(),
            (Errors{{"TeskFrameworkSettings", {"The AppleStoreId is empty or null."}}}));
}

TEST_F(SettingsValidatorTest, AMissingObjectGivesExactlyOneMessage) {
  // An empty reference and a null shared pointer must end in the same single entry, with no type
  // name to report under.
  const Errors expected{{"Object Validation", {"Object is null."}}};
  EXPECT_EQ(SettingsValidator::Validate(TeskObjectRef()).Errors(), expected);
  EXPECT_EQ(TeskValidationExtension::TeskValidate(std::shared_ptr<TeskFrameworkSettings>()).Errors(), expected);
}

TEST_F(SettingsValidatorTest, RequiredIntChecksTheBoundsThatAreSetAndZero) {
  TeskRequiredIntAttribute bounded;
  bounded.SetMin(1);
  bounded.SetMax(10);
  TeskRequiredIntAttribute upperOnly;
  upperOnly.SetMax(10);
  upperOnly.CanBeZero = true;
  TeskRequiredIntAttribute unbounded;
  struct Case {
    const TeskRequiredIntAttribute* mark;
    std::int32_t value;
    bool valid;
  };
  // Both bounds are inclusive: 1 and 10 pass for the range 1 to 10, while 11 fails. With no
  // minimum set, -5 passes. The unbounded mark still refuses 0, because zero needs CanBeZero, yet
  // it accepts -3.
  const Case cases[] = {
      {&bounded, 0, false},   {&bounded, 11, false},  {&bounded, 15, false},   {&bounded, 1, true},
      {&bounded, 10, true},   {&upperOnly, 0, true},  {&upperOnly, 11, false}, {&upperOnly, -5, true},
      {&unbounded, 0, false}, {&unbounded, -3, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.mark->IsValid(TeskObjectRef::Of(c.value)), c.valid) << c.value;
  // Text is not converted: "5" fails although it spells a fitting number, and so does an empty
  // reference.
  EXPECT_FALSE(unbounded.IsValid(TeskObjectRef::Of(std::string("5"))));
  EXPECT_FALSE(unbounded.IsValid(TeskObjectRef()));
  EXPECT_EQ(unbounded.FormatErrorMessage("Count"), "The Count does not fit given conditions");
}

TEST_F(SettingsValidatorTest, ValidateLogsOneTaggedLineForTheWholeAsset) {
  constexpr const char* kTag = "TeskFrameworkSettings";
  testing::TeskLogCapture hook;
  engine::testing::LogRecorder log(engine);
  EXPECT_TRUE(Settings().Validate());
  EXPECT_EQ(TaggedLines(hook), (Tagged{{kTag, "TeskFrameworkSettings is valid for use."}}));
  // The success line reaches the hook but not the console, where the start-up level lets errors
  // through.
  EXPECT_TRUE(log.Lines().empty());

  // Emptying the hook and making a second recorder keeps the counts below to the failing run.
  hook.lines.clear();
  engine::testing::LogRecorder errors(engine);
  EXPECT_FALSE(Settings(R"({"ProjectId": "", "environmentInfo": null})").Validate());
  // Two dashes lead a type name and four lead a message, with a newline after each line, the last
  // included. The report is one log call, so the console gets one entry and not six.
  const std::string text =
      "TeskFrameworkSettings is invalid! Please check\n"
      "--TeskFrameworkSettings\n"
      "----The ProjectId is empty or null.\n"
      "----The environmentInfo is null.\n"
      "--Object Validation\n"
      "----Object is null.\n";
  EXPECT_EQ(TaggedLines(hook), (Tagged{{kTag, text}}));
  ASSERT_EQ(errors.Lines().size(), 1u);
  EXPECT_EQ(errors.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(errors.Lines()[0].message, TeskLog::Format(kTag, text));
}

TEST_F(SettingsValidatorTest, ValidationNamesMembersButNeverShowsTheirValues) {
  testing::TeskLogCapture hook;
  engine::testing::LogRecorder log(engine);
  // The blank ProjectId and AppId make validation fail while the secret sits in one of the failing
  // records, where a report that printed values would show it.
  Settings(R"({"ProjectId": "", "environmentInfo": {"AppId": "", "ClientSecret": "hunter2-secret"}})").Validate();
  ASSERT_EQ(hook.lines.size(), 1u);
  EXPECT_EQ(hook.lines[0].message->find("hunter2-secret"), std::string::npos);
  // Without this check, an empty log would pass the search below and prove nothing.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_FALSE(log.Contains("hunter2-secret"));
}

}  // namespace settings_validator_test
}  // namespace Corvane::Framework
