/*
 * Checks how the framework's configuration record takes its values from a remote entry. The record
 * starts with authored values and subscribes in Init; after that, raising the config-set event
 * makes it read its entry again. A readable entry replaces the whole record, starting from the
 * built-in defaults and not from the current values, while a missing or unreadable one changes
 * nothing and logs a warning. Tests therefore store a configuration first and raise the event
 * second. Whole records are compared through their JSON text, and the log capture shows which
 * component complained.
 */
#include "framework/core/config/TeskFrameworkConfigs.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/testing/LogRecorder.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/core/config/ConfigInstaller.h"
#include "framework/core/config/DebugAdapter.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace {

using TeskPylon::AppConfigStatus;
using TeskPylon::PylonAppConfiguration;
using Data = TeskFrameworkConfigs::TeskFrameworkConfigData;
using Json = engine::ordered_json;

const char* kWarning = "Pylon data doesn't contain GameParameterData.";

// Members that the JSON leaves out keep their built-in defaults.
Data FromJson(const char* json) {
  Data data;
  EXPECT_TRUE(engine::TryReadRecord(json, data)) << json;
  return data;
}
// Comparing this text covers each written member at once, so an unexpected change to one the test
// doesn't name still fails.
std::string Text(const Data& data) { return engine::Write(data).dump(); }
/// The built-in defaults with some members changed.
std::string DefaultsWith(const Json& changes) {
  // The JSON type keeps insertion order, and assigning to an existing key leaves it in place, so
  // the text stays comparable. A misspelled key would be appended at the end and fail the
  // comparison.
  Json json = engine::Write(Data());
  for (const auto& [key, value] : changes.items()) json[key] = value;
  return json.dump();
}

class TeskFrameworkConfigsTest : public ::testing::Test {
 protected:
  // The record is injected but not initialised, so each test decides whether the remote
  // configuration exists before or after Init.
  TeskFrameworkConfigsTest() {
    record = std::make_shared<TeskFrameworkConfigs>(FromJson(kAuthored));
    record->Construct(std::make_shared<DebugAdapter>(nullptr), appConfiguration);
  }

  /// The remote configuration with one entry for the record.
  void Remote(Json entry, AppConfigStatus status = AppConfigStatus::Fetched) {
    // Only stores the configuration. A record that is already initialised reads it when
    // RaiseConfigSet is called.
    appConfiguration->SetConfiguration(Json{{"TeskFrameworkConfigData", std::move(entry)}}, status);
  }
  std::vector<std::string> WrapperLines() const { return log.MessagesTagged("PylonConfigWrapper"); }

  // The frequency and the mail address differ from the built-in 20 and support address, so a test
  // can tell which set of values a record was built on.
  static constexpr const char* kAuthored =
      R"({"interstitialFrequency": 45, "isAdsEnabled": true, "supportMail": "a@b.c"})";

  engine::Engine engine;
  testing::TeskLogCapture log;
  std::shared_ptr<PylonAppConfiguration> appConfiguration = std::make_shared<PylonAppConfiguration>();
  std::shared_ptr<TeskFrameworkConfigs> record;
};

TEST_F(TeskFrameworkConfigsTest, NamesAndBuiltInDefaults) {
  EXPECT_EQ(record->RuleName(), "TeskFramework Configs");
  EXPECT_EQ(record->ConfigName(), "TeskFrameworkConfigData");
  const Data d;
  // One literal text pins the spelling, order and number form of the keys and values. Enumerations
  // are written by name, and loading messages that were not set are written as null.
  EXPECT_EQ(
      Text(d),
      R"({"tcfConsentDialogEnabled":false,"fevEnabled":false,"forceFevEnabled":false,"webSocketSessionEnabled":false,)"
      R"("webSocketSessionPingUrl":"ws://127.0.0.1:8080","hasPylonLiveOpsCalendar":false,"pushNotificationsEnabled":true,)"
      R"("newsFeedMaxCount":5,"directMessageMaxCount":5,"sessionBeforeFirstAppOpenSoftLaunchSoftLaunch":1,)"
      R"("sessionBeforeFirstAppOpenColdStartSoftLaunch":1,"appOpenAdOnColdStart":true,"appOpenAdOnSoftLaunch":true,)"
      R"("appOpenAdCooldownDuration":60.0,"appOpenAdCooldownLaunch":0,"appOpenAdCooldownInterstitial":0,)"
      R"("appOpenAdCooldownRewardedVideo":0,"timeBeforeFirstInterstitial":10.0,"interstitialFrequency":20.0,)"
      R"("maxGameCountForInterstitial":2,"delayBetweenRewardedVideoAndInterstitial":5.0,"levelsBeforeFirstInterstitial":0,)"
      R"("isAdsEnabled":true,"mediationType":"PrimaryMediation","autoShowBanner":true,"IsAudioResetEnabled":false,)"
      R"("FirstRatingThreshold":1,"AppRaterPostponeCooldownInSeconds":300,"AppRaterMinimumNumberOfGamesPlayed":5,)"
      R"("IsAppRaterEnabled":true,"latestAppVersion":"0.0.0","showUpdatePopup":false,"forceToUpdate":false,)"
      R"("shouldShowTracking":true,"supportMail":"support@corvane.example","loadingScreenTextEnabled":false,)"
      R"("loadingMessages":null,"loadingMessageSelectionMode":"Sequential","loadingMessageIntervalSeconds":0.2})");
}

