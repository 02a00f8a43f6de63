#pragma once
// The mediation adapter's ad units, one per format, driven by the mediation SDK's callbacks. A
// full-screen unit preloads through its own preloader (1 s before every request, without end)
// and shows through at most 3 attempts (at once, then 1 s and 2 s after a failure), each waiting
// 3 s for the SDK's display confirmation. A show whose attempts all fail completes the ad
// service's show with false, so nobody waits for an ad that never came.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/ads/AdPreloader.h"
#include "framework/ads/AdUnits.h"
#include "framework/ads/mediation/MediationSdk.h"
#include "framework/core/utils/ExponentialBackoffHandler.h"

namespace Corvane::Framework::Ads::Mediation {

/// The lower-case label of the impression records.
inline constexpr const char* MediationLabel = "mediation";
/// Seconds a show attempt waits for the display confirmation.
inline constexpr double ShowConfirmationSeconds = 3;

/// The texts and operation names of one full-screen unit.
struct MediationUnitTexts {
  const char* fetchOperation;
  const char* showOperation;
  const char* emptyUnit;  // the warning of a fetch without an ad unit
  const char* loaded;     // "Ad loaded successfully: "
  const char* loadFailed;
  const char* unknownLoadFailure;
  const char* displayFailed;
  const char* displayFailedError;
  const char* dismissed;
  const char* notLoaded;  // the attempt's line when no ad is ready
  const char* notLoadedError;
  const char* attempting;    // null: nothing logged
  const char* timeoutEvent;  // null: a missing confirmation fails the attempt
};

/// What the three full-screen units share, over their base unit.
template <class TBase>
class MediationFullscreenAd : public TBase {
 public:
  MediationFullscreenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit,
                        bool autoFetch, AdFormat format, const MediationUnitTexts& texts);
  ~MediationFullscreenAd() override;

  std::string Mediation() const override { return MediationSdk::PlatformName; }
  void Fetch() override;
  /// Starts the show routine and returns at once.
  void Show(const std::string& placement, AdExtras extras) override;
  bool IsLoaded(const std::string& placement) const override;
  void RegisterEvents() override;
  void UnregisterEvents() override;
  void Dispose() override;
  void TriggerPreload();

 protected:
  /// The base's loaded, failed, shown, closed and clicked callbacks and the shown notification.
  virtual void BaseLoaded() = 0;
  virtual void BaseLoadFailed(const std::string& error) = 0;
  virtual void BaseShown() = 0;
  virtual void BaseClosed() = 0;
  virtual void OnClicked(const AdInfo& info) = 0;
  virtual void RaiseShown(bool shown) = 0;
  /// The display's analytics report (none for the app-open unit, whose base reports it).
  virtual void ReportDisplay() {}
  virtual void OnReward(const std::string& /*adUnit*/, const Reward& /*reward*/) {}

  Analytics::ImpressionData Record() const;
  MediationSdk& Sdk() const { return MediationSdk::Current(); }

 private:
  engine::Task<> ShowRoutine(std::string placement, AdExtras extras);
  engine::Task<> ShowAttempt(std::string placement, AdExtras extras);
  void OnLoaded(const std::string& adUnit);
  void OnLoadFailed(const std::string& adUnit, const ErrorInfo& error);
  void OnDisplayed();
  void OnDisplayFailed(const std::string& adUnit, const ErrorInfo& error);
  void OnHidden(const std::string& adUnit);

  AdFormat format_;
  const MediationUnitTexts& words_;
  std::unique_ptr<AdPreloader> adPreloader_;
  ExponentialBackoffHandler showBackoff_;
  std::shared_ptr<engine::CompletionSource<>> showTcs_;
  bool autoFetch_;
  std::vector<std::function<void()>> unsubscribe_;
  engine::CancellationTokenSource lifetime_;
};

class MediationInterstitial : public MediationFullscreenAd<InterstitialAd> {
 public:
  MediationInterstitial(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                        std::shared_ptr<AdUnitId<InterstitialAd>> adUnit,
                        std::shared_ptr<AdUnitFlag<InterstitialAd>> autoFetch);
  MediationInterstitial(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit,
                        bool autoFetch);

 protected:
  void BaseLoaded() override { OnAdLoadedCallback(); }
  void BaseLoadFailed(const std::string& error) override { OnAdFailedCallback(error); }
  void BaseShown() override { OnShowCallback(Placement()); }
  void BaseClosed() override { OnAdClosedCallback(); }
  void OnClicked(const AdInfo& info) override;
  void RaiseShown(bool shown) override { OnInterstitialShown.Invoke(shown); }
  void ReportDisplay() override;
};

class MediationRewarded : public MediationFullscreenAd<RewardedVideoAd> {
 public:
  MediationRewarded(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                    std::shared_ptr<AdUnitId<RewardedVideoAd>> adUnit,
                    std::shared_ptr<AdUnitFlag<RewardedVideoAd>> autoFetch);
  MediationRewarded(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit, bool autoFetch);

 protected:
  void BaseLoaded() override { RewardedVideoAd::OnAdLoadedCallback(); }
  void BaseLoadFailed(const std::string& error) override { OnAdFailedCallback(error); }
  void BaseShown() override { OnShowCallback(Placement()); }
  void BaseClosed() override { OnAdClosedCallback(); }
  void OnClicked(const AdInfo& info) override;
  void RaiseShown(bool shown) override { OnRewardedShown.Invoke(shown); }
  void ReportDisplay() override;
  void OnReward(const std::string& adUnit, const Reward& reward) override;
};

class MediationAppOpenAd : public MediationFullscreenAd<AppOpenAd> {
 public:
  MediationAppOpenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                     std::shared_ptr<AdUnitId<AppOpenAd>> adUnit, std::shared_ptr<AdUnitFlag<AppOpenAd>> autoFetch);
  MediationAppOpenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit,
                     bool autoFetch);

 protected:
  void BaseLoaded() override { OnAdLoadedCallback(); }
  void BaseLoadFailed(const std::string& /*error*/) override { OnAdFailedCallback(); }
  void BaseShown() override { OnShowCallback(Placement()); }
  void BaseClosed() override { OnAdClosedCallback(); }
  void OnClicked(const AdInfo& info) override;
  void RaiseShown(bool shown) override { OnAppOpenAdShown.Invoke(shown); }
};

class MediationBanner : public BannerAd {
 public:
  MediationBanner(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                  std::shared_ptr<AdUnitId<BannerAd>> adUnit, std::shared_ptr<AdUnitFlag<BannerAd>> autoShow);
  MediationBanner(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit, bool autoShow);
  ~MediationBanner() override;

  std::string Mediation() const override { return MediationSdk::PlatformName; }
  void InitializeAd() override;
  void Show() override;
  void Hide() override;
  void StopAutoRefresh() override;
  void StartAutoRefresh() override;
  void Destroy() override;
  void RegisterEvents() override;
  void UnregisterEvents() override;
  void TriggerPreload();

 private:
  void OnLoaded();
  void OnLoadFailed(const ErrorInfo& error);
  void OnClicked();
  Analytics::ImpressionData Record() const;

  std::unique_ptr<AdPreloader> adPreloader_;
  bool autoShow_;
  std::vector<std::function<void()>> unsubscribe_;
};

}  // namespace Corvane::Framework::Ads::Mediation
