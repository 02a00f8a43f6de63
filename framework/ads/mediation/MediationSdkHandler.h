#pragma once
// The ad service over the mediation SDK: starts the SDK in the load phase and waits for its
// initialised event, then forwards the units' notifications to the service's events, starts the
// first preloads and the header bids, and turns every paid impression into the facade's revenue
// report and an "ad_impression" event. A restart of the framework starts the SDK again on the
// same instance; the forwarders and revenue subscriptions are made once for the instance's life.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ScopedConnection.h"
#include "framework/ads/AdService.h"
#include "framework/ads/mediation/BidderSdkHandler.h"
#include "framework/ads/mediation/MediationSdk.h"

namespace Corvane::Framework::Ads::Mediation {

class MediationSdkHandler : public AdService {
 public:
  using Interfaces = engine::di::Contracts<IAdProvider, IAdServiceInitializer, ITeskFrameworkAddonInitializable,
                                           ITeskFrameworkDisposable>;
  static constexpr std::string_view ClassName = "MediationSdkHandler";

  MediationSdkHandler(std::shared_ptr<TeskFrameworkSettings> settings, std::shared_ptr<TeskFrameworkConfigs> configs,
                      std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                      std::shared_ptr<Services::IRatingProvider> rating, std::shared_ptr<AdUnitDetails> adUnitDetails,
                      std::shared_ptr<BannerAd> bannerAd, std::shared_ptr<InterstitialAd> interstitialAd,
                      std::shared_ptr<RewardedVideoAd> rewardedVideoAd, std::shared_ptr<AppOpenAd> appOpenAd,
                      std::shared_ptr<PortfolioAd> portfolioAd, std::shared_ptr<TeskPylon::ISessionProvider> session,
                      std::shared_ptr<Privacy::IPrivacyProvider> privacy);

  std::string TAG() const override { return std::string(ClassName); }
  /// From the end of the start-up step until Dispose.
  bool IsReady() const override { return isReady_; }
  void SetIsReady(bool ready) { isReady_ = ready; }
  engine::Task<> LoadInitAsync() override;
  void OnInitialized() override;
  /// Whether the SDK said at its start that a consent dialog applies to the player.
  bool ShouldShowConsent() const override { return isConsentAvailable_; }
  void SetConsent(bool consent) override;
  /// The first preloads: interstitial and app-open at once, the banner 0.25 s later, the
  /// rewarded 1 s after that (1 s without a banner).
  engine::Task<> GameReadyToStart() override;
  void ShowMediationDebugger() override;
  void ShowCreativeDebugger() override;
  /// Only readiness ends: the units and every subscription stay.
  void Dispose() override { isReady_ = false; }

  void OnSdkInitialized(const SdkConfiguration& configuration);
  void OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
  /// "ad_impression" for one paid impression; null: logged and nothing sent.
  void TryTrackTRoasEvent(const std::string& adUnitId, const AdInfo* impressionData);

  Bidding::BidderSdkHandler& Bidder() { return bidderSdkHandler_; }

 protected:
  /// Without an app-open unit id no app-open ad can come, so nobody waits for one.
  bool MayLoadAppOpenAds() const override { return !UnitId(&AdUnitDetails::AppOpenAdUnit).empty(); }

 private:
  void ReportCrash(const std::string& message) const;
  void Wire();

  bool isConsentAvailable_ = false;
  Bidding::BidderSdkHandler bidderSdkHandler_;
  bool isReady_ = false;
  std::shared_ptr<engine::CompletionSource<>> initCompletionSource_;
  engine::SubscriptionId initSubscription_ = 0;
  bool wired_ = false;
  std::vector<engine::ScopedConnection> forwarders_;
  std::vector<engine::SubscriptionId> revenueSubscriptions_;
};

}  // namespace Corvane::Framework::Ads::Mediation