TEST_F(TeskFrameworkConfigsTest, ARemoteEntryReplacesTheWholeRecordOverTheBuiltInDefaults) {
  record->Init();
  EXPECT_EQ(record->Data()->InterstitialFrequency(), 45.0f);  // authored, nothing read yet

  // The entry names one member, yet the frequency goes from the authored 45 to the built-in 20:
  // nothing authored survives a successful read.
  Remote(Json{{"isAdsEnabled", false}});
  appConfiguration->RaiseConfigSet();
  EXPECT_FALSE(record->Data()->IsAdsEnabled());
  EXPECT_EQ(record->Data()->InterstitialFrequency(), 20.0f);
  EXPECT_EQ(record->Data()->SupportMail(), "support@corvane.example");
  EXPECT_EQ(Text(*record->Data()), DefaultsWith({{"isAdsEnabled", false}}));
  EXPECT_TRUE(record->appConfigLoaded.Value());
  EXPECT_EQ(WrapperLines(), std::vector<std::string>{"GameParameterData from Pylon: " + Text(*record->Data())});
}

TEST_F(TeskFrameworkConfigsTest, UnknownKeysAreSkipped) {
  record->Init();
  // Names are matched by exact case, so IsAdsEnabled is as unknown as somethingElse. The entry
  // still counts as read, which is why the record ends at the built-in defaults and not at the
  // authored values.
  Remote(Json{{"somethingElse", 3}, {"IsAdsEnabled", false}});
  appConfiguration->RaiseConfigSet();
  EXPECT_EQ(Text(*record->Data()), Text(Data()));
}

TEST_F(TeskFrameworkConfigsTest, AnEntryOfTheWrongTypeKeepsTheValuesAndIsLogged) {
  record->Init();
  // A good entry goes in first, so the record differs from both the authored and the built-in
  // values. Falling back to either one would then be noticed.
  Remote(Json{{"latestAppVersion", "9.9.9"}});
  appConfiguration->RaiseConfigSet();
  const std::string before = Text(*record->Data());

  // The first entry puts a valid member before the wrong one, so a half-applied read would show.
  // 3000000000 is a whole number but exceeds the 32-bit maximum of 2147483647. The last two are
  // not objects: one is an array, the other a text that doesn't parse.
  const Json mismatches[] = {
      Json{{"isAdsEnabled", false}, {"interstitialFrequency", "often"}},
      Json{{"isAdsEnabled", nullptr}},
      Json{{"newsFeedMaxCount", 1.5}},
      Json{{"newsFeedMaxCount", 3000000000LL}},
      Json{{"supportMail", 5}},
      Json{{"loadingMessages", {"a", 2}}},
      Json{{"mediationType", "Unheard"}},
      Json::array({1, 2}),
      Json("not json {"),
  };
  for (const auto& entry : mismatches) {
    log.lines.clear();
    Remote(entry);
    appConfiguration->RaiseConfigSet();
    EXPECT_EQ(Text(*record->Data()), before) << entry.dump();
    EXPECT_EQ(WrapperLines(), std::vector<std::string>{kWarning}) << entry.dump();
    // A failure leaves two lines under different tags: the provider states the cause, and the
    // record warns that it got no data.
    const auto causes = log.MessagesTagged("PylonAppConfiguration");
    ASSERT_EQ(causes.size(), 1u) << entry.dump();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The detail after the prefix depends on the entry.
    EXPECT_EQ(causes[0].rfind("Error deserializing object for config 'TeskFrameworkConfigData': ", 0), 0u) << causes[0];
  }
}

