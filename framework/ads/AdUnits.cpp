/*
 * Runs the life of an ad, from request through load and show to the next request, for one ad
 * format per unit. A mediation subclass reports its SDK's events through the protected callbacks;
 * these update the loaded flag, raise the unit's events, tell analytics and release the completion
 * handlers that callers added for a show. Fullscreen units end a show in Complete, which answers
 * those handlers and then goes through AutoFetch to prepare the next ad. The banner has no
 * completion step and keeps separate showing and loaded flags. The portfolio unit reads its
 * readiness from the house-ad client and uses a timer to end shows that never reach the screen.
 */
#include "framework/ads/AdUnits.h"

#include <exception>

#include "engine/async/Waits.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/json/JsonValue.h"
#include "engine/text/Format.h"
#include "framework/ads/PylonAds.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Ads {
namespace {

// Changes ASCII letters alone, whatever the locale, so the bytes of a UTF-8 placement name outside
// A to Z pass through untouched.
std::string Lower(std::string text) {
  for (auto& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

constexpr const char* kAutoFetchDisabled = "AUTOFETCH IS DISABLED. IF THIS IS FOR TEST PURPOSES, IGNORE THIS MESSAGE";

}  // namespace

void CompletionList::CompleteAll(bool result) {
  // The list is moved out before any handler runs, so a handler may call Add without disturbing
  // the loop. With two handlers where the first adds a third, two are called and Count() is 1
  // afterwards.
  auto handlers = std::move(handlers_);
  // A moved-from vector has an unspecified content, so it is emptied explicitly.
  handlers_.clear();
  for (const auto& handler : handlers) {
    // Calling an empty std::function throws, so empty handlers are skipped.
    if (handler) handler(result);
  }
}

// --- the fullscreen units ------------------------------------------------------------------------

FullscreenAd::FullscreenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit,
                           bool autoFetch)
    : analytics_(std::move(analytics)), adUnit_(std::move(adUnit)), autoFetch_(autoFetch) {}

// Calls the pure virtual Mediation(), so nothing may log through here from this class's
// constructor or destructor, where the derived part does not exist.
std::string FullscreenAd::Form(const std::string& message) const {
  return engine::Format("Mediation: {0} - AdUnit: {1} - Placement: {2} - {3}", Mediation(), adUnit_, placement_,
                        message);
}

void FullscreenAd::DebugLog(const std::string& message) const { TeskLog::Log(Tag(), Form(message)); }
void FullscreenAd::DebugLogW(const std::string& message) const { TeskLog::LogWarning(Tag(), WarningForm(message)); }
void FullscreenAd::DebugLogE(const std::string& message) const { TeskLog::LogError(Tag(), WarningForm(message)); }

void FullscreenAd::SetLoaded(bool loaded) {
  // Listeners hear changes, not repeats: a Fetch on a unit that is already not loaded raises
  // nothing.
  if (loaded == isLoaded_) return;
  // Stored before the event goes out, so a listener that asks IsLoaded gets the new value.
  isLoaded_ = loaded;
  OnAvailabilityChanged.Invoke(loaded);
}

bool FullscreenAd::IsLoaded(const std::string& /*placement*/) const { return isLoaded_; }

void FullscreenAd::Fetch() {
  DebugLog("Fetch");
  SetLoaded(false);
}

void FullscreenAd::Show(const std::string& placement, AdExtras extras) {
  // The stored name is the reporting form: an interstitial shown for "Level_End" gets
  // "level_end_interstitial".
  placement_ = Lower(placement) + Suffix();
  extras_ = std::move(extras);
  DebugLog("Show");
}

void FullscreenAd::RegisterEvents() { DebugLog("RegisterEvents"); }

// Removes every subscriber, not just the caller's. Completion handlers still waiting are dropped
// without being called, so a caller waiting for a show gets no answer from them after this.
void FullscreenAd::UnregisterEvents() {
  DebugLog("UnregisterEvents");
  OnComplete.Clear();
  OnAdClicked.Clear();
  OnAvailabilityChanged.Clear();
  OnAdFailed.Clear();
}

void FullscreenAd::Destroy() {
  DebugLog("Destroy");
  // Virtual call: a unit with its own UnregisterEvents, such as the rewarded one, runs that
  // version.
  UnregisterEvents();
}

void FullscreenAd::LogAutoFetchDisabled() const { DebugLog(kAutoFetchDisabled); }

void FullscreenAd::AutoFetch() {
  if (autoFetch_) {
    // Virtual, so the subclass's request to its SDK runs, not just the base's flag change.
    Fetch();
  } else {
    LogAutoFetchDisabled();
  }
}

void FullscreenAd::OnAdLoadedCallback() {
  DebugLog("OnAdLoadedCallback");
  SetLoaded(true);
}

void FullscreenAd::OnAdExpiredCallback() {
  DebugLog("OnAdExpiredCallback");
  AutoFetch();
}

// --- interstitial --------------------------------------------------------------------------------

InterstitialAd::InterstitialAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                               std::shared_ptr<AdUnitId<InterstitialAd>> adUnit,
                               std::shared_ptr<AdUnitFlag<InterstitialAd>> autoFetch)
    : InterstitialAd(std::move(analytics), adUnit ? adUnit->value : "", autoFetch ? autoFetch->value : true) {}

