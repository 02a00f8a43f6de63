#pragma once
// The framework's analytics facade, the "tesk_analytics" loading step: turns each report into
// events, user properties and ad records for the progression, event and crash sinks and the
// backend analytics service, times levels and sends the reach-level and reach-day milestones.
// What callers hand it stays readable as RecordingAnalyticsProvider's record.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/Container.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/analytics/AnalyticsSinks.h"
#include "framework/analytics/ConfigurationSetEvent.h"
#include "framework/analytics/DayIndexTracker.h"
#include "framework/analytics/IPylonAnalyticsProvider.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::Analytics {

/// Marker of the "tesk_analytics" step; the facade works in the load phase.
class ITeskAnalyticsInitializer : public virtual ITeskFrameworkInitializable {};

class TeskAnalytics : public RecordingAnalyticsProvider,
                      public virtual ITeskAnalyticsInitializer,
                      public engine::di::IInjectable {
 public:
  static constexpr std::string_view ClassName = "TeskAnalytics";
  static constexpr std::string_view FirstOpenTimeSaveKey = "Corvane.Framework.Config.FirstOpenTime";
  using Interfaces =
      engine::di::Contracts<ITeskAnalyticsInitializer, ITeskFrameworkInitializable, ITeskAnalyticsProvider,
                            engine::IDisposable>;

  TeskAnalytics();
  ~TeskAnalytics() override;
  TeskAnalytics(const TeskAnalytics&) = delete;
  TeskAnalytics& operator=(const TeskAnalytics&) = delete;

  /// Also subscribes HandleConfigSet to the configuration-set event, where one is bound.
  void Inject(engine::di::Container& container) override;
  /// Without the composition root (tests): the settings, the backend service and the tracker.
  void Use(std::shared_ptr<const AnalyticsSettings> settings, std::shared_ptr<TeskPylon::IPylonAnalyticsProvider> backend,
           std::shared_ptr<ReachLevel::DayIndexTracker> tracker);

  bool IsReady() const override { return isReady_; }
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return std::string(ClassName); }
  /// Not ready; timers and subscriptions stay.
  void Dispose() override;

  void TrackLogProgress(const std::string& progress, std::int32_t status) override;
  void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
  void TrackEvent(const std::string& eventName) override;
  void LogPostInstallEvent(const std::string& eventName) override;
  void OnRewardedShown(const std::string& placement,
                       const std::optional<AnalyticsParameters>& extras = std::nullopt) override;
  void OnRewardedShown(const ImpressionData& data) override;
  void OnRewardedClicked(const ImpressionData& data) override;
  // The placement-only form sends nothing.
  using RecordingAnalyticsProvider::OnInterstitialShown;
  void OnInterstitialShown(const ImpressionData& data) override;
  void OnInterstitialClicked(const ImpressionData& data) override;
  void OnAppOpenShown(const ImpressionData& data) override;
  void OnAppOpenClicked(const ImpressionData& data) override;
  void OnPortfolioShown(const std::string& placement) override;
  void OnMediationImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnitId,
                                    const std::string& adType, const std::string& placement,
                                    const std::string& placementName,
                                    const std::optional<AnalyticsParameters>& extras = std::nullopt) override;
  void OnPylonImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnit,
                                const std::string& placement, const std::string& placementName,
                                const std::optional<AnalyticsParameters>& extras = std::nullopt) override;
  void OnBannerShow(const ImpressionData& data) override;
  void OnBannerClick(const ImpressionData& data) override;
  void OnSecondMediationImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnit,
                                          const std::string& placement, const std::string& placementName,
                                          const std::optional<AnalyticsParameters>& extras = std::nullopt) override;
  void OnApplicationPaused(bool paused) override;
  void OnGameStarted(const std::shared_ptr<GameEvent>& gameEvent) override;
  void OnGamePlayed(const std::shared_ptr<GameEvent>& gameEvent) override;

  /// "0" until a new user's load step stores whole UTC seconds since 1970.
  std::string FirstOpenTime() const;
  void TrackProgression(const std::string& eventName, const ProgressionEvent& progressionEvent);
  void SetUserProperty(const std::string& property, const AnalyticsValue& value);
  void SetLevelId(std::int32_t levelIndex, const std::string& levelId);
  void SetCurrentScene(const std::string& scene);
  void TrackCrash(const std::string& exception);
  void SetConsent(bool consent);
  /// An ad event of the progression sink.
  void TrackAdEvent(Common::AdAction adAction, Common::AdType adType, const std::string& mediationType,
                    const std::string& placement, const std::optional<AnalyticsParameters>& customFields = std::nullopt);
  /// The configuration-set hook: "app_config_hash".
  void HandleConfigSet(std::int32_t configsHashcode);

  /// Open level timers, oldest first.
  const std::vector<CustomDuration>& Durations() const { return timers_->durations; }

 private:
  void Send(const std::string& eventName, AnalyticsParameters parameters);
  void Send(const std::string& eventName);
  void CheckInternetStatus();
  void AddExtras(AnalyticsParameters& parameters, const std::optional<AnalyticsParameters>& extras) const;
  void TrackRevenue(double revenue, const std::string& networkName, const std::string& adType,
                    const std::string& placementName, const std::optional<AnalyticsParameters>& extras);
  bool CheckGameEvent(const std::shared_ptr<GameEvent>& gameEvent) const;
  // Ticked by a stage handler of the engine, which may outlive the facade: it holds the timers
  // weakly.
  struct Timers {
    bool canCount = false;
    std::vector<CustomDuration> durations;
    void Tick();
  };

  std::shared_ptr<const AnalyticsSettings> settings_;
  std::shared_ptr<TeskPylon::IPylonAnalyticsProvider> backend_;
  std::shared_ptr<ReachLevel::DayIndexTracker> tracker_;
  std::shared_ptr<Timers> timers_;
  bool isReady_ = false;
  std::optional<std::string> lastInternetStatus_;
  std::shared_ptr<ConfigurationSetEvent> configSet_;
  engine::SubscriptionId configSetSubscription_ = 0;
};

}  // namespace Corvane::Framework::Analytics
