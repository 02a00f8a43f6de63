#pragma once
// An analytics facade that keeps every report in order instead of sending it, for tests and for
// builds without analytics SDKs.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"

namespace Corvane::Framework::Analytics {

/// One report as it was handed to the facade.
struct RecordedAnalyticsEvent {
  std::string Name;
  AnalyticsParameters Parameters;
  /// The level event of "custom_level_start" and "custom_level_end", else null.
  std::shared_ptr<GameEvent> Event;
};

class RecordingAnalyticsProvider : public virtual ITeskAnalyticsProvider {
 public:
  static constexpr std::string_view ClassName = "RecordingAnalyticsProvider";
  RecordingAnalyticsProvider() = default;
  /// Tag of the facade's error lines.
  static constexpr std::string_view Tag = "TeskAnalytics";

  bool IsReady() const override { return isReady_; }
  /// Raised by the facade; the recorder alone never raises it.
  engine::Sink<const ImpressionData&> OnImpressionTracked() override { return engine::Sink(impressionTracked_); }
  void TrackLogProgress(const std::string& progress, std::int32_t status) override;
  void TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) override;
  void TrackEvent(const std::string& eventName) override;
  void LogPostInstallEvent(const std::string& eventName) override;

  // Ad reports go to the stand-in call log only: the events they cause are the facade's to send.
  void OnBannerRefresh() override;
  void OnRewardedComplete(const std::string& placement) override;
  void OnRewardedShown(const std::string& placement,
                       const std::optional<AnalyticsParameters>& extras = std::nullopt) override;
  void OnRewardedShown(const ImpressionData& data) override;
  void OnRewardedClicked(const ImpressionData& data) override;
  void OnInterstitialShown(const std::string& placement) override;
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
  void Dispose() override;

  /// Every event in the order it was reported.
  const std::vector<RecordedAnalyticsEvent>& Events() const { return events_; }
  /// The events of one name, in order.
  std::vector<RecordedAnalyticsEvent> EventsNamed(std::string_view name) const;
  /// The names of every event, in order.
  std::vector<std::string> EventNames() const;
  /// Every OnApplicationPaused argument, in order.
  const std::vector<bool>& PauseCalls() const { return pauseCalls_; }
  void Clear();

 protected:
  /// `logName` names the provider in the shared stand-in call log.
  explicit RecordingAnalyticsProvider(std::string_view logName) : logName_(logName) {}
  void SetReady(bool ready) { isReady_ = ready; }
  void Record(const std::string& call) const;
  void RaiseImpressionTracked(const ImpressionData& data) const { impressionTracked_.Invoke(data); }

 private:
  bool CheckGameEvent(const std::shared_ptr<GameEvent>& gameEvent) const;

  std::string logName_{ClassName};
  bool isReady_ = false;
  std::vector<RecordedAnalyticsEvent> events_;
  std::vector<bool> pauseCalls_;
  engine::Event<const ImpressionData&> impressionTracked_;
};

}  // namespace Corvane::Framework::Analytics
