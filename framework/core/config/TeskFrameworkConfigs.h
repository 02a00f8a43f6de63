/*
 * Declares a record of typed values with built-in defaults, the table that maps JSON keys to its
 * fields, and the wrapper class that publishes it under a rule name and a config name. Readers go
 * through const accessors, which hand back the stored field as it is, except the banner one, which
 * also looks at the mediation. Nothing here changes a field after construction: new values can
 * come in only through the member pointers listed in JsonMembers or by replacing the whole record.
 * The enum name tables serve the same mapping, tying each enumerator to its text.
 */
#pragma once
// The framework's own remote-tunable values (privacy switches, ad pacing, rating, update gate,
// support address, loading messages): remote entry "TeskFrameworkConfigData".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "framework/core/config/LoadingMessageModes.h"
#include "framework/core/config/PylonConfigWrapper.h"

namespace Corvane::Framework {

/// The mediation in use; reported with the ad analytics events.
enum class MediationType : std::int32_t {
  // The numbers are written out so that reordering or inserting enumerators cannot shift them.
  // This one is also the field's default.
  PrimaryMediation = 0,
  Pylon = 1,
  SecondMediation = 2,
};
// The overload is picked by the parameter's type alone; the argument's value is never read, so the
// parameter has no name.
constexpr auto JsonEnumNames(MediationType) {
  // The array's length is deduced from its entries, so a new enumerator needs one more row here
  // and no count to update. Leaving the row out still compiles, but the table then has no text for
  // that enumerator.
  return std::array{engine::EnumName{MediationType::PrimaryMediation, "PrimaryMediation"},
                    engine::EnumName{MediationType::Pylon, "Pylon"},
                    engine::EnumName{MediationType::SecondMediation, "SecondMediation"}};
}

// The enum comes from LoadingMessageModes.h; its name table stands here, in the enum's own
// namespace, where argument-dependent lookup can find it.
constexpr auto JsonEnumNames(LoadingMessageSelectionMode) {
  return std::array{engine::EnumName{LoadingMessageSelectionMode::Sequential, "Sequential"},
                    engine::EnumName{LoadingMessageSelectionMode::Random, "Random"},
                    engine::EnumName{LoadingMessageSelectionMode::UniqueRandom, "UniqueRandom"}};
}

class TeskFrameworkConfigs;

namespace detail {

/// TeskFrameworkConfigs::TeskFrameworkConfigData; defined here so the record can name it as its base's argument.
class TeskFrameworkConfigData : public IConfigurable {
 public:
  /// Built-in defaults: what every member that a remote entry does not name reads.
  TeskFrameworkConfigData() = default;

