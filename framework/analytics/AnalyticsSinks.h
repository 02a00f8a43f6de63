#pragma once
// The three SDK sinks of the analytics facade. Their state lives as long as the process (here:
// the engine), so a framework restart keeps it.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Engine.h"
#include "framework/analytics/AnalyticsParameters.h"
#include "framework/analytics/GameEvent.h"

namespace Corvane::Framework::Common {

enum class AdAction : std::int32_t {
  Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6
};
enum class AdType : std::int32_t {
  Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6,
  Portfolio = 7, AppOpen = 8
};

}  // namespace Corvane::Framework::Common

namespace Corvane::Framework::Analytics {

/// The progression SDK's statuses.
enum class ProgressionStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
std::string_view ToString(ProgressionStatus status);

/// Progression, design and ad events for the progression-analytics SDK; queued in arrival order
/// until the SDK is initialised, dropped while consent is refused.
class ProgressionAnalyticsWrapper {
 public:
  static constexpr std::string_view Tag = "ProgressionAnalyticsWrapper";
  static constexpr std::size_t MaxProgressionKeyCharLength = 64;

  struct ProgressEvent {
    ProgressionStatus status;
    std::string progress;
    std::optional<std::int32_t> score;
    std::optional<AnalyticsParameters> customFields;
  };
  struct DesignEvent {
    std::string eventName;
    std::optional<float> eventValue;
    std::optional<AnalyticsParameters> customFields;
  };
  struct AdEvent {
    Common::AdAction adAction;
    Common::AdType adType;
    std::string mediationType;
    std::string placement;
    std::optional<AnalyticsParameters> customFields;
  };
  using QueuedEvent = std::variant<ProgressEvent, DesignEvent, AdEvent>;

  /// The SDK's keys for the running platform (trimmed) and the build number.
  static void PrepareProgressionAnalytics(const std::string& gameKey, const std::string& secretKey,
                                          const std::string& buildNumber);
  /// Applies the consent; the first call while enabled initialises the SDK and drains the queue.
  /// True once initialised.
  static bool Init(bool consent = true, bool isAdvertiserTrackingEnabled = true);
  static void SetConsent(bool consent);
  static void TrackDesignEvent(const std::string& eventName, std::optional<float> eventValue,
                               const std::optional<AnalyticsParameters>& extraParams);
  static void TrackProgressEvent(const ProgressionEvent& progressionEvent, const std::string& progress,
                                 std::optional<std::int32_t> score, const std::optional<AnalyticsParameters>& extraParams);
  static void TrackAdEvent(Common::AdAction adAction, Common::AdType adType, const std::string& mediationType,
                           const std::string& placement, const std::optional<AnalyticsParameters>& customFields = {});

  static bool IsInitialized();
  static bool IsEnabled();
  static std::size_t QueuedCount();

  /// The design fields as the SDK gets them: when any name or value holds "up.", every field is
  /// cleaned ("up." removed) and a field still holding '.' is dropped; otherwise unchanged.
  /// Exposed for its table test.
  static AnalyticsParameters CleanDesignFields(const AnalyticsParameters& fields);
  /// Progress split at '|', each part cut to 64 characters; none when there are more than three.
  static std::optional<std::vector<std::string>> ProgressParts(const std::string& progress);
  static ProgressionStatus StatusOf(const std::optional<std::string>& progressionType);

 private:
  static void Enqueue(QueuedEvent event);
  static void Track(const QueuedEvent& event);
};

/// Named events with text parameters and user properties for the event-analytics SDK; every
/// call is ignored until the analytics-app step opens it.
class EventAnalyticsWrapper {
 public:
  static constexpr std::string_view Tag = "EventAnalyticsWrapper";
  static constexpr std::size_t KeyMaxCharLength = 40;
  static constexpr std::size_t ValueMaxCharLength = 100;

  static bool IsInitialized();
  static void SetInitialized(bool initialized);
  static void LogAppEvent(const std::string& key, const AnalyticsParameters& parameters);
  static void LogAppEvent(const std::string& key);
  static void SetSceneView(const std::string& scene);
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetUserProperty(const std::string& property);
  static void SetConsent(bool consent);
};

/// Custom keys and non-fatal reports for the crash reporter; every call is ignored until the
/// analytics-app step has switched collection on.
class CrashReportWrapper {
 public:
  static bool IsInitialized();
  static void Init();
  static void InitKeys(bool consent);
  static void SetCustomKey(const std::string& key, const std::string& value);
  static void SetLevelIdKey(const std::string& levelId) { SetCustomKey("levelId", levelId); }
  static void SetLevelKey(const std::string& levelNumber) { SetCustomKey("levelNumber", levelNumber); }
  static void Log(const std::string& message);
  static void LogException(const std::string& exception);
};

/// The sinks' state, one per process (engine).
class AnalyticsSinkState : public engine::Facility {
 public:
  explicit AnalyticsSinkState(engine::Engine&) {}
  static AnalyticsSinkState& Current();

  bool progressionInitialized = false;
  bool progressionEnabled = true;
  bool progressionConsent = false;
  bool progressionAdvertiserTracking = false;
  std::deque<ProgressionAnalyticsWrapper::QueuedEvent> queuedEvents;

  bool eventsInitialized = false;

  bool crashEnabled = true;
  bool crashInitialized = false;
};

}  // namespace Corvane::Framework::Analytics
