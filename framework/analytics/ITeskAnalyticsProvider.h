#pragma once
// The analytics facade as the framework and the game see it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Reactive.h"
#include "framework/analytics/AnalyticsParameters.h"
#include "framework/analytics/GameEvent.h"

namespace Corvane::Framework::Analytics {

class ITeskAnalyticsProvider : public virtual engine::IDisposable {
 public:
  virtual bool IsReady() const = 0;
  /// Raised after every ad-revenue report, with what the facade made of it.
  virtual engine::Sink<const ImpressionData&> OnImpressionTracked() = 0;
  /// Sends "log_progress" with "progress_name" and "progress_status" to every sink.
  virtual void TrackLogProgress(const std::string& progress, std::int32_t status) = 0;
  /// Sends a named event with its parameters (in their order) to every sink.
  virtual void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) = 0;
  /// Sends a named event without parameters.
  virtual void TrackEvent(const std::string& eventName) = 0;
  /// Hands the event to the backend analytics service's attribution.
  virtual void LogPostInstallEvent(const std::string& eventName) = 0;

  // The ad units' reports. Extras ride along with the ad's named events; a name that repeats one
  // of the event's own parameters is dropped, so an ad cannot misstate its placement or revenue.
  /// At every banner load; nothing is sent.
  virtual void OnBannerRefresh() = 0;
  /// When a rewarded ad grants its reward; nothing is sent.
  virtual void OnRewardedComplete(const std::string& placement) = 0;
  /// A rewarded ad was shown: "rewarded_trigger".
  virtual void OnRewardedShown(const std::string& placement,
                               const std::optional<AnalyticsParameters>& extras = std::nullopt) = 0;
  // One ad displayed or clicked: an ad event of the progression sink with the data's mediation
  // type and placement, nothing else.
  virtual void OnRewardedShown(const ImpressionData& data) = 0;
  virtual void OnRewardedClicked(const ImpressionData& data) = 0;
  /// Nothing is sent.
  virtual void OnInterstitialShown(const std::string& placement) = 0;
  virtual void OnInterstitialShown(const ImpressionData& data) = 0;
  virtual void OnInterstitialClicked(const ImpressionData& data) = 0;
  virtual void OnAppOpenShown(const ImpressionData& data) = 0;
  virtual void OnAppOpenClicked(const ImpressionData& data) = 0;
  /// "portfolio_trigger".
  virtual void OnPortfolioShown(const std::string& placement) = 0;
  /// The mediation's revenue report: "custom_ad_impression" under the placement name, then
  /// OnImpressionTracked. The SDK's ad unit id and placement are not sent.
  virtual void OnMediationImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnitId,
                                            const std::string& adType, const std::string& placement,
                                            const std::string& placementName,
                                            const std::optional<AnalyticsParameters>& extras = std::nullopt) = 0;
  /// The same with the ad unit in the place of the ad type.
  virtual void OnPylonImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnit,
                                        const std::string& placement, const std::string& placementName,
                                        const std::optional<AnalyticsParameters>& extras = std::nullopt) = 0;
  virtual void OnBannerShow(const ImpressionData& data) = 0;
  virtual void OnBannerClick(const ImpressionData& data) = 0;
  /// As OnPylonImpressionTracked.
  virtual void OnSecondMediationImpressionTracked(double revenue, const std::string& networkName,
                                                  const std::string& adUnit, const std::string& placement,
                                                  const std::string& placementName,
                                                  const std::optional<AnalyticsParameters>& extras = std::nullopt) = 0;

  /// Level timers stop while the application is in the background.
  virtual void OnApplicationPaused(bool paused) = 0;
  /// A level started ("custom_level_start"). A null event or an empty LevelId is logged as an
  /// error under "TeskAnalytics" and ignored.
  virtual void OnGameStarted(const std::shared_ptr<GameEvent>& gameEvent) = 0;
  /// A level ended ("custom_level_end"); the facade may fill in the event's duration.
  virtual void OnGamePlayed(const std::shared_ptr<GameEvent>& gameEvent) = 0;
};

}  // namespace Corvane::Framework::Analytics
