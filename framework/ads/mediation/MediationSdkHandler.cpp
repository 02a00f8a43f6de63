/*
 * Drives the mediation SDK from start to paid impression. LoadInitAsync subscribes to the SDK's
 * initialised event, starts the SDK and suspends; the event enters through OnSdkInitialized, which
 * stores the consent answer and calls OnInitialized to wire events, begin preloading and complete
 * the source that LoadInitAsync awaits. From then on, revenue callbacks go through
 * OnAdRevenuePaidEvent, which reports to analytics and passes the same impression to
 * TryTrackTRoasEvent. Exceptions from the bidder calls and from building or sending the impression
 * event end in ReportCrash, so they don't stop the start-up or escape into the SDK's callback.
 */
#include "framework/ads/mediation/MediationSdkHandler.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <utility>

#include "engine/async/Waits.h"
#include "framework/analytics/TeskAnalytics.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Ads::Mediation {
namespace {

// Keeps absent and blank apart: no value stays nullopt, whitespace alone becomes an empty text.
// For "  Banner " first is 2 and last is 7, so six characters are kept and the result is "banner".
std::optional<std::string> LowerTrimmed(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto first = text->find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const auto last = text->find_last_not_of(" \t\r\n");
  std::string out = text->substr(first, last - first + 1);
  // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Absent and empty both become the text "null", so a name that LowerTrimmed reduced to nothing is
// sent the same way as a missing one.
std::string OrNull(const std::optional<std::string>& text) { return text && !text->empty() ? *text : "null"; }

}  // namespace

// settings is copied into the base while the other pointers are moved, because bidderSdkHandler_
// is built after the base and still needs it.
MediationSdkHandler::MediationSdkHandler(
    std::shared_ptr<TeskFrameworkSettings> settings, std::shared_ptr<TeskFrameworkConfigs> configs,
    std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::shared_ptr<Services::IRatingProvider> rating,
    std::shared_ptr<AdUnitDetails> adUnitDetails, std::shared_ptr<BannerAd> banner,
    std::shared_ptr<InterstitialAd> interstitial, std::shared_ptr<RewardedVideoAd> rewarded,
    std::shared_ptr<AppOpenAd> appOpen, std::shared_ptr<PortfolioAd> portfolio,
    std::shared_ptr<TeskPylon::ISessionProvider> session, std::shared_ptr<Privacy::IPrivacyProvider> privacy)
    : AdService(settings, std::move(configs), std::move(analytics), std::move(rating), std::move(adUnitDetails),
                std::move(banner), std::move(interstitial), std::move(rewarded), std::move(appOpen),
                std::move(portfolio), std::move(session), std::move(privacy)),
      bidderSdkHandler_(settings) {}

// TrackCrash is reached through the concrete facade, hence the cast. With another provider, or
// none at all, the cast gives null and the message goes to the error log instead.
void MediationSdkHandler::ReportCrash(const std::string& message) const {
  if (auto* facade = dynamic_cast<Analytics::TeskAnalytics*>(TeskAnalytics.get())) {
    facade->TrackCrash(message);
  } else {
    TeskLog::LogError(TAG(), message);
  }
}

engine::Task<> MediationSdkHandler::LoadInitAsync() {
  auto base = AdService::LoadInitAsync();
  co_await base;
  // Every run gets a fresh source, so a restart waits for its own initialised event and not for
  // one already completed. The local copy keeps this run's source alive across the wait even if
  // the member is replaced.
  initCompletionSource_ = std::make_shared<engine::CompletionSource<>>();
  const auto initialized = initCompletionSource_;
  Log("Initializing " + std::string(ClassName));
  try {
    // A bidder that throws is reported and start-up goes on, so mediation can still come up
    // without it.
    bidderSdkHandler_.Init();
  } catch (const std::exception& e) {
    ReportCrash(std::string(Bidding::BidderSdkHandler::Label) + " init exception: " + e.what());
  }
  auto& sdk = MediationSdk::Current();
  // Must come before InitializeSdk, or an event raised during that call would be missed and the
  // wait below would not end.
  initSubscription_ = sdk.OnSdkInitializedEvent.Add([this](SdkConfiguration c) { OnSdkInitialized(c); });
  sdk.SetSdkKey(Settings ? Settings->MediationSdkKey() : "");
  sdk.SetDoNotSell(true);
  sdk.SetCreativeDebuggerEnabled(false);
  sdk.InitializeSdk();
  // No time limit: the load phase ends once the SDK has said it is up.
  auto wait = initialized->Task();
  co_await wait;
  isReady_ = true;
}

void MediationSdkHandler::OnSdkInitialized(const SdkConfiguration& configuration) {
  // Stored before OnInitialized completes the wait, so ShouldShowConsent already has its answer
  // when the load phase continues.
  isConsentAvailable_ = configuration.consentDialogState == SdkConfiguration::ConsentDialogState::Applies;
  OnInitialized();
}

void MediationSdkHandler::Wire() {
  // Once for the instance: a restart's second initialisation would double every event.
  if (wired_) return;
  wired_ = true;
  // The shown notifications need just the unit object, while the banner and the availability
  // forwarders further down also need a unit id. Ids are read here once, so one that is filled in
  // after the first initialisation adds no forwarder.
  if (interstitialAd) {
    forwarders_.push_back(
        engine::Connect(interstitialAd->OnInterstitialShown, [this](bool shown) { InvokeOnInterstitialShown(shown); }));
  }
  if (appOpenAd) {
    forwarders_.push_back(engine::Connect(appOpenAd->OnAppOpenAdShown, [this](bool shown) { InvokeOnAppOpenShown(shown); }));
  }
  if (rewardedVideoAd) {
    forwarders_.push_back(
        engine::Connect(rewardedVideoAd->OnRewardedShown, [this](bool shown) { InvokeOnRewardedShown(shown); }));
    forwarders_.push_back(engine::Connect(rewardedVideoAd->OnAvailabilityChanged,
                                          [this](bool available) { InvokeOnRewardedAvailabilityChanged(available); }));
  }
  if (bannerAd && !UnitId(&AdUnitDetails::BannerAdUnit).empty()) {
    // The service's own banner handlers keep its height and loaded state as they raise its events.
    forwarders_.push_back(engine::Connect(bannerAd->OnAdShown, [this](float raw, float safe) { OnBannerLoad(raw, safe); }));
    forwarders_.push_back(engine::Connect(bannerAd->OnAdFailed, [this] { OnBannerFail(); }));
  }
  if (interstitialAd && !UnitId(&AdUnitDetails::InterstitialAdUnit).empty()) {
    forwarders_.push_back(engine::Connect(interstitialAd->OnAvailabilityChanged, [this](bool available) {
      InvokeOnInterstitialAvailabilityChanged(available);
    }));
  }
  if (appOpenAd && !UnitId(&AdUnitDetails::AppOpenAdUnit).empty()) {
    forwarders_.push_back(engine::Connect(appOpenAd->OnAvailabilityChanged,
                                          [this](bool available) { InvokeOnAppOpenAvalibilityChanged(available); }));
  }
  auto& sdk = MediationSdk::Current();
  // One subscription per format, all leading to the same handler; a format left out of this list
  // would have its paid impressions go unreported.
  for (const AdFormat format :
       {AdFormat::Interstitial, AdFormat::AppOpen, AdFormat::Rewarded, AdFormat::Banner, AdFormat::MRec}) {
    revenueSubscriptions_.push_back(sdk.Callbacks(format).revenuePaid.Add(
        [this](const std::string& adUnitId, const AdInfo& info) { OnAdRevenuePaidEvent(adUnitId, info); }));
  }
}

void MediationSdkHandler::OnInitialized() {
  AdService::OnInitialized();
  // LoadInitAsync adds a new subscription on every run, so the old one has to go, or a restart's
  // event would run this method twice.
  MediationSdk::Current().OnSdkInitializedEvent.Remove(initSubscription_);
  isSdkInitialized = true;
  // Wiring precedes the preloads so that the first availability changes already have a listener.
  Wire();
  // Not awaited: the delays between preloads must not hold up the bid request or the end of the
  // load phase.
  GameReadyToStart().Forget();
  try {
    bidderSdkHandler_.RequestAds();
  } catch (const std::exception& e) {
    ReportCrash(std::string(Bidding::BidderSdkHandler::Label) + " request exception: " + e.what());
  }
  // Comes last, so whoever awaits the load phase finds events wired and bids requested. The source
  // is null if this method is called before LoadInitAsync has created one.
  if (initCompletionSource_) initCompletionSource_->TrySetResult();
}

// Unlike Wire, this runs on every initialisation. A format is skipped when its id is empty or its
// unit is missing, and a skipped banner also skips its delay: rewarded starts after 0.25 + 1 =
// 1.25 s with a banner, after 1 s without.
engine::Task<> MediationSdkHandler::GameReadyToStart() {
  if (!UnitId(&AdUnitDetails::InterstitialAdUnit).empty() && interstitialAd) interstitialAd->AutoFetch();
  if (!UnitId(&AdUnitDetails::AppOpenAdUnit).empty() && appOpenAd) appOpenAd->AutoFetch();
  if (!UnitId(&AdUnitDetails::BannerAdUnit).empty() && bannerAd) {
    auto wait = engine::DelaySeconds(0.25);
    co_await wait;
    InitializeBanner();
  }
  if (!UnitId(&AdUnitDetails::RewardedVideoAdUnit).empty() && rewardedVideoAd) {
    auto wait = engine::DelaySeconds(1);
    co_await wait;
    rewardedVideoAd->AutoFetch();
  }
}

void MediationSdkHandler::SetConsent(bool consent) { MediationSdk::Current().SetHasUserConsent(consent); }
void MediationSdkHandler::ShowMediationDebugger() { MediationSdk::Current().ShowMediationDebugger(); }
void MediationSdkHandler::ShowCreativeDebugger() { MediationSdk::Current().ShowCreativeDebugger(); }

void MediationSdkHandler::OnAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo) {
  // An absent format becomes an empty text, and that same text is used for the placement lookup,
  // the extra parameters and the report.
  const std::string format = adInfo.AdFormat.value_or("");
  const std::string placementName = GetCurrentPlacementNameAndClear(format);
  const AdExtras extras = GetExtraImpressionParams(format);
  // Without analytics just this report is skipped; the log line and the call to TryTrackTRoasEvent
  // still follow.
  if (TeskAnalytics) {
    TeskAnalytics->OnMediationImpressionTracked(adInfo.Revenue, adInfo.NetworkName.value_or(""),
                                                adInfo.AdUnitIdentifier.value_or(""), format,
                                                adInfo.Placement.value_or(""), placementName, extras);
  }
  Log("Revenue Placement : " + placementName + " ---- Result: " + ToJson(adInfo).dump());
  TryTrackTRoasEvent(adUnitId, &adInfo);
}

void MediationSdkHandler::TryTrackTRoasEvent(const std::string& /*adUnitId*/, const AdInfo* impressionData) {
  if (!impressionData) {
    Log("TRoas event impression data is null!");
    return;
  }
  try {
    // Source and format are normalised for this event alone, so "BANNER" and " banner" both arrive
    // as "banner"; the facade's revenue report gets the SDK's own spelling.
    const auto source = LowerTrimmed(impressionData->NetworkName);
    const auto format = LowerTrimmed(impressionData->AdFormat);
    const Analytics::AnalyticsParameters parameters = {
        {"ad_platform", MediationSdk::PlatformName},
        {"ad_source", OrNull(source)},
        {"ad_unit_name", impressionData->AdUnitIdentifier.value_or("null")},
        {"ad_format", OrNull(format)},
        {"value", impressionData->Revenue},
        {"currency", "USD"},
    };
    // Sent inside the try, so a failure while tracking is reported just like one while building
    // the parameters.
    if (TeskAnalytics) TeskAnalytics->TrackEvent("ad_impression", parameters);
  } catch (const std::exception& e) {
    ReportCrash(std::string("TRoas event exception: ") + e.what());
  }
}

}  // namespace Corvane::Framework::Ads::Mediation