  // Privacy.
  bool TcfConsentDialogEnabled() const { return tcfConsentDialogEnabled; }
  // Returns the stored flag alone, without applying the precedence of forceFevEnabled. With an
  // entry that sets only forceFevEnabled to true, this still returns false, so a caller deciding
  // on the feature has to read both.
  bool FevEnabled() const { return fevEnabled; }
  bool ForceFevEnabled() const { return forceFevEnabled; }
  // Sessions and player communication.
  bool WebSocketSessionEnabled() const { return webSocketSessionEnabled; }
  // The string and list accessors return references into this record: they must not outlive it,
  // and replacing the record's values changes what they show.
  const std::string& WebSocketSessionPingUrl() const { return webSocketSessionPingUrl; }
  bool HasPylonLiveOpsCalendar() const { return hasPylonLiveOpsCalendar; }
  bool PushNotificationsEnabled() const { return pushNotificationsEnabled; }
  std::int32_t NewsFeedMaxCount() const { return newsFeedMaxCount; }
  std::int32_t DirectMessageMaxCount() const { return directMessageMaxCount; }
  // App-open ads.
  std::int32_t SessionBeforeFirstAppOpenSoftLaunch() const { return sessionBeforeFirstAppOpenSoftLaunchSoftLaunch; }
  // The field and its JSON key carry an extra SoftLaunch at the end that the accessor's name
  // drops; the same holds for the accessor above.
  std::int32_t SessionBeforeFirstAppOpenColdStart() const { return sessionBeforeFirstAppOpenColdStartSoftLaunch; }
  bool AppOpenAdOnColdStart() const { return appOpenAdOnColdStart; }
  bool AppOpenAdOnSoftLaunch() const { return appOpenAdOnSoftLaunch; }
  /// Seconds.
  float AppOpenAdCooldownDuration() const { return appOpenAdCooldownDuration; }
  std::int32_t AppOpenAdCooldownLaunch() const { return appOpenAdCooldownLaunch; }
  std::int32_t AppOpenAdCooldownInterstitial() const { return appOpenAdCooldownInterstitial; }
  std::int32_t AppOpenAdCooldownRewardedVideo() const { return appOpenAdCooldownRewardedVideo; }
  // Interstitial pacing (seconds and game counts).
  float TimeBeforeFirstInterstitial() const { return timeBeforeFirstInterstitial; }
  float InterstitialFrequency() const { return interstitialFrequency; }
  std::int32_t MaxGameCountForInterstitial() const { return maxGameCountForInterstitial; }
  float DelayBetweenRewardedVideoAndInterstitial() const { return delayBetweenRewardedVideoAndInterstitial; }
  std::int32_t LevelsBeforeFirstInterstitial() const { return levelsBeforeFirstInterstitial; }
  // Ads.
  bool IsAdsEnabled() const { return isAdsEnabled; }
  ::Corvane::Framework::MediationType MediationType() const { return mediationType; }
  /// Always true with a mediation other than the primary one.
  bool AutoShowBanner() const {
    // With Pylon and a stored false this gives true; with PrimaryMediation and a stored false it
    // gives false. The enum is fully qualified because inside this class the plain name
    // MediationType finds the accessor.
    return mediationType != ::Corvane::Framework::MediationType::PrimaryMediation || maxAutoShowBanner;
  }
  bool IsAudioResetEnabled() const { return isAudioResetEnabled; }
  // Rating prompt.
  std::int32_t FirstRatingThreshold() const { return firstRatingThreshold; }
  std::int32_t AppRaterPostponeCooldownInSeconds() const { return appRaterPostponeCooldownInSeconds; }
  std::int32_t AppRaterMinimumNumberOfGamesPlayed() const { return appRaterMinimumNumberOfGamesPlayed; }
  bool IsAppRaterEnabled() const { return isAppRaterEnabled; }
  // Update gate, tracking, support.
  const std::string& LatestAppVersion() const { return latestAppVersion; }
  bool ShowUpdatePopup() const { return showUpdatePopup; }
  bool ForceToUpdate() const { return forceToUpdate; }
  bool ShouldShowTracking() const { return shouldShowTracking; }
  const std::string& SupportMail() const { return supportMail; }
  // Loading screen.
  bool LoadingScreenTextEnabled() const { return loadingScreenTextEnabled; }
  /// None when not given.
  const std::optional<std::vector<std::string>>& LoadingMessages() const { return loadingMessages; }
  ::Corvane::Framework::LoadingMessageSelectionMode LoadingMessageSelectionMode() const {
    // No fallback for an empty or missing message list is applied here; the mode is returned
    // whatever LoadingMessages() holds.
    return loadingMessageSelectionMode;
  }
  /// Seconds.
  float LoadingMessageIntervalSeconds() const { return loadingMessageIntervalSeconds; }

