/*
 * Decides whether a requested ad may be shown, hands it to the unit for its format and reports how
 * it ended. A regular request is logged, then either refused with a reason or given completion
 * handlers on its unit before the unit is started; those handlers feed the pacing conditions,
 * raise the event and finish the caller's task. Portfolio shows answer through a callback instead.
 * LoadInitAsync has to run before OnInitialized, because it creates the ads object to which the
 * latter attaches its handlers. The pacing conditions are shared between formats: a rewarded show
 * updates both the interstitial and the app-open ones.
 */
#include "framework/ads/AdService.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "framework/ads/AdRequestLog.h"
#include "framework/ads/PylonAds.h"
#include "framework/backend/ISessionAdapter.h"
#include "framework/core/log/TeskLog.h"
#include "framework/core/utils/PixelPointUtils.h"

namespace Corvane::Framework::Ads {
namespace {

using Stage = AdRequestLog::Stage;
constexpr const char* kInterstitial = "interstitial";
constexpr const char* kRewarded = "rewarded";
constexpr const char* kAppOpen = "app-open";
constexpr const char* kPortfolio = "portfolio";

// Microseconds. Without an engine the time is 0, so times are only comparable when both were read
// with an engine present.
std::int64_t UtcNowUs() {
  const auto* engine = engine::Engine::TryCurrent();
  return engine ? engine->UtcNowUs() : 0;
}

std::string Lower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes outside ASCII.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Text of nothing but whitespace has to leave here, before npos is used as an offset. For " a b
  // " first is 1 and last is 3, so three characters are kept: "a b".
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Writes two entries, so a refused request also closes with an Ended entry, just as a finished
// show does.
void RecordRefusal(const char* kind, const std::string& placement, const std::string& reason) {
  AdRequestLog::Record(kind, placement, Stage::Refused, reason);
  AdRequestLog::Record(kind, placement, Stage::Ended, "false");
}

// The returned task is already complete, so a caller awaiting a refusal gets false without any
// unit being involved. Callers raise their own shown event before coming here.
engine::Task<bool> Refused(const char* kind, const std::string& placement, const std::string& reason) {
  RecordRefusal(kind, placement, reason);
  return engine::Task<bool>::FromResult(false);
}

}  // namespace

// The two condition objects are built from the members Settings and Configs, not from the
// parameters, which have been moved from by then. Members are initialised in declaration order, so
// Settings and Configs must stay declared ahead of the conditions.
AdService::AdService(std::shared_ptr<TeskFrameworkSettings> settings, std::shared_ptr<TeskFrameworkConfigs> configs,
                     std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                     std::shared_ptr<Services::IRatingProvider> rating, std::shared_ptr<AdUnitDetails> adUnitDetails,
                     std::shared_ptr<BannerAd> banner, std::shared_ptr<InterstitialAd> interstitial,
                     std::shared_ptr<RewardedVideoAd> rewarded, std::shared_ptr<AppOpenAd> appOpen,
                     std::shared_ptr<PortfolioAd> portfolio, std::shared_ptr<TeskPylon::ISessionProvider> session,
                     std::shared_ptr<Privacy::IPrivacyProvider> privacy)
    : TeskAnalytics(std::move(analytics)),
      RatingService(std::move(rating)),
      Settings(std::move(settings)),
      Configs(std::move(configs)),
      SessionService(std::move(session)),
      bannerAd(std::move(banner)),
      interstitialAd(std::move(interstitial)),
      portfolioAd(std::move(portfolio)),
      rewardedVideoAd(std::move(rewarded)),
      appOpenAd(std::move(appOpen)),
      privacyProvider_(std::move(privacy)),
      adUnitDetails_(std::move(adUnitDetails)),
      interstitialAdDisplayConditions_(Settings, Configs),
      appOpenAdDisplayConditions_(Settings, Configs) {}

void AdService::Log(const std::string& message) const { TeskLog::Log(TAG(), message); }

const TeskFrameworkConfigs::TeskFrameworkConfigData& AdService::Config() const {
  // Stands in when there is no configuration record or it has no data, so callers get a usable
  // reference in either case and need no null check.
  static const TeskFrameworkConfigs::TeskFrameworkConfigData defaults;
  const auto data = Configs ? Configs->Data() : nullptr;
  // The record keeps the data it hands out for as long as it is in force.
  return data ? *data : defaults;
}

// Taking a pointer to member lets one function read whichever unit id is asked for. Missing
// details and an unset value both come back as an empty string.
std::string AdService::UnitId(TeskPlatformSpecificString AdUnitDetails::*member) const {
  return adUnitDetails_ ? (*adUnitDetails_.*member).Value().value_or("") : "";
}

bool AdService::AdsEnabled() const { return Config().IsAdsEnabled(); }

bool AdService::HasInternet() {
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// --- start-up ------------------------------------------------------------------------------------

engine::Task<> AdService::LoadInitAsync() {
  // Offline, the ads object is not created. If none exists from before, OnInitialized then returns
  // early as well, and no placement or handler is set up.
  if (!HasInternet()) co_return;
  Log("Initializing AdService");
  std::shared_ptr<Pylon::Session> session;
  // The session stays null when there is no session service or no adapter; the ads object is
  // constructed with it either way.
  if (SessionService) {
    if (auto adapter = SessionService->Get()) session = adapter->GetAdapter();
  }
  pylonAds_ = std::make_shared<Pylon::Ads>(session);
  using Status = Privacy::TrackingAuthorization::Status;
  const Status status = privacyProvider_ ? privacyProvider_->GetTrackingStatus() : Status::NotDetermined;
  // An undetermined status counts as consent, and it is also the status assumed without a privacy
  // provider. Any other status except Authorized passes false.
  SetConsent(status == Status::Authorized || status == Status::NotDetermined);
  if (portfolioAd) portfolioAd->SetAds(pylonAds_);
}

void AdService::OnInitialized() {
  if (!HasInternet() || !pylonAds_) return;
  if (portfolioAd) {
    for (const auto& name : portfolioAd->AdUnits()) {
      // Empty unit names are left out, so they are not registered as placements.
      if (!name.empty()) pylonAds_->AddPlacementNormalized(name, 0, 0, 1, 1);
    }
    portfolioAvailability_ = engine::Connect(portfolioAd->OnAvailabilityChanged,
                                             [this](bool available) { InvokeOnPortfolioAvailabilityChanged(available); });
  }
  pylonAds_->SetStateChangedHandler([this](const std::string& placement, Pylon::Ads::State state) {
    // States are reported per placement, so those the portfolio ad does not recognise are dropped
    // before its callbacks are reached.
    if (!portfolioAd || !portfolioAd->IsValidPlacement(placement)) return;
    switch (state) {
      case Pylon::Ads::State::Hidden: portfolioAd->OnPortfolioDismissedEvent(); break;
      case Pylon::Ads::State::Shown: portfolioAd->OnPortfolioDisplayedEvent(); break;
      case Pylon::Ads::State::Ready: portfolioAd->OnAdLoadedCallback(); break;
      case Pylon::Ads::State::Failed: portfolioAd->OnAdFailedCallback(); break;
      case Pylon::Ads::State::Expanded: break;
    }
  });
  pylonAds_->SetSizeChangedHandler([this](const std::string& placement, int width, int height) {
    if (!bannerAd || placement != bannerAd->Placement()) return;
    // The size is converted from points to pixels before it is stored. A pixel height of 150 with
    // a safe-area y of 34 is passed on as 150 and 184.
    const auto pixels = PixelPointUtils::GetPixelsFromPoints(static_cast<float>(width), static_cast<float>(height));
    OnBannerLoad(pixels.y, pixels.y + engine::Screen::safeArea().y);
  });
}

// --- availability --------------------------------------------------------------------------------

bool AdService::HasInterstitial(const std::string& placement) const {
  return interstitialAd && interstitialAd->IsLoaded(placement);
}
bool AdService::HasAppOpen(const std::string& placement) const { return appOpenAd && appOpenAd->IsLoaded(placement); }
bool AdService::HasPortfolio(const std::string& placement) const {
  return portfolioAd && portfolioAd->IsLoaded(placement);
}
bool AdService::HasRewardedVideo(const std::string& placement) const {
  return rewardedVideoAd && rewardedVideoAd->IsLoaded(placement);
}

// Makes the checks ShowInterstitial makes, but leaves out the tester skip: with the skip on, a
// show can succeed although this returns false.
bool AdService::CanShowInterstitial(const std::string& placement) {
  return HasInterstitial(placement) && AdsEnabled() && interstitialAdDisplayConditions_.AreConditionsMet();
}

// Does not ask whether an ad is loaded, so it can be true while one is still on its way.
// CanShowAppOpen adds that check.
bool AdService::WillShowAppOpen(AppOpenPlacement placement) {
  return MayLoadAppOpenAds() && AdsEnabled() && appOpenAdDisplayConditions_.AreConditionsMet(placement);
}

bool AdService::CanShowAppOpen(AppOpenPlacement placement, const std::string& adUnitPlacement) {
  return HasAppOpen(adUnitPlacement) && WillShowAppOpen(placement);
}

bool AdService::TryGetBannerHeight(float& height, bool appendSafeArea) const {
  if (!isBannerLoaded_) {
    // The output is written on failure too: -1 marks an unknown height, so a caller's earlier
    // value does not survive a false result.
    height = -1;
    return false;
  }
  height = appendSafeArea ? bannerSafeHeight_ : bannerHeight_;
  return true;
}

int AdService::GetSecondsSinceLastAd() const {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  // With no ad shown yet the answer is the largest 32-bit value, so a test for a minimum gap
  // passes. ShowInterstitial, ShowRewarded and ShowPortfolio set the time; ShowAppOpen and the
  // forced shows do not.
  if (!lastAdShowTime_) return kMax;
  // Truncated towards zero; saturated rather than wrapped.
  const std::int64_t seconds = (UtcNowUs() - *lastAdShowTime_) / 1'000'000;
  return static_cast<int>(std::clamp<std::int64_t>(seconds, kMin, kMax));
}

// --- banner --------------------------------------------------------------------------------------

void AdService::InitializeBanner() {
  if (!AdsEnabled()) {
    Log("Ads are disabled: the banner is not displayed.");
    return;
  }
  if (!bannerAd) {
    Log("No registered banner ad unit.");
    return;
  }
  bannerAd->InitializeAd();
  // ShowBanner repeats the checks above and also requires isSdkInitialized, so that flag has to be
  // set by now for the banner to appear.
  if (Config().AutoShowBanner()) {
    ShowBanner();
  } else {
    // Hides the unit directly: HideBanner would return early while bannerShown_ is false and never
    // reach it.
    bannerAd->Hide();
  }
}

void AdService::ShowBanner() {
  if (!AdsEnabled()) {
    Log("Ads are disabled: the banner is not displayed.");
    return;
  }
  if (!isSdkInitialized) {
    Log("Banner will show after " + TAG() + "  init");
    return;
  }
  if (!bannerAd) {
    Log("No registered banner ad unit.");
    return;
  }
  if (bannerShown_) {
    Log("Banner is already showing");
    return;
  }
  // Records that a show was asked for, not that a banner has arrived; isBannerLoaded_ follows the
  // load separately. A second ShowBanner is ignored until HideBanner clears this flag.
  bannerShown_ = true;
  Log("Showing banner ...");
  bannerAd->Show();
}

void AdService::HideBanner() {
  if (!isSdkInitialized) {
    Log("Banner will no longer show after " + TAG() + " init");
    return;
  }
  if (!bannerAd) {
    Log("No registered banner ad unit.");
    return;
  }
  if (!bannerShown_) {
    Log("Banner is not displayed");
    return;
  }
  bannerShown_ = false;
  Log("Hiding banner ...");
  bannerAd->Hide();
}

void AdService::StartAutoRefresh() {
  if (bannerAd) bannerAd->StartAutoRefresh();
}
void AdService::StopAutoRefresh() {
  if (bannerAd) bannerAd->StopAutoRefresh();
}

void AdService::OnBannerLoad(float height, float safeHeight) {
  bannerHeight_ = height;
  bannerSafeHeight_ = safeHeight;
  // Heights and flag are stored before the event is raised, so a listener that calls
  // TryGetBannerHeight already gets the new values.
  isBannerLoaded_ = true;
  onBannerLoaded_.Invoke(height, safeHeight);
}

void AdService::OnBannerFail() {
  isBannerLoaded_ = false;
  onBannerFailed_.Invoke();
}

// --- interstitial --------------------------------------------------------------------------------

engine::Task<bool> AdService::ShowInterstitial(std::string placement, bool shouldCheckRating, AdExtras extras) {
  AdRequestLog::Record(kInterstitial, placement, Stage::Requested, shouldCheckRating ? "with a rating check" : "");
  // The tester skip comes ahead of every check and reports true to callers and listeners. It
  // leaves the pacing conditions and lastAdShowTime_ untouched, since no ad was on screen.
  if (isInterstitialSkipped_) {
    const std::string line = "Tester skipped interstitial video.";
    Log(line);
    AdRequestLog::Record(kInterstitial, placement, Stage::Skipped, line);
    onInterstitialShown_.Invoke(true);
    AdRequestLog::Record(kInterstitial, placement, Stage::Ended, "true");
    return engine::Task<bool>::FromResult(true);
  }
  // The first failing check supplies the reason. The null check must stay ahead of IsLoaded, which
  // is called through the same pointer.
  std::string refusal;
  if (!AdsEnabled()) {
    refusal = "Ads are disabled: the interstitial is not displayed.";
  } else if (!interstitialAd) {
    refusal = "No registered interstitial ad unit.";
  } else if (!interstitialAdDisplayConditions_.AreConditionsMet()) {
    refusal = "Interstitial ad display conditions are not met.";
  } else if (!interstitialAd->IsLoaded(placement)) {
    refusal = "Interstitial ad is not loaded yet.";
  }
  if (!refusal.empty()) {
    Log(refusal);
    // The rating service is told true when the ad was refused and false when one is about to show.
    // It is not told of a refusal while another interstitial is running, so a second request
    // cannot bring up a rating during that ad.
    if (shouldCheckRating && !isRunningInterstitialAd_ && RatingService) {
      try {
        RatingService->OnReadyToShowRating(true);
      } catch (const std::exception&) {
        // A rating failure must not turn a refused ad into a failed request.
      }
    }
    onInterstitialShown_.Invoke(false);
    return Refused(kInterstitial, placement, refusal);
  }

  // Shared with the completion handler below, which keeps the source alive after this method has
  // returned its task.
  auto source = std::make_shared<engine::CompletionSource<bool>>();
  Log("Displaying an interstitial ad ...");
  // Handlers are added before Show, because a unit that completes during that call would otherwise
  // finish unheard and leave the task pending.
  auto& complete = interstitialAd->OnComplete;
  // A show that ended with no ad (every attempt failed) does not count towards the pacing.
  complete.Add([this](bool shown) {
    if (shown) interstitialAdDisplayConditions_.InterstitialDisplayed(shown);
  });
  // Unlike the handler above, this one passes false results on as well, leaving the app-open
  // conditions to judge them.
  complete.Add([this](bool shown) { appOpenAdDisplayConditions_.OnInterstitialShown(shown); });
  complete.Add([this, source, placement](bool shown) {
    // Listeners and the log come before the task result, so code awaiting the task finds both
    // already up to date.
    onInterstitialShown_.Invoke(shown);
    AdRequestLog::Record(kInterstitial, placement, Stage::Ended, shown ? "true" : "false");
    source->TrySetResult(shown);
  });
  complete.Add([this](bool) { isRunningInterstitialAd_ = false; });
  // The setting is read as the show begins; a configuration change while the ad is on screen does
  // not affect this show.
  if (Config().IsAudioResetEnabled()) complete.Add([this](bool shown) { ResetAudio(shown); });
  if (shouldCheckRating && RatingService) RatingService->OnReadyToShowRating(false);
  // Set before Show, so that a completion during the call can clear it. Set afterwards, it would
  // stay true with no ad running.
  isRunningInterstitialAd_ = true;
  AdRequestLog::Record(kInterstitial, placement, Stage::Shown);
  interstitialAd->Show(placement, std::move(extras));
  // Stamped once Show returns, whatever the ad's later result, so a show that ends with false
  // still restarts GetSecondsSinceLastAd.
  lastAdShowTime_ = UtcNowUs();
  return source->Task();
}

void AdService::ResetAudio(bool shown) const {
  if (!shown) return;
  // Nothing is heard in this build: the reset is the log line.
  Log("Fixing audio after ads...");
}

// --- rewarded ------------------------------------------------------------------------------------

engine::Task<bool> AdService::ShowRewarded(std::string placement, AdExtras extras) {
  AdRequestLog::Record(kRewarded, placement, Stage::Requested);
  if (isRewardedSkipped_) {
    const std::string line = "Tester skipped rewarded video.";
    Log(line);
    AdRequestLog::Record(kRewarded, placement, Stage::Skipped, line);
    onRewardedShown_.Invoke(true);
    AdRequestLog::Record(kRewarded, placement, Stage::Ended, "true");
    return engine::Task<bool>::FromResult(true);
  }
  // Only registration and loading are checked. AdsEnabled and the pacing conditions are not
  // consulted, so rewarded ads remain available when other ads are switched off.
  if (!rewardedVideoAd || !rewardedVideoAd->IsLoaded(placement)) {
    const std::string refusal =
        rewardedVideoAd ? "Rewarded video ad is not loaded yet." : "No registered rewarded video ad unit.";
    Log(refusal);
    onRewardedShown_.Invoke(false);
    return Refused(kRewarded, placement, refusal);
  }
  auto source = std::make_shared<engine::CompletionSource<bool>>();
  Log("Displaying a rewarded video ad ...");
  auto& complete = rewardedVideoAd->OnComplete;
  // A rewarded show feeds the pacing of interstitials and app-open ads alike, and both receive the
  // result even when it is false.
  complete.Add([this](bool completed) { interstitialAdDisplayConditions_.RewardedVideoDisplayed(completed); });
  complete.Add([this](bool completed) { appOpenAdDisplayConditions_.OnRewardedVideoShown(completed); });
  complete.Add([this, source, placement](bool completed) {
    onRewardedShown_.Invoke(completed);
    AdRequestLog::Record(kRewarded, placement, Stage::Ended, completed ? "true" : "false");
    source->TrySetResult(completed);
  });
  // Passes true whatever the result, so the audio reset also follows a rewarded ad that ended with
  // false. The interstitial passes its real result and skips the reset in that case.
  if (Config().IsAudioResetEnabled()) complete.Add([this](bool) { ResetAudio(true); });
  AdRequestLog::Record(kRewarded, placement, Stage::Shown);
  rewardedVideoAd->Show(placement, std::move(extras));
  lastAdShowTime_ = UtcNowUs();
  return source->Task();
}

// --- app-open ------------------------------------------------------------------------------------

engine::Task<bool> AdService::ShowAppOpen(AppOpenPlacement placement, std::string adUnitPlacement, AdExtras extras) {
  AdRequestLog::Record(kAppOpen, adUnitPlacement, Stage::Requested, ToString(placement));
  std::string refusal;
  if (!AdsEnabled()) {
    refusal = "Ads are disabled: the app open ad is not displayed.";
  } else if (!appOpenAd) {
    refusal = "No registered app open ad unit.";
  } else if (!appOpenAd->IsLoaded(adUnitPlacement)) {
    refusal = "App open ad is not loaded yet.";
    // A missing ad raises the soft-launch counter for any placement, while unmet conditions raise
    // it only for SoftLaunch. Loading is tested first, so a request that fails both takes this
    // branch and counts once.
    appOpenAdDisplayConditions_.IncreaseSoftLaunchCounter();
  } else if (!appOpenAdDisplayConditions_.AreConditionsMet(placement)) {
    refusal = "App open ad display conditions are not met.";
    if (placement == AppOpenPlacement::SoftLaunch) appOpenAdDisplayConditions_.IncreaseSoftLaunchCounter();
  }
  if (!refusal.empty()) {
    Log(refusal);
    onAppOpenShown_.Invoke(false);
    return Refused(kAppOpen, adUnitPlacement, refusal);
  }
  Log("Displaying an app open ad ...");
  auto source = std::make_shared<engine::CompletionSource<bool>>();
  appOpenAd->OnComplete.Add([this, source, placement, adUnitPlacement](bool shown) {
    // Only a real show reaches the conditions, under the moment it was requested for.
    if (shown) appOpenAdDisplayConditions_.OnAdShown(placement);
    onAppOpenShown_.Invoke(shown);
    AdRequestLog::Record(kAppOpen, adUnitPlacement, Stage::Ended, shown ? "true" : "false");
    source->TrySetResult(shown);
  });
  AdRequestLog::Record(kAppOpen, adUnitPlacement, Stage::Shown);
  appOpenAd->Show(adUnitPlacement, std::move(extras));
  return source->Task();
}

// --- portfolio -----------------------------------------------------------------------------------

void AdService::ShowPortfolio(std::string placement, std::function<void(bool)> onComplete,
                              std::function<void()> onStart, AdExtras extras) {
  AdRequestLog::Record(kPortfolio, placement, Stage::Requested);
  if (portfolioAd && portfolioAd->IsLoaded(placement)) {
    Log("Displaying a portfolio ad ...");
    // Runs before the unit is started, giving the caller a chance to prepare; a refused request
    // never calls it.
    if (onStart) onStart();
    // Moving onComplete is possible because this branch returns before the refusal path below,
    // which calls it too.
    portfolioAd->OnComplete.Add([placement, onComplete = std::move(onComplete)](bool shown) {
      AdRequestLog::Record(kPortfolio, placement, Stage::Ended, shown ? "true" : "false");
      if (onComplete) onComplete(shown);
    });
    AdRequestLog::Record(kPortfolio, placement, Stage::Shown);
    portfolioAd->Show(placement, std::move(extras));
    lastAdShowTime_ = UtcNowUs();
    return;
  }
  const std::string refusal = portfolioAd ? "Portfolio ad is not loaded yet." : "No registered portfolio ad unit.";
  Log(refusal);
  RecordRefusal(kPortfolio, placement, refusal);
  if (onComplete) onComplete(false);
}

// --- forced shows --------------------------------------------------------------------------------

engine::Task<bool> AdService::ForceToShowInterstitial() {
  // A forced show passes over the tester skip, AdsEnabled and the pacing checks, and it neither
  // writes to the request log nor raises the shown event. It needs only a loaded unit.
  if (!interstitialAd || !interstitialAd->IsLoaded("")) {
    Log(interstitialAd ? "Interstitial ad is not loaded yet." : "No registered interstitial ad unit.");
    return engine::Task<bool>::FromResult(false);
  }
  Log("Displaying an interstitial ad ...");
  auto source = std::make_shared<engine::CompletionSource<bool>>();
  interstitialAd->OnComplete.Add([this](bool shown) {
    // A forced interstitial still counts towards pacing once shown, so it can delay the next
    // regular one.
    if (shown) interstitialAdDisplayConditions_.InterstitialDisplayed(shown);
  });
  interstitialAd->OnComplete.Add([source](bool shown) { source->TrySetResult(shown); });
  interstitialAd->Show(ForcedPlacement, std::nullopt);
  return source->Task();
}

engine::Task<bool> AdService::ForceToShowAppOpen() {
  if (!appOpenAd || !appOpenAd->IsLoaded("")) {
    Log(appOpenAd ? "App open ad is not loaded yet." : "No registered app open ad unit.");
    return engine::Task<bool>::FromResult(false);
  }
  Log("Displaying an app open ad ...");
  auto source = std::make_shared<engine::CompletionSource<bool>>();
  // The result goes to the caller alone; the app-open conditions are not told of a forced show.
  appOpenAd->OnComplete.Add([source](bool shown) { source->TrySetResult(shown); });
  appOpenAd->Show(ForcedPlacement, std::nullopt);
  return source->Task();
}

// --- the rest ------------------------------------------------------------------------------------

void AdService::IncreaseInterstitialCounter() { interstitialAdDisplayConditions_.IncreaseInterstitialCounter(); }

void AdService::AddCustomInterstitialCondition(std::function<bool()> condition) {
  interstitialAdDisplayConditions_.AddCustomCondition(std::move(condition));
}

void AdService::DestroyAds() {
  if (bannerAd) bannerAd->Destroy();
  if (interstitialAd) interstitialAd->Destroy();
  if (rewardedVideoAd) rewardedVideoAd->Destroy();
  if (appOpenAd) appOpenAd->Destroy();
}

// Gives a copy of the unit's placement and leaves the unit's own value in place. An unknown format
// or an unregistered unit yields the text "null", not an empty string.
std::string AdService::GetCurrentPlacementNameAndClear(const std::string& adFormat) const {
  const std::string format = Lower(Trim(adFormat));
  const std::string* placement = nullptr;
  // Tested ahead of "inter" because a format can hold both words: "Rewarded_Inter" becomes
  // "rewarded_inter" and belongs to the rewarded unit.
  if (Contains(format, "rewarded")) {
    if (rewardedVideoAd) placement = &rewardedVideoAd->Placement();
  } else if (Contains(format, "inter")) {
    if (interstitialAd) placement = &interstitialAd->Placement();
  } else if (Contains(format, "appopen") || Contains(format, "app_open")) {
    if (appOpenAd) placement = &appOpenAd->Placement();
  } else if (Contains(format, "banner") || Contains(format, "leader")) {
    if (bannerAd) placement = &bannerAd->Placement();
  }
  return placement ? *placement : "null";
}

AdExtras AdService::GetExtraImpressionParams(const std::string& adFormat) const {
  const std::string format = Lower(adFormat);
  // Keeps the same order as the placement lookup, so both answer for the same unit. Formats that
  // match neither word, banner and app-open among them, have no extras.
  if (Contains(format, "rewarded")) return rewardedVideoAd ? rewardedVideoAd->Extras() : std::nullopt;
  if (Contains(format, "inter")) return interstitialAd ? interstitialAd->Extras() : std::nullopt;
  return std::nullopt;
}

}  // namespace Corvane::Framework::Ads