// The injected constructor delegates here, replacing a missing identifier with "" and a missing
// flag with true, so auto-fetch is on unless a binding turns it off.
InterstitialAd::InterstitialAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit,
                               bool autoFetch)
    : FullscreenAd(std::move(analytics), std::move(adUnit), autoFetch) {}

std::string InterstitialAd::CreationLine() const { return "Creating an interstitial for ad unit " + AdUnit(); }

std::string InterstitialAd::Form(const std::string& message) const {
  // The qualified call reaches the base's text; an unqualified Form would call itself without end.
  return "InterstitialAd - " + FullscreenAd::Form(message);
}

void InterstitialAd::Complete() {
  // Cleared before the handlers run, so one that asks IsLoaded does not see the ad just used. The
  // next fetch starts after all of them have been answered.
  SetLoaded(false);
  OnComplete.CompleteAll(true);
  AutoFetch();
}

// Raises the event and nothing else: the loaded flag and the waiting completion handlers stay as
// they are. A show that has to end here needs CompleteNotShown from the subclass.
void InterstitialAd::OnAdFailedCallback(const std::string& errorMsg) {
  DebugLog("OnAdFailedCallback, error: " + errorMsg);
  OnAdFailed.Invoke();
}

void InterstitialAd::OnShowCallback(const std::string& placement) {
  if (analytics_) analytics_->OnInterstitialShown(placement);
}

void InterstitialAd::OnAdClosedCallback() {
  DebugLog("OnAdClosedCallback");
  Complete();
}

void InterstitialAd::OnAdClickedCallback() {
  DebugLog("OnAdClickedCallback");
  OnAdClicked.Invoke();
}

// --- rewarded ------------------------------------------------------------------------------------

RewardedVideoAd::RewardedVideoAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                                 std::shared_ptr<AdUnitId<RewardedVideoAd>> adUnit,
                                 std::shared_ptr<AdUnitFlag<RewardedVideoAd>> autoFetch)
    : RewardedVideoAd(std::move(analytics), adUnit ? adUnit->value : "", autoFetch ? autoFetch->value : true) {}

RewardedVideoAd::RewardedVideoAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit,
                                 bool autoFetch)
    : FullscreenAd(std::move(analytics), std::move(adUnit), autoFetch) {}

std::string RewardedVideoAd::CreationLine() const { return "Creating a rewarded video for ad unit " + AdUnit(); }

std::string RewardedVideoAd::Form(const std::string& message) const {
  return engine::Format("RewardedVideoAd - Mediation: {0} - AdUnit: {1} - {2}", Mediation(), AdUnit(), message);
}

std::string RewardedVideoAd::WarningForm(const std::string& message) const {
  // Goes past this class's own Form, which leaves the placement out, to the base form that
  // includes it.
  return "RewardedVideoAd - " + FullscreenAd::Form(message);
}

void RewardedVideoAd::Fetch() {
  FullscreenAd::Fetch();
  // Start of the load-time measurement that OnAdLoadedCallback finishes; a subclass that overrides
  // Fetch has to call this one to keep the figure right.
  requestedTime_ = engine::Time::time();
}

