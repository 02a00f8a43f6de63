/*
 * Asks the bidder for bids and stores each answer on the matching mediation ad unit. A request is
 * made in a fixed order: read the bidder slot, stop if it is empty or a one-time flag is used up,
 * create the request, capture the mediation unit id, add both handlers, then Load. The answer
 * arrives at a later frame and runs one of the two handlers. Handlers that write to the
 * framework's log capture this, so the instance has to outlive its pending answers.
 */
#include "framework/ads/mediation/BidderSdkHandler.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "framework/ads/mediation/MediationSdk.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Ads::Bidding {
namespace {

using Mediation::AdFormat;
using Mediation::MediationSdk;

// The texts passed in begin with a space: " sdk initialized." becomes "Bidder sdk initialized."
std::string Labelled(const char* text) { return std::string(BidderSdkHandler::Label) + text; }

}  // namespace

BidderSdkHandler::BidderSdkHandler(std::shared_ptr<TeskFrameworkSettings> settings) : settings_(std::move(settings)) {}

void BidderSdkHandler::DebugLog(const std::string& message) const { TeskLog::Log(ClassName, message); }

// The member pointer picks the ad format. Null settings and an unset value both give an empty
// string, on which the request methods return without a request.
std::string BidderSdkHandler::BidderSlot(TeskPlatformSpecificString AdUnitDetails::*member) const {
  return settings_ ? (settings_->BidderAdUnits().*member).Value().value_or("") : "";
}

std::string BidderSdkHandler::MediationUnit(TeskPlatformSpecificString AdUnitDetails::*member) const {
  return settings_ ? (settings_->MediationAdUnits().*member).Value().value_or("") : "";
}

void BidderSdkHandler::Init() {
  auto& sdk = BidderSdk::Current();
  // A missing id is passed on as an empty string, and IsInitialized is true afterwards either way,
  // so the status line below logs True.
  sdk.Initialize(settings_ ? settings_->BidderAppId().Value().value_or("") : "");
  sdk.EnableTesting(false);
  sdk.EnableLogging(false);
  sdk.UseGeoLocation(true);
  sdk.SetMraidPolicy(BidderSdk::MraidPolicy::Custom);
  sdk.SetAdNetwork(BidderSdk::AdNetwork::Mediation);
  sdk.SetSupportedMraidVersions({"1.0", "2.0", "3.0"});
  DebugLog(Labelled(" sdk initialized."));
  DebugLog(engine::Format(Labelled(" sdk init status: {0}."), sdk.IsInitialized() ? "True" : "False"));
  DebugLog(engine::Format(Labelled(" sdk test mode: {0}."), sdk.IsTestMode() ? "True" : "False"));
}

// May be called repeatedly: with all slots set, the first call loads three requests, and a second
// call loads a new banner request only.
void BidderSdkHandler::RequestAds() {
  DebugLog(Labelled(" sdk ads are being requested..."));
  RequestBannerAd();
  RequestVideoInterstitial();
  RequestRewardedVideo();
}

void BidderSdkHandler::RequestBannerAd() {
  const std::string slot = BidderSlot(&AdUnitDetails::BannerAdUnit);
  if (slot.empty()) return;
  // Destroying the old request first drops its pending answer; otherwise both answers would reach
  // the same mediation unit.
  if (bannerAdRequest_) bannerAdRequest_->DestroyFetchManager();
  bannerAdRequest_ = BidderSdk::Current().CreateBannerRequest(BannerWidth, BannerHeight, slot);
  // Read now and captured by value, so the answer goes to the unit that was configured when the
  // request was made.
  const std::string unit = MediationUnit(&AdUnitDetails::BannerAdUnit);
  bannerAdRequest_->AddSuccessHandler([this, unit](const engine::ordered_json& bid) {
    MediationSdk::Current().SetLocalExtraParameter(AdFormat::Banner, unit, ResponseKey, bid);
    DebugLog(Labelled(" sdk banner ad has succeeded! Response: ") + bid.dump());
  });
  bannerAdRequest_->AddFailureHandler([this, unit](const engine::ordered_json& error) {
    MediationSdk::Current().SetLocalExtraParameter(AdFormat::Banner, unit, ErrorKey, error);
    DebugLog(Labelled(" sdk banner ad has failed! Response: ") + error.dump());
  });
  bannerAdRequest_->Load();
  DebugLog(Labelled(" sdk banner ad requested."));
}