TEST_F(TeskFrameworkConfigsTest, EnumerationsReadByNumberOrName) {
  record->Init();
  // A number, a name and a number written as text are all accepted. The third entry leaves out the
  // message mode, which returns from Random to Sequential because the whole record is replaced.
  const std::pair<Json, std::pair<MediationType, LoadingMessageSelectionMode>> cases[] = {
      {Json{{"mediationType", 1}, {"loadingMessageSelectionMode", 2}},
       {MediationType::Pylon, LoadingMessageSelectionMode::UniqueRandom}},
      {Json{{"mediationType", "SecondMediation"}, {"loadingMessageSelectionMode", "Random"}},
       {MediationType::SecondMediation, LoadingMessageSelectionMode::Random}},
      {Json{{"mediationType", "0"}}, {MediationType::PrimaryMediation, LoadingMessageSelectionMode::Sequential}},
  };
  for (const auto& [entry, expected] : cases) {
    Remote(entry);
    appConfiguration->RaiseConfigSet();
    EXPECT_EQ(record->Data()->MediationType(), expected.first) << entry.dump();
    EXPECT_EQ(record->Data()->LoadingMessageSelectionMode(), expected.second) << entry.dump();
  }
}

TEST_F(TeskFrameworkConfigsTest, EveryConfigSetReadsTheEntryAgain) {
  record->Init();
  EXPECT_FALSE(record->appConfigLoaded.Value());
  appConfiguration->RaiseConfigSet();  // no configuration at all
  EXPECT_EQ(record->Data()->InterstitialFrequency(), 45.0f);
  // The flag says that a config-set event was handled, not that an entry was found: the values are
  // still the authored ones.
  EXPECT_TRUE(record->appConfigLoaded.Value());

  Remote(Json{{"interstitialFrequency", 30}});
  appConfiguration->RaiseConfigSet();
  EXPECT_EQ(record->Data()->InterstitialFrequency(), 30.0f);
  // This entry no longer names the frequency, so 30 gives way to the built-in 20 and does not
  // carry over.
  Remote(Json{{"maxGameCountForInterstitial", 4}});
  appConfiguration->RaiseConfigSet();
  EXPECT_EQ(record->Data()->InterstitialFrequency(), 20.0f);
  EXPECT_EQ(record->Data()->MaxGameCountForInterstitial(), 4);
  // The entry may also be a text holding the JSON object.
  Remote(Json(R"({"maxGameCountForInterstitial": 6})"));
  appConfiguration->RaiseConfigSet();
  EXPECT_EQ(record->Data()->MaxGameCountForInterstitial(), 6);
}

TEST_F(TeskFrameworkConfigsTest, WithoutAnEntryTheValuesStayAndEachConfigSetWarnsOnce) {
  record->Init();
  // The configuration is not empty; it just lacks this record's key.
  appConfiguration->SetConfiguration(Json{{"StandardSetupConfigs", Json::object()}}, AppConfigStatus::Cached);
  appConfiguration->RaiseConfigSet();
  appConfiguration->RaiseConfigSet();
  EXPECT_EQ(Text(*record->Data()), Text(FromJson(kAuthored)));
  EXPECT_EQ(WrapperLines(), (std::vector<std::string>{kWarning, kWarning}));
  EXPECT_EQ(log.MessagesTagged("PylonAppConfiguration"),
            std::vector<std::string>(2, "Config 'TeskFrameworkConfigData' not found in dictionary"));
}

TEST_F(TeskFrameworkConfigsTest, InitReadsAtOnceOnlyWhenFetchedAndSubscribesOnce) {
  // A cached configuration is already there, but Init leaves it unread and waits for the event.
  // The second record below meets a fetched one and reads it inside Init.
  Remote(Json{{"showUpdatePopup", true}}, AppConfigStatus::Cached);
  record->Init();
  EXPECT_FALSE(record->Data()->ShowUpdatePopup());
  EXPECT_TRUE(record->IsInit());

  auto other = std::make_shared<TeskFrameworkConfigs>(FromJson(kAuthored));
  other->Construct(std::make_shared<DebugAdapter>(nullptr), appConfiguration);
  Remote(Json{{"showUpdatePopup", true}}, AppConfigStatus::Fetched);
  other->Init();
  EXPECT_TRUE(other->Data()->ShowUpdatePopup());

  log.lines.clear();
  // The status is Fetched by now, so a repeated Init that read or subscribed again would add a
  // third line to the two expected.
  record->Init();
  appConfiguration->RaiseConfigSet();
  EXPECT_EQ(WrapperLines().size(), 2u);  // one line per record, not per Init
}