void RewardedVideoAd::Show(const std::string& placement, AdExtras extras) {
  FullscreenAd::Show(placement, std::move(extras));
  // Availability drops as the show starts, whereas the interstitial keeps its flag until Complete.
  SetLoaded(false);
  // Without this reset, a reward earned in the previous show would count for the next ad even if
  // it were closed early.
  hasReceivedReward_ = false;
}

void RewardedVideoAd::UnregisterEvents() {
  DebugLog("UnregisterEvents");
  OnComplete.Clear();
  OnAdFailed.Clear();
  OnAvailabilityChanged.Clear();
}

void RewardedVideoAd::Complete(bool complete) {
  auto handlers = std::move(OnComplete);
  OnComplete.Clear();
  // Set before the handlers are called, so HasReceivedReward() agrees with the result they
  // receive. It keeps that value until the next Show.
  hasReceivedReward_ = complete;
  handlers.CompleteAll(complete);
  if (complete && analytics_) analytics_->OnRewardedComplete(Placement());
  AutoFetch();
}

// Hides the base callback, which is not virtual; a call made through a FullscreenAd would skip the
// timing. A fetch at 12.0 that loads at 14.5 gives 2.5.
void RewardedVideoAd::OnAdLoadedCallback() {
  adLoadedTime_ = engine::Time::time() - requestedTime_;
  DebugLog("OnAdLoadedCallback Load Time: " + engine::FloatToString(adLoadedTime_));
  SetLoaded(true);
}

void RewardedVideoAd::OnAdFailedCallback(const std::string& errorMsg) {
  DebugLog("OnAdFailedCallback, error: " + errorMsg);
  try {
    OnAdFailed.Invoke();
  } catch (const std::exception& e) {
    DebugLogE(std::string("OnAdFailed listener failed: ") + e.what());
  }
}

void RewardedVideoAd::OnShowCallback(const std::string& placement) {
  if (analytics_) analytics_->OnRewardedShown(placement, std::nullopt);
}

void RewardedVideoAd::OnAdClosedCallback() {
  DebugLog("OnAdClosedCallback");
  // The result is whatever the reward callback has recorded by now, so the subclass must report
  // the reward before the close.
  Complete(hasReceivedReward_);
}

void RewardedVideoAd::OnAdFailedToPlayCallback(const std::string& errorMsg) {
  DebugLog("OnAdFailedToPlayCallback, error: " + errorMsg);
  // A playback failure ends the show as unrewarded, even if the reward flag was already set.
  Complete(false);
}

void RewardedVideoAd::OnAdReceivedRewardCallback() {
  DebugLog("OnAdReceivedRewardCallback");
  hasReceivedReward_ = true;
}

// --- app-open ------------------------------------------------------------------------------------

AppOpenAd::AppOpenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                     std::shared_ptr<AdUnitId<AppOpenAd>> adUnit, std::shared_ptr<AdUnitFlag<AppOpenAd>> autoFetch)
    : AppOpenAd(std::move(analytics), adUnit ? adUnit->value : "", autoFetch ? autoFetch->value : true) {}

AppOpenAd::AppOpenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit,
                     bool /*autoFetch*/)
    : FullscreenAd(std::move(analytics), std::move(adUnit), false) {}

std::string AppOpenAd::CreationLine() const { return "Creating an app-open-ad for ad unit " + AdUnit(); }

std::string AppOpenAd::Form(const std::string& message) const { return FullscreenAd::Form(message); }

void AppOpenAd::LogAutoFetchDisabled() const { DebugLogW(kAutoFetchDisabled); }

void AppOpenAd::Complete() {
  SetLoaded(false);
  OnComplete.CompleteAll(true);
  AutoFetch();
}

void AppOpenAd::OnAdFailedCallback() {
  DebugLog("OnAdFailedCallback");
  OnAdFailed.Invoke();
}

void AppOpenAd::OnShowCallback(const std::string& placement) {
  if (!analytics_) return;
  Analytics::ImpressionData data;
  data.Placement = placement;
  data.MediationType = Lower(Mediation());
  analytics_->OnAppOpenShown(data);
}

