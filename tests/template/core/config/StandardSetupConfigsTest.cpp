/*
 * Checks which of three sources the setup record takes its values from: the defaults built into
 * its data struct, an authored asset, or a remote entry delivered through the app configuration.
 * The fixture registers an asset in which every field differs from its default, so the flattened
 * text from Fields tells the sources apart. Tests usually call Init, then set a configuration and
 * raise the config-set event; one sets the configuration first to cover the read at Init. The
 * tests without the fixture load assets by name and look at the fallback.
 */
#include "template/core/config/StandardSetupConfigs.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/core/config/DebugAdapter.h"

namespace Corvane {
namespace {

using Framework::TeskPylon::AppConfigStatus;
using Framework::TeskPylon::PylonAppConfiguration;
using Data = StandardSetupConfigs::StandardSetupConfigData;
using Json = engine::ordered_json;

// Every field authored away from its built-in default, so a fallback shows.
const Json kAuthored = {{"activeGameSetup", R"([{"id":"Autopsy"}])"},
                        {"hasAdOnGameSceneReload", false},
                        {"hasAdInFirstLevel", true},
                        {"hasAdOnLevelComplete", true},
                        {"hasAdOnMiniGameComplete", true},
                        {"hasAdOnStepComplete", false},
                        {"isOptimizationEnabled", false},
                        {"qualityUpdateInterval", 120},
                        {"lowFPSThreshold", 30},
                        {"lowFPSFramesToIgnoreAtStart", 90},
                        {"canPlayWithNoInternet", true},
                        {"levelsBeforeNoInternetPopup", 3},
                        {"giftPopupFrequency", 4}};

/// Every field, in table order, so one comparison shows which one moved.
std::string Fields(const Data& d) {
  // std::to_string prints a bool as 0 or 1, so the six leading flags run together as one group.
  // The built-in defaults give 100011 and the authored asset gives the exact opposite, 011100.
  return d.activeGameSetup + " " + std::to_string(d.hasAdOnGameSceneReload) + std::to_string(d.hasAdInFirstLevel) +
         std::to_string(d.hasAdOnLevelComplete) + std::to_string(d.hasAdOnMiniGameComplete) +
         std::to_string(d.hasAdOnStepComplete) + std::to_string(d.isOptimizationEnabled) + " " +
         std::to_string(d.qualityUpdateInterval) + " " + std::to_string(d.lowFPSThreshold) + " " +
         std::to_string(d.lowFPSFramesToIgnoreAtStart) + " " + std::to_string(d.canPlayWithNoInternet) + " " +
         std::to_string(d.levelsBeforeNoInternetPopup) + " " + std::to_string(d.giftPopupFrequency);
}

// Members are built in declaration order before the constructor body runs, so the engine exists
// before the log recorder that takes it, and the configuration exists before it is handed to
// Construct. Keep the engine first; it is then also the last to be destroyed.
class StandardSetupConfigsTest : public ::testing::Test {
 protected:
  StandardSetupConfigsTest() {
    // Must come before FromResources, because a name that is not registered yields a record with
    // the built-in defaults and no authored value would be seen.
    engine::Resources::RegisterAsset("TestSetup", kAuthored);
    record = StandardSetupConfigs::FromResources("TestSetup");
    // Init is left to the tests, so each can decide whether the remote entry arrives before or
    // after it.
    record->Construct(std::make_shared<Framework::DebugAdapter>(nullptr), appConfiguration);
  }