TEST_F(TeskFrameworkConfigsTest, DisposeStopsFollowingButKeepsTheValues) {
  record->Init();
  Remote(Json{{"forceToUpdate", true}});
  appConfiguration->RaiseConfigSet();
  // Disposing clears the initialised and loaded flags and ends the subscription, but the last
  // values read remain available.
  record->BeforeDispose();
  record->Dispose();
  EXPECT_FALSE(record->IsInit());
  EXPECT_FALSE(record->appConfigLoaded.Value());
  EXPECT_TRUE(record->Data()->ForceToUpdate());

  // Were the record still subscribed, this event would replace its values, turning ForceFevEnabled
  // on and ForceToUpdate off.
  Remote(Json{{"forceFevEnabled", true}}, AppConfigStatus::Cached);
  appConfiguration->RaiseConfigSet();
  EXPECT_TRUE(record->Data()->ForceToUpdate());
  EXPECT_FALSE(record->Data()->ForceFevEnabled());

  // After a restart the next Init reads at once when the configuration is fetched.
  Remote(Json{{"forceFevEnabled", true}}, AppConfigStatus::Fetched);
  record->Init();
  EXPECT_TRUE(record->Data()->ForceFevEnabled());
  // ForceToUpdate outlived Dispose but not this read, which starts again from the defaults.
  EXPECT_FALSE(record->Data()->ForceToUpdate());
}