  // This table is what connects a field to its JSON key, so a new field needs a row here as well
  // as its declaration. The keys are separate string literals: renaming a C++ field leaves the
  // data format alone, while editing a key changes it. Some keys differ from the field in more
  // than case, such as "autoShowBanner" for maxAutoShowBanner, and five of them start with a
  // capital letter.
  static constexpr auto JsonMembers() {
    using D = TeskFrameworkConfigData;
    using engine::JsonMember;
    // A tuple rather than an array, because the member pointers have different types (bool, int,
    // float, string, enum, optional list).
    return std::tuple{
        JsonMember("tcfConsentDialogEnabled", &D::tcfConsentDialogEnabled),
        JsonMember("fevEnabled", &D::fevEnabled),
        JsonMember("forceFevEnabled", &D::forceFevEnabled),
        JsonMember("webSocketSessionEnabled", &D::webSocketSessionEnabled),
        JsonMember("webSocketSessionPingUrl", &D::webSocketSessionPingUrl),
        JsonMember("hasPylonLiveOpsCalendar", &D::hasPylonLiveOpsCalendar),
        JsonMember("pushNotificationsEnabled", &D::pushNotificationsEnabled),
        JsonMember("newsFeedMaxCount", &D::newsFeedMaxCount),
        JsonMember("directMessageMaxCount", &D::directMessageMaxCount),
        JsonMember("sessionBeforeFirstAppOpenSoftLaunchSoftLaunch", &D::sessionBeforeFirstAppOpenSoftLaunchSoftLaunch),
        JsonMember("sessionBeforeFirstAppOpenColdStartSoftLaunch", &D::sessionBeforeFirstAppOpenColdStartSoftLaunch),
        JsonMember("appOpenAdOnColdStart", &D::appOpenAdOnColdStart),
        JsonMember("appOpenAdOnSoftLaunch", &D::appOpenAdOnSoftLaunch),
        JsonMember("appOpenAdCooldownDuration", &D::appOpenAdCooldownDuration),
        JsonMember("appOpenAdCooldownLaunch", &D::appOpenAdCooldownLaunch),
        JsonMember("appOpenAdCooldownInterstitial", &D::appOpenAdCooldownInterstitial),
        JsonMember("appOpenAdCooldownRewardedVideo", &D::appOpenAdCooldownRewardedVideo),
        JsonMember("timeBeforeFirstInterstitial", &D::timeBeforeFirstInterstitial),
        JsonMember("interstitialFrequency", &D::interstitialFrequency),
        JsonMember("maxGameCountForInterstitial", &D::maxGameCountForInterstitial),
        JsonMember("delayBetweenRewardedVideoAndInterstitial", &D::delayBetweenRewardedVideoAndInterstitial),
        JsonMember("levelsBeforeFirstInterstitial", &D::levelsBeforeFirstInterstitial),
        JsonMember("isAdsEnabled", &D::isAdsEnabled),
        JsonMember("mediationType", &D::mediationType),
        JsonMember("autoShowBanner", &D::maxAutoShowBanner),
        JsonMember("IsAudioResetEnabled", &D::isAudioResetEnabled),
        JsonMember("FirstRatingThreshold", &D::firstRatingThreshold),
        JsonMember("AppRaterPostponeCooldownInSeconds", &D::appRaterPostponeCooldownInSeconds),
        JsonMember("AppRaterMinimumNumberOfGamesPlayed", &D::appRaterMinimumNumberOfGamesPlayed),
        JsonMember("IsAppRaterEnabled", &D::isAppRaterEnabled),
        JsonMember("latestAppVersion", &D::latestAppVersion),
        JsonMember("showUpdatePopup", &D::showUpdatePopup),
        JsonMember("forceToUpdate", &D::forceToUpdate),
        JsonMember("shouldShowTracking", &D::shouldShowTracking),
        JsonMember("supportMail", &D::supportMail),
        JsonMember("loadingScreenTextEnabled", &D::loadingScreenTextEnabled),
        JsonMember("loadingMessages", &D::loadingMessages),
        JsonMember("loadingMessageSelectionMode", &D::loadingMessageSelectionMode),
        JsonMember("loadingMessageIntervalSeconds", &D::loadingMessageIntervalSeconds)};
  }

