#pragma once
// The framework's one authored settings asset (resource "TeskFrameworkSettings"): identifiers,
// keys and options of one game build that never change at run time. The framework binds one
// run-time copy and its services read it. Validation and the CSV import are authoring-tool
// operations; nothing calls them at run time.
//
// The committed asset holds the credentials (the backend client secret, the analytics secret key,
// the mediation and bidder keys) empty; TeskFrameworkSecrets fills them from the environment.
// Never log or dump this record: Validate reports member names only.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/ui/Color.h"
#include "framework/backend/SerializableEnvironmentInfo.h"
#include "framework/core/config/TeskConfigAttribute.h"
#include "framework/core/config/TeskCsvParser.h"
#include "framework/core/config/TeskPlatformSpecific.h"
#include "framework/core/config/TeskValidationAttribute.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework {

constexpr auto JsonEnumNames(TeskLogLevel) {
  return std::array{engine::EnumName{TeskLogLevel::NONE, "NONE"}, engine::EnumName{TeskLogLevel::ERROR, "ERROR"},
                    engine::EnumName{TeskLogLevel::WARNING, "WARNING"}, engine::EnumName{TeskLogLevel::DEBUG, "DEBUG"},
                    engine::EnumName{TeskLogLevel::ALL, "ALL"}};
}

/// Notification-permission policy: with AutoWithSession the notification service asks once the
/// framework session count reaches sessionCountToAuthorize; with Manual it never asks by itself.
enum class AuthorizationTypeEnum : std::int32_t { Manual = 0, AutoWithSession = 1 };
constexpr auto JsonEnumNames(AuthorizationTypeEnum) {
  return std::array{engine::EnumName{AuthorizationTypeEnum::Manual, "Manual"},
                    engine::EnumName{AuthorizationTypeEnum::AutoWithSession, "AutoWithSession"}};
}

/// Milestone event sent when a level index is reached.
struct ReachLevelEvent {
  std::int32_t levelIndex = 0;
  TeskPlatformSpecificString eventId;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("levelIndex", &ReachLevelEvent::levelIndex),
                      engine::JsonMember("eventId", &ReachLevelEvent::eventId)};
  }
};

/// Milestone event sent when a whole number of days since the first open is reached.
struct ReachDayEvent {
  std::int32_t dayIndex = 0;
  TeskPlatformSpecificString eventId;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("dayIndex", &ReachDayEvent::dayIndex),
                      engine::JsonMember("eventId", &ReachDayEvent::eventId)};
  }
};

struct UserPropertyData {
  std::string UserPropertyKey;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("UserPropertyKey", &UserPropertyData::UserPropertyKey)};
  }
};

/// Keys of the progression-analytics service. SecretKey is a credential.
struct ProgressionAnalyticsKeys {
  TeskPlatformSpecificString GameKey;
  TeskPlatformSpecificString SecretKey;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("GameKey", &ProgressionAnalyticsKeys::GameKey),
                      engine::JsonMember("SecretKey", &ProgressionAnalyticsKeys::SecretKey)};
  }
  static const TeskTypeInfo& ValidationInfo();
};

/// Ad units of one ad SDK.
struct AdUnitDetails {
  TeskPlatformSpecificString BannerAdUnit;
  TeskPlatformSpecificString InterstitialAdUnit;
  TeskPlatformSpecificString RewardedVideoAdUnit;
  TeskPlatformSpecificString AppOpenAdUnit;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("BannerAdUnit", &AdUnitDetails::BannerAdUnit),
                      engine::JsonMember("InterstitialAdUnit", &AdUnitDetails::InterstitialAdUnit),
                      engine::JsonMember("RewardedVideoAdUnit", &AdUnitDetails::RewardedVideoAdUnit),
                      engine::JsonMember("AppOpenAdUnit", &AdUnitDetails::AppOpenAdUnit)};
  }
  static const TeskTypeInfo& ValidationInfo();
};

/// Authoring-tool import record of one level milestone.
struct ReachLevelEventData {
  std::int32_t levelIndex = 0;
  std::optional<std::string> ios;
  std::optional<std::string> android;
  ReachLevelEvent GetReachLevelEvent() const;
};

struct ReachLevelEventsData {
  std::optional<std::vector<ReachLevelEventData>> reachLevelEventData;
  /// The converted list in the same order; empty when the inner list is missing.
  std::vector<ReachLevelEvent> GetReachLevelData() const;
};

/// Plain key-value records; no field of the framework uses them.
struct ConfigDetails {
  std::string Key;
  std::string Value;
};
struct AdConfigDetails {
  std::string Key;
  TeskPlatformSpecificString Value;
};

class TeskFrameworkSecrets;
class TeskFrameworkSettings;

/// One configuration field of the settings: how to read it and its mark.
struct ConfigInfoCacheWrapper {
  std::function<engine::ordered_json(const TeskFrameworkSettings&)> FieldInfo;
  ::Corvane::Framework::TeskConfigAttribute TeskConfigAttribute;
};

class TeskFrameworkSettings {
 public:
  static constexpr const char* ResourceName = "TeskFrameworkSettings";

  /// The words of the keys sheet's type column that name each service.
  static constexpr const char* CsvAdNetworkType = "AdNetwork";
  static constexpr const char* CsvProgressionAnalyticsType = "ProgressionAnalytics";
  static constexpr const char* CsvMediationMakerType = "MediationMaker";
  static constexpr const char* CsvMediationProductType = "MediationSdk";
  static constexpr const char* CsvAttributionType = "Attribution";

  /// The asset's name, as the authoring tool's messages show it.
  std::string name = ResourceName;