void AppOpenAd::OnAdClosedCallback() {
  DebugLog("OnAdClosedCallback");
  Complete();
}

void AppOpenAd::OnAdClickedCallback() {
  DebugLog("OnAdClickedCallback");
  OnAdClicked.Invoke();
}

// --- banner --------------------------------------------------------------------------------------

BannerAd::BannerAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                   std::shared_ptr<AdUnitId<BannerAd>> adUnit, std::shared_ptr<AdUnitFlag<BannerAd>> autoShow)
    : BannerAd(std::move(analytics), adUnit ? adUnit->value : "", autoShow ? autoShow->value : true) {}

BannerAd::BannerAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit,
                   bool /*autoShow*/)
    : analytics_(std::move(analytics)), adUnit_(std::move(adUnit)) {}

void BannerAd::DebugLog(const std::string& message) const {
  TeskLog::Log("BannerAd", engine::Format("BannerAd - Mediation: {0} - AdUnit: {1} - {2}", Mediation(), adUnit_, message));
}

void BannerAd::Show() {
  // Records the request, not the result: IsShowing() can be true while no banner has loaded, and a
  // failed load leaves it set.
  isShowing_ = true;
  DebugLog("Show");
}

void BannerAd::Hide() {
  isShowing_ = false;
  DebugLog("Hide");
}

void BannerAd::StopAutoRefresh() { DebugLog("Stop Auto Refresh"); }
void BannerAd::StartAutoRefresh() { DebugLog("Start Auto Refresh"); }

void BannerAd::Destroy() {
  isShowing_ = false;
  isLoaded_ = false;
  DebugLog("Destroy");
  UnregisterEvents();
}

void BannerAd::RegisterEvents() { DebugLog("RegisterEvents"); }

void BannerAd::UnregisterEvents() {
  DebugLog("UnregisterEvents");
  OnAdShown.Clear();
  OnAdClicked.Clear();
  OnAdFailed.Clear();
}

void BannerAd::OnAdLoadedCallback(float height) {
  isLoaded_ = true;
  DebugLog("OnAdLoadedCallback, height: " + engine::FloatToString(height));
  // The second value adds the safe area's vertical offset: a height of 150 with an offset of 60
  // sends 150 and 210.
  OnAdShown.Invoke(height, height + engine::Screen::safeArea().y);
  // Every load callback counts as a refresh, the first one included.
  if (analytics_) analytics_->OnBannerRefresh();
}

void BannerAd::OnAdFailedCallback(const std::string& errorMsg) {
  isLoaded_ = false;
  DebugLog("OnAdFailedCallback, error: " + errorMsg);
  OnAdFailed.Invoke();
}

void BannerAd::OnAdClickedCallback() {
  DebugLog("OnAdClickedCallback");
  OnAdClicked.Invoke();
}

// --- portfolio -----------------------------------------------------------------------------------

PortfolioAd::PortfolioAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                         std::shared_ptr<PortfolioAdUnits> adUnits, std::shared_ptr<AdUnitFlag<PortfolioAd>> autoFetch)
    : analytics_(std::move(analytics)),
      adUnits_(adUnits ? adUnits->names : std::vector<std::string>{}),
      autoFetch_(autoFetch ? autoFetch->value : true) {
  // Logging from the constructor works here because this DebugLog calls no virtual method, unlike
  // those of the other units.
  DebugLog("Creating portfolio for ad units: " + engine::ordered_json(adUnits_).dump());
}

void PortfolioAd::DebugLog(const std::string& message) const { TeskLog::Log("PortfolioAd", "PortfolioAd: " + message); }

void PortfolioAd::SetLoaded(bool loaded) {
  if (loaded == isLoaded_) return;
  isLoaded_ = loaded;
  OnAvailabilityChanged.Invoke(loaded);
}

// Exact, case-sensitive match; with no names bound, every placement is refused.
bool PortfolioAd::IsValidPlacement(const std::string& placement) const {
  for (const auto& name : adUnits_) {
    if (name == placement) return true;
  }
  return false;
}