 private:
  // The constructor is defaulted, so these initialisers are the one place where the default values
  // are set.
  bool tcfConsentDialogEnabled = false;
  bool fevEnabled = false;
  /// Wins over fevEnabled.
  bool forceFevEnabled = false;
  bool webSocketSessionEnabled = false;
  // The default is a loopback address, which reaches only the device itself; a real host has to
  // come from configuration. The session switch above is off by default too.
  std::string webSocketSessionPingUrl = "ws://127.0.0.1:8080";
  bool hasPylonLiveOpsCalendar = false;
  bool pushNotificationsEnabled = true;
  std::int32_t newsFeedMaxCount = 5;
  std::int32_t directMessageMaxCount = 5;
  std::int32_t sessionBeforeFirstAppOpenSoftLaunchSoftLaunch = 1;
  std::int32_t sessionBeforeFirstAppOpenColdStartSoftLaunch = 1;
  bool appOpenAdOnColdStart = true;
  bool appOpenAdOnSoftLaunch = true;
  // One minute.
  float appOpenAdCooldownDuration = 60;
  std::int32_t appOpenAdCooldownLaunch = 0;
  std::int32_t appOpenAdCooldownInterstitial = 0;
  std::int32_t appOpenAdCooldownRewardedVideo = 0;
  float timeBeforeFirstInterstitial = 10;
  float interstitialFrequency = 20;
  std::int32_t maxGameCountForInterstitial = 2;
  float delayBetweenRewardedVideoAndInterstitial = 5;
  std::int32_t levelsBeforeFirstInterstitial = 0;
  bool isAdsEnabled = true;
  ::Corvane::Framework::MediationType mediationType = ::Corvane::Framework::MediationType::PrimaryMediation;
  // The raw switch behind AutoShowBanner(), which ignores it unless the primary mediation is in
  // use. Its JSON key is "autoShowBanner".
  bool maxAutoShowBanner = true;
  bool isAudioResetEnabled = false;
  std::int32_t firstRatingThreshold = 1;
  // 300 seconds are five minutes.
  std::int32_t appRaterPostponeCooldownInSeconds = 300;
  std::int32_t appRaterMinimumNumberOfGamesPlayed = 5;
  bool isAppRaterEnabled = true;
  // Kept as plain text; this class neither parses nor compares it. Both update switches below
  // start as false.
  std::string latestAppVersion = "0.0.0";
  bool showUpdatePopup = false;
  bool forceToUpdate = false;
  bool shouldShowTracking = true;
  std::string supportMail = "support@corvane.example";
  bool loadingScreenTextEnabled = false;
  // The optional keeps a list that was not given apart from one given as empty, so readers have to
  // test it before dereferencing.
  std::optional<std::vector<std::string>> loadingMessages;
  ::Corvane::Framework::LoadingMessageSelectionMode loadingMessageSelectionMode =
      ::Corvane::Framework::LoadingMessageSelectionMode::Sequential;
  // 0.2 seconds are 200 milliseconds.
  float loadingMessageIntervalSeconds = 0.2f;
};

}  // namespace detail

// The base takes the record type as its template argument, and a nested class could not be named
// there before this class's body opens. The alias below gives the record its nested name back, so
// other code can write TeskFrameworkConfigs::TeskFrameworkConfigData.
class TeskFrameworkConfigs : public PylonConfigWrapper<detail::TeskFrameworkConfigData> {
 public:
  using TeskFrameworkConfigData = detail::TeskFrameworkConfigData;
  // Three similar texts live in this class and are not interchangeable: this one, the rule name,
  // which has a space before "Configs", and the config name, which is that of the record.
  static constexpr const char* ClassName = "TeskFrameworkConfigs";

  using PylonConfigWrapper::PylonConfigWrapper;
  // Declaring the copy constructor suppresses the implicit move constructor, so constructing from
  // an rvalue copies the object.
  TeskFrameworkConfigs(const TeskFrameworkConfigs&) = default;

  std::string RuleName() const override { return "TeskFramework Configs"; }
  // A literal independent of the C++ type's name: renaming the record class does not change it,
  // and it has to keep matching the name of the remote entry.
  std::string ConfigName() const override { return "TeskFrameworkConfigData"; }
};

}  // namespace Corvane::Framework