void BidderSdkHandler::RequestVideoInterstitial() {
  const std::string slot = BidderSlot(&AdUnitDetails::InterstitialAdUnit);
  if (slot.empty()) return;
  if (isFirstVideoInterstitialRequest_) {
    // Cleared after the slot check, so a call without a slot does not use up the single request. A
    // failed bid does use it up: the flag is not set back.
    isFirstVideoInterstitialRequest_ = false;
    interstitialVideoAdRequest_ = BidderSdk::Current().CreateVideoRequest(VideoWidth, VideoHeight, slot);
    const std::string unit = MediationUnit(&AdUnitDetails::InterstitialAdUnit);
    interstitialVideoAdRequest_->AddSuccessHandler([this, unit](const engine::ordered_json& bid) {
      MediationSdk::Current().SetLocalExtraParameter(AdFormat::Interstitial, unit, ResponseKey, bid);
      DebugLog(Labelled(" sdk video interstitial ad has succeeded! Response: ") + bid.dump());
    });
    interstitialVideoAdRequest_->AddFailureHandler([this, unit](const engine::ordered_json& error) {
      MediationSdk::Current().SetLocalExtraParameter(AdFormat::Interstitial, unit, ErrorKey, error);
      DebugLog(Labelled(" sdk video interstitial ad failed! Error: ") + error.dump());
    });
    interstitialVideoAdRequest_->Load();
  }
  // Also reached when the flag was already cleared, so the line alone does not prove a new
  // request.
  DebugLog(Labelled(" sdk video interstitial ad requested."));
}

void BidderSdkHandler::RequestRewardedVideo() {
  const std::string slot = BidderSlot(&AdUnitDetails::RewardedVideoAdUnit);
  if (slot.empty()) return;
  if (isFirstRewardedVideoRequest_) {
    isFirstRewardedVideoRequest_ = false;
    rewardedVideoAdRequest_ = BidderSdk::Current().CreateVideoRequest(VideoWidth, VideoHeight, slot);
    const std::string unit = MediationUnit(&AdUnitDetails::RewardedVideoAdUnit);
    // Captures only the unit, as the log call below needs nothing from the instance.
    rewardedVideoAdRequest_->AddSuccessHandler([unit](const engine::ordered_json& bid) {
      MediationSdk::Current().SetLocalExtraParameter(AdFormat::Rewarded, unit, ResponseKey, bid);
      // This one line goes to the engine's console, not through the framework's log.
      engine::Debug::Log("[TeskFramework] " + Labelled(" sdk rewarded ad has succeeded! Response: ") + bid.dump());
    });
    rewardedVideoAdRequest_->AddFailureHandler([this, unit](const engine::ordered_json& error) {
      MediationSdk::Current().SetLocalExtraParameter(AdFormat::Rewarded, unit, ErrorKey, error);
      DebugLog(Labelled(" sdk rewarded ad has failed! Error: ") + error.dump());
    });
    rewardedVideoAdRequest_->Load();
  }
  DebugLog(Labelled(" sdk rewarded ad requested."));
}

void BidderSdkHandler::CreateMediationBannerAd() {
  MediationSdk::Current().CreateBanner(MediationUnit(&AdUnitDetails::BannerAdUnit), "BottomCenter");
  DebugLog(Labelled(" sdk banner ad created."));
}

// Uses the same slot, mediation unit and extra keys as the video interstitial, but has its own
// flag, so each of the two can be requested once.
void BidderSdkHandler::RequestStaticInterstitial() {
  const std::string slot = BidderSlot(&AdUnitDetails::InterstitialAdUnit);
  if (slot.empty()) return;
  if (isFirstStaticInterstitialRequest_) {
    isFirstStaticInterstitialRequest_ = false;
    staticInterstitialAdRequest_ = BidderSdk::Current().CreateStaticInterstitialRequest(slot);
    const std::string unit = MediationUnit(&AdUnitDetails::InterstitialAdUnit);
    staticInterstitialAdRequest_->AddSuccessHandler([this, unit](const engine::ordered_json& bid) {
      MediationSdk::Current().SetLocalExtraParameter(AdFormat::Interstitial, unit, ResponseKey, bid);
      DebugLog(Labelled(" sdk static interstitial ad has succeeded! Response: ") + bid.dump());
    });
    staticInterstitialAdRequest_->AddFailureHandler([this, unit](const engine::ordered_json& error) {
      MediationSdk::Current().SetLocalExtraParameter(AdFormat::Interstitial, unit, ErrorKey, error);
      DebugLog(Labelled(" sdk static interstitial ad has failed! Error: ") + error.dump());
    });
    staticInterstitialAdRequest_->Load();
  }
  DebugLog(Labelled(" sdk static interstitial ad requested."));
}

}  // namespace Corvane::Framework::Ads::Bidding