// Asks the client for its current state and does not consult isLoaded_, which serves only to raise
// OnAvailabilityChanged on a change.
bool PortfolioAd::IsLoaded(const std::string& placement) const {
  if (!pylonAds_) {
    DebugLog("IsLoaded - Pylon Ads is not ready yet!.");
    return false;
  }
  // A listed name the client never registered (no SDK started) has no state: not loaded.
  if (!IsValidPlacement(placement) || !pylonAds_->IsRegistered(placement)) return false;
  const auto state = pylonAds_->GetState(placement);
  return state == Pylon::Ads::State::Ready || state == Pylon::Ads::State::Hidden;
}

// Sends no request to the client; the unit counts as available again once OnAdLoadedCallback
// arrives.
void PortfolioAd::Fetch() {
  DebugLog("Fetch");
  SetLoaded(false);
}

void PortfolioAd::AutoFetch() {
  if (autoFetch_) {
    Fetch();
  } else {
    DebugLog(kAutoFetchDisabled);
  }
}

void PortfolioAd::Show(const std::string& placement, AdExtras extras) {
  DebugLog("Show - " + placement);
  // Reset before the client is asked, so a display reported from within its Show call is not
  // overwritten.
  shown_ = false;
  placement_ = Lower(placement) + "_portfolio";
  extras_ = std::move(extras);
  // The client gets the name as passed in; the lower-cased, suffixed form is for reporting.
  // "Main_Menu" is looked up unchanged and reported as "main_menu_portfolio".
  const bool accepted = pylonAds_ && pylonAds_->IsRegistered(placement) && pylonAds_->Show(placement);
  // A refusal raises OnAdFailed but does not end the show; the completion handlers are released by
  // the time-out started below.
  if (!accepted) OnAdFailedCallback();
  ShowTimeout(ShowTimeoutSeconds).Forget();
}

engine::Task<> PortfolioAd::ShowTimeout(double seconds) {
  // Tied to lifetime_, which the destructor cancels: the lines after the wait use members and must
  // not run on a destroyed unit.
  auto wait = engine::DelaySeconds(seconds, lifetime_.Token());
  co_await wait;
  DebugLog(std::string("Portfolio show timeout: ") + (shown_ ? "False" : "True"));
  // Dismissal does not clear shown_, so an ad displayed and closed after one second is not
  // completed again when the three seconds are up.
  if (!shown_) {
    DebugLog("Portfolio forced to complete after timeout");
    Complete();
  }
}

void PortfolioAd::Complete() {
  SetLoaded(false);
  OnComplete.CompleteAll(true);
  AutoFetch();
}

void PortfolioAd::RegisterEvents() { DebugLog("RegisterEvents"); }

void PortfolioAd::UnregisterEvents() {
  DebugLog("UnregisterEvents");
  OnComplete.Clear();
  OnAdClicked.Clear();
  OnAvailabilityChanged.Clear();
  OnAdFailed.Clear();
}

void PortfolioAd::Destroy() {
  DebugLog("Destroy");
  UnregisterEvents();
}

void PortfolioAd::OnAdLoadedCallback() {
  DebugLog("OnAdLoadedCallback");
  SetLoaded(true);
}

void PortfolioAd::OnAdFailedCallback() {
  DebugLog("OnAdFailedCallback");
  OnAdFailed.Invoke();
}

void PortfolioAd::OnAdExpiredCallback() {
  DebugLog("OnAdExpiredCallback");
  AutoFetch();
}

void PortfolioAd::OnAdClosedCallback() {
  DebugLog("OnAdClosedCallback");
  Complete();
}

void PortfolioAd::OnAdClickedCallback() {
  DebugLog("OnAdClickedCallback");
  OnAdClicked.Invoke();
}

void PortfolioAd::OnPortfolioDisplayedEvent() {
  shown_ = true;
  // Reports the stored, suffixed placement, whereas the interstitial, rewarded and app-open units
  // report the one their subclass passes in.
  if (analytics_) analytics_->OnPortfolioShown(placement_);
  OnPortfolioShown.Invoke(true);
}

void PortfolioAd::OnPortfolioDismissedEvent() {
  // Completion handlers are answered and the next fetch is started before OnPortfolioShown
  // listeners hear false.
  OnAdClosedCallback();
  OnPortfolioShown.Invoke(false);
}

}  // namespace Corvane::Framework::Ads