  // Nests the entry under the record's config name. The content is set before the event is raised,
  // so a listener reacting to the event finds the new entry already there.
  void Remote(const Json& entry) {
    appConfiguration->SetConfiguration(Json{{"StandardSetupConfigs", entry}}, AppConfigStatus::Fetched);
    appConfiguration->RaiseConfigSet();
  }

  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  std::shared_ptr<PylonAppConfiguration> appConfiguration = std::make_shared<PylonAppConfiguration>();
  std::shared_ptr<StandardSetupConfigs> record;
};

TEST_F(StandardSetupConfigsTest, NamesAndBuiltInDefaults) {
  EXPECT_EQ(record->RuleName(), "StandardSetupConfigs");
  EXPECT_EQ(record->ConfigName(), "StandardSetupConfigs");
  EXPECT_EQ(Fields(Data()), "default 100011 300 45 250 0 1 6");
}

TEST_F(StandardSetupConfigsTest, WithoutARemoteEntryEveryFieldKeepsItsAuthoredValue) {
  record->Init();
  // The event fires for a configuration without the record's name. That must not count as an empty
  // entry, which would put the defaults in place of the authored values.
  appConfiguration->SetConfiguration(Json{{"SomethingElse", 1}}, AppConfigStatus::Fetched);
  appConfiguration->RaiseConfigSet();
  EXPECT_EQ(Fields(*record->Data()), R"([{"id":"Autopsy"}] 011100 120 30 90 1 3 4)");
}

TEST_F(StandardSetupConfigsTest, AnEntryWithOnlyTheLevelSetResetsEveryOtherFieldToItsBuiltInDefault) {
  record->Init();
  Remote({{"activeGameSetup", R"([{"id":"Polygraph"},{"id":"Lineup"}])"}});
  const auto& data = *record->Data();
  EXPECT_EQ(data.activeGameSetup, R"([{"id":"Polygraph"},{"id":"Lineup"}])");
  EXPECT_FALSE(data.hasAdOnLevelComplete);
  EXPECT_TRUE(data.hasAdOnGameSceneReload);
  // A usable entry replaces the data as a whole and is not merged over the asset:
  // hasAdOnLevelComplete goes from the authored true back to the built-in false. Defaults plus the
  // level set are therefore the full expected result.
  Data expected;
  expected.activeGameSetup = data.activeGameSetup;
  EXPECT_EQ(Fields(data), Fields(expected));
}

TEST_F(StandardSetupConfigsTest, TheEntryIsReadForTheLevelSetOnly) {
  record->Init();
  // The two extra values differ from the built-in true and 6, and the 2 also from the authored 4,
  // so reading them from the entry would show.
  Remote({{"activeGameSetup", "x"}, {"hasAdOnGameSceneReload", false}, {"giftPopupFrequency", 2}});
  EXPECT_EQ(record->Data()->activeGameSetup, "x");
  EXPECT_TRUE(record->Data()->hasAdOnGameSceneReload);
  EXPECT_EQ(record->Data()->giftPopupFrequency, 6);
}

TEST_F(StandardSetupConfigsTest, AnEntryWhoseLevelSetIsNoTextLeavesTheRecordAsItWas) {
  record->Init();
  const auto before = Fields(*record->Data());
  // The level set has to be a string that holds JSON. Here it is a real JSON array, and the
  // rejected entry does not even reset the other fields.
  Remote({{"activeGameSetup", Json::array({Json{{"id", "Autopsy"}}})}});
  EXPECT_EQ(Fields(*record->Data()), before);
}

TEST_F(StandardSetupConfigsTest, AnEntryFetchedBeforeInitIsReadAtInit) {
  // The config-set event is not raised here, so Init itself has to look at the configuration that
  // is already present.
  appConfiguration->SetConfiguration(Json{{"StandardSetupConfigs", {{"activeGameSetup", "early"}}}},
                                     AppConfigStatus::Fetched);
  record->Init();
  EXPECT_EQ(record->Data()->activeGameSetup, "early");
}

TEST(StandardSetupConfigsAsset, AMissingOrDamagedAssetGivesTheBuiltInDefaults) {
  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  // Text where the frequency needs a number. FromResources still returns a record, so callers get
  // defaults and not a null pointer.
  engine::Resources::RegisterAsset("Damaged", Json{{"giftPopupFrequency", "often"}});
  for (const char* name : {"Damaged", "NoSuchAsset"}) {
    auto record = StandardSetupConfigs::FromResources(name);
    EXPECT_EQ(Fields(*record->Data()), Fields(Data())) << name;
  }
}

TEST(StandardSetupConfigsAsset, TheAuthoredDefaultsAreReadable) {
  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  auto record = StandardSetupConfigs::FromResources();
  // The built-in level set is also "default", so the text alone would not tell a loaded asset from
  // a fallback.
  EXPECT_EQ(log.CountErrors(), 0u);
  EXPECT_EQ(record->Data()->activeGameSetup, "default");
}

}  // namespace
}  // namespace Corvane
