#pragma once
// Joins the header-bidding SDK to the mediation SDK: initialises the bidder and asks it for bids
// on the banner, the interstitial (as video) and the rewarded video, and hands each bid, or the
// bidding error, to the mediation SDK as a local extra of the matching mediation ad unit for its
// next auction. The video bids are asked for once in the instance's life; the banner's on every
// request, replacing the last.
#include <memory>
#include <string>
#include <string_view>

#include "framework/ads/mediation/BidderSdk.h"
#include "framework/core/config/TeskFrameworkSettings.h"

namespace Corvane::Framework::Ads::Bidding {

class BidderSdkHandler {
 public:
  static constexpr std::string_view ClassName = "BidderSdkHandler";
  /// The bidder's short name that begins its log lines and crash texts.
  static constexpr const char* Label = "Bidder";
  /// The mediation SDK's local-extra keys for this bidder's answers.
  static constexpr const char* ResponseKey = "bidder_bid_response";
  static constexpr const char* ErrorKey = "bidder_bid_error";
  static constexpr int BannerWidth = 320;
  static constexpr int BannerHeight = 50;
  static constexpr int VideoWidth = 320;
  static constexpr int VideoHeight = 480;

  explicit BidderSdkHandler(std::shared_ptr<TeskFrameworkSettings> settings);

  void Init();
  void RequestAds();
  /// Never called by the system: a mediation banner with the bidder's placement label.
  void CreateMediationBannerAd();
  /// Never called by the system: a static interstitial bid, once.
  void RequestStaticInterstitial();
  void DebugLog(const std::string& message) const;

 private:
  void RequestBannerAd();
  void RequestVideoInterstitial();
  void RequestRewardedVideo();
  std::string BidderSlot(TeskPlatformSpecificString AdUnitDetails::*member) const;
  std::string MediationUnit(TeskPlatformSpecificString AdUnitDetails::*member) const;

  bool isFirstVideoInterstitialRequest_ = true;
  bool isFirstRewardedVideoRequest_ = true;
  bool isFirstStaticInterstitialRequest_ = true;
  std::shared_ptr<BidRequest> bannerAdRequest_;
  std::shared_ptr<BidRequest> interstitialVideoAdRequest_;
  std::shared_ptr<BidRequest> rewardedVideoAdRequest_;
  std::shared_ptr<BidRequest> staticInterstitialAdRequest_;
  std::shared_ptr<TeskFrameworkSettings> settings_;
};

}  // namespace Corvane::Framework::Ads::Bidding