TEST_F(TeskFrameworkConfigsTest, DerivedAndRenamedProperties) {
  // The stored flag counts only for mediation type 0 in these two cases: with type 1 the property
  // is true although false was stored.
  const auto primary = FromJson(R"({"mediationType": 0, "autoShowBanner": false})");
  EXPECT_FALSE(primary.AutoShowBanner());
  const auto other = FromJson(R"({"mediationType": 1, "autoShowBanner": false})");
  EXPECT_TRUE(other.AutoShowBanner());
  // The first two keys carry a SoftLaunch suffix that the accessors drop. Different numbers, 3 and
  // 7, reveal a mix-up between them.
  const auto sessions = FromJson(
      R"({"sessionBeforeFirstAppOpenSoftLaunchSoftLaunch": 3, "sessionBeforeFirstAppOpenColdStartSoftLaunch": 7,
          "IsAudioResetEnabled": true, "AppRaterPostponeCooldownInSeconds": 60, "loadingMessages": ["a", "b"]})");
  EXPECT_EQ(sessions.SessionBeforeFirstAppOpenSoftLaunch(), 3);
  EXPECT_EQ(sessions.SessionBeforeFirstAppOpenColdStart(), 7);
  EXPECT_TRUE(sessions.IsAudioResetEnabled());
  EXPECT_EQ(sessions.AppRaterPostponeCooldownInSeconds(), 60);
  EXPECT_EQ(sessions.LoadingMessages(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(TeskFrameworkConfigsTest, UntypedAccessRefusesForeignRecords) {
  // A proper configurable of an unrelated type. SetConfigData throws on it, while CopyFrom logs an
  // error and returns; both keep the current data.
  struct Foreign : IConfigurable {};
  const auto before = record->Data();
  EXPECT_THROW(record->SetConfigData(std::make_shared<Foreign>()), engine::InvalidCastException);
  EXPECT_EQ(record->Data(), before);

  // The errors are expected in the console even though the fixture's adapter has set the TeskLog
  // level to NONE. A null source gives the same message as a foreign one, hence two lines.
  engine::testing::LogRecorder console(engine);
  record->CopyFrom(std::make_shared<Foreign>());
  record->CopyFrom(nullptr);
  EXPECT_EQ(record->Data(), before);
  EXPECT_EQ(console.Messages(engine::LogLevel::Error),
            std::vector<std::string>(2, "Failed to copy config data: incompatible data type."));

  const auto source = std::make_shared<const Data>(FromJson(R"({"newsFeedMaxCount": 9})"));
  // CopyFrom makes a new object with equal content, whereas SetConfigData below adopts the very
  // pointer it is given.
  record->CopyFrom(source);
  EXPECT_NE(record->Data(), source);
  EXPECT_EQ(Text(*record->Data()), Text(*source));
  record->SetConfigData(source);
  EXPECT_EQ(record->ConfigData(), record->Configurable());
  EXPECT_EQ(record->Data(), source);
}

TEST_F(TeskFrameworkConfigsTest, InitBeforeInjectionIsRefused) {
  // Construct was never called on this record. The refused Init must not leave it marked as
  // initialised.
  TeskFrameworkConfigs bare;
  EXPECT_THROW(bare.Init(), engine::InvalidOperationException);
  EXPECT_FALSE(bare.IsInit());
}

TEST_F(TeskFrameworkConfigsTest, TheRemoteConfigurationStepAppliesTheEntry) {
  // No session here: the step reads the cached configuration.
  engine::Preferences::SetString(PylonAppConfiguration::CacheKey,
                                 Json{{"TeskFrameworkConfigData", {{"fevEnabled", true}}}}.dump());
  // The record has to subscribe before the step runs. The configuration ends up as Cached, which
  // Init does not read by itself.
  record->Init();
  auto step = appConfiguration->PreLoadInitAsync();
  // The step finishes within the call, so the results can be checked without running the engine.
  ASSERT_TRUE(step.IsCompleted());
  EXPECT_EQ(appConfiguration->CurrentAppConfigStatus(), AppConfigStatus::Cached);
  EXPECT_TRUE(record->Data()->FevEnabled());

  // A cache that holds nothing leaves the configuration empty; the record keeps its values.
  engine::Preferences::SetString(PylonAppConfiguration::CacheKey, "null");
  auto again = appConfiguration->PreLoadInitAsync();
  EXPECT_EQ(appConfiguration->CurrentAppConfigStatus(), AppConfigStatus::None);
  EXPECT_TRUE(record->Data()->FevEnabled());
  // The warning shows that the event is raised even when the step has no configuration to offer.
  EXPECT_EQ(WrapperLines().back(), kWarning);
}


TEST_F(TeskFrameworkConfigsTest, TheInstallerBindsOneInjectedCopyOfEachAsset) {
  auto authored = std::make_shared<TeskFrameworkConfigs>(FromJson(kAuthored));
  ConfigInstaller installer;
  installer.AddConfig(authored);
  ASSERT_EQ(installer.Configs().size(), 1u);

  engine::di::Container container;
  container.Install<DebugAdapterInstaller>();
  container.Bind<TeskPylon::IAppConfigurationProvider>().FromInstance(appConfiguration);
  container.Bind<TeskFrameworkSettings>().AsSingle();
  container.Install(installer);

  auto bound = container.Resolve<TeskFrameworkConfigs>();
  // The container holds a copy, so remote values written at run time never reach the authored
  // asset; the last checks confirm it.
  EXPECT_NE(bound, authored);
  // Casting to void pointer with dynamic_cast gives the address of the complete object, so
  // pointers to different base types can be compared.
  EXPECT_EQ(dynamic_cast<void*>(container.Resolve<PylonConfig>().get()), dynamic_cast<void*>(bound.get()));
  ASSERT_EQ(container.ResolveAll<ITeskInitializable>().size(), 1u);
  ASSERT_EQ(container.ResolveAll<ITeskDisposable>().size(), 1u);
  // With several base classes, the interface part may sit at another address than the object, so
  // the cast converts the pointer before the comparison.
  EXPECT_EQ(container.ResolveAll<ITeskInitializable>()[0].get(), static_cast<ITeskInitializable*>(bound.get()));
  EXPECT_EQ(bound->AppConfiguration, appConfiguration);
  ASSERT_TRUE(bound->DebugAdapter);

  bound->Init();
  Remote(Json{{"isAppRaterEnabled", false}, {"IsAppRaterEnabled", false}});
  appConfiguration->RaiseConfigSet();
  EXPECT_FALSE(bound->Data()->IsAppRaterEnabled());
  EXPECT_TRUE(authored->Data()->IsAppRaterEnabled());
  EXPECT_EQ(authored->Data()->InterstitialFrequency(), 45.0f);
  EXPECT_FALSE(authored->IsInit());
}

}  // namespace
}  // namespace Corvane::Framework