  std::string ProjectId;
  /// Only the iOS build uses it.
  std::string AppleStoreId;
  TeskPlatformSpecificString AdNetworkApplicationIdentifier;
  TeskLogLevel LogLevel = TeskLogLevel::DEBUG;
  std::vector<ReachLevelEvent> ReachLevelEvents;
  std::vector<ReachDayEvent> ReachDayEvents;
  ::Corvane::Framework::ProgressionAnalyticsKeys ProgressionAnalyticsKeys;
  /// Registered by the backend analytics with an empty value when none is stored; never remote.
  std::vector<UserPropertyData> DefaultUserProperties;

  // --- read-only accessors -------------------------------------------------------------------
  /// The build-wrapper version with surrounding white space removed.
  std::string GradleVersion() const;
  /// None when no environment is set.
  std::optional<std::string> Environment() const;
  std::optional<std::string> ClientId() const;
  std::optional<std::string> ClientSecret() const;
  bool NoEnvironmentSelected() const;
  /// True when an environment is set and it is not "dev".
  bool NoDevEnvironmentSelected() const;
  const std::optional<TeskPylon::SerializableEnvironmentInfo>& EnvironmentInfo() const { return environmentInfo; }
  const std::vector<TeskPlatformSpecificString>& PortfolioAdUnits() const { return portfolioAdUnits; }
  const std::vector<std::string>& AlternateIconPaths() const { return alternateIconPaths; }
  const std::vector<std::string>& AlternateIcons() const { return alternateIconNames; }
  const std::string& MediationSdkKey() const { return mediationSdkKey; }
  const AdUnitDetails& MediationAdUnits() const { return mediationAdUnits; }
  const TeskPlatformSpecificString& BidderAppId() const { return bidderAppId; }
  const AdUnitDetails& BidderAdUnits() const { return bidderAdUnits; }
  AuthorizationTypeEnum AuthorizationType() const { return authorizationType; }
  std::int32_t SessionCountToAuthorize() const { return sessionCountToAuthorize; }
  static constexpr engine::Color LoadingScreenBackground() { return engine::Color(0.14f, 0.13f, 0.13f, 1.0f); }

  // --- authoring tool ------------------------------------------------------------------------
  /// Validates the required values; logs that the asset is valid, or one error listing every
  /// problem by member name. Returns whether it is valid.
  bool Validate() const;
  /// Fills the identifiers and keys from the keys sheet's CSV text (none: the asset is missing).
  void ParseFromCsv(const std::optional<std::string>& csv);
  /// Replaces the level milestones when `data` and its list are present.
  void SetReachLevelEvents(const ReachLevelEventsData* data);

  static constexpr auto JsonMembers() {
    using S = TeskFrameworkSettings;
    return std::tuple{engine::JsonMember("ProjectId", &S::ProjectId),
                      engine::JsonMember("AppleStoreId", &S::AppleStoreId),
                      engine::JsonMember("AdNetworkApplicationIdentifier", &S::AdNetworkApplicationIdentifier),
                      engine::JsonMember("gradleVersion", &S::gradleVersion),
                      engine::JsonMember("LogLevel", &S::LogLevel),
                      engine::JsonMember("ReachLevelEvents", &S::ReachLevelEvents),
                      engine::JsonMember("ReachDayEvents", &S::ReachDayEvents),
                      engine::JsonMember("environmentInfo", &S::environmentInfo),
                      engine::JsonMember("portfolioAdUnits", &S::portfolioAdUnits),
                      engine::JsonMember("alternateIconPaths", &S::alternateIconPaths),
                      engine::JsonMember("alternateIconNames", &S::alternateIconNames),
                      engine::JsonMember("ProgressionAnalyticsKeys", &S::ProgressionAnalyticsKeys),
                      engine::JsonMember("DefaultUserProperties", &S::DefaultUserProperties),
                      engine::JsonMember("mediationSdkKey", &S::mediationSdkKey),
                      engine::JsonMember("mediationAdUnits", &S::mediationAdUnits),
                      engine::JsonMember("bidderAppId", &S::bidderAppId),
                      engine::JsonMember("bidderAdUnits", &S::bidderAdUnits),
                      engine::JsonMember("authorizationType", &S::authorizationType),
                      engine::JsonMember("sessionCountToAuthorize", &S::sessionCountToAuthorize)};
  }
  static const TeskTypeInfo& ValidationInfo();
  /// Fields carrying a configuration id, in field order (none on this asset).
  static const std::vector<ConfigInfoCacheWrapper>& ConfigFields();

 private:
  friend class TeskFrameworkSecrets;

  // The import steps, run in this order.
  void ParseAdNetworkId(const std::vector<GameKeysData>& rows);
  void ParseAnalytics(const std::vector<GameKeysData>& rows);
  void ParseMediationKeys(const std::vector<GameKeysData>& rows);

  std::string gradleVersion;
  std::optional<TeskPylon::SerializableEnvironmentInfo> environmentInfo;
  std::vector<TeskPlatformSpecificString> portfolioAdUnits;
  std::vector<std::string> alternateIconPaths;
  std::vector<std::string> alternateIconNames;
  std::string mediationSdkKey;
  AdUnitDetails mediationAdUnits;
  TeskPlatformSpecificString bidderAppId;
  AdUnitDetails bidderAdUnits;
  AuthorizationTypeEnum authorizationType = AuthorizationTypeEnum::AutoWithSession;
  std::int32_t sessionCountToAuthorize = 2;
};

class TeskFrameworkSettingsExtensions {
 public:
  /// Id to the value of the first field registered under it (JSON text when the mark says so).
  static std::map<std::string, engine::ordered_json> GetConfigValues(const TeskFrameworkSettings& settings);
  /// Id to every field carrying it, built on every call (`force` changes nothing).
  static std::map<std::string, std::vector<ConfigInfoCacheWrapper>> GetConfigDictionary(bool force = false);
};

}  // namespace Corvane::Framework
