/*
 * Runs interstitial, rewarded and app-open ads through one template and the banner through a class
 * of its own, all on the mediation SDK. A constructor subscribes to the SDK's callbacks and may
 * start a preload; the load's result comes back through OnLoaded or OnLoadFailed, which tell the
 * preloader and the base class. A full-screen Show runs attempts under a backoff, and each attempt
 * waits on showTcs_ until OnDisplayed, OnDisplayFailed or OnHidden settles it or a timeout passes.
 * UnregisterEvents takes the subscriptions off again.
 */
#include "framework/ads/mediation/MediationAdUnits.h"

#include <exception>
#include <utility>

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/errors.h"
#include "engine/text/Format.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Ads::Mediation {
namespace {

using Config = ExponentialBackoffHandler::BackoffConfiguration;

std::shared_ptr<Config> PreloadSetting() { return std::make_shared<Config>(std::vector<float>{1}, 0); }
std::shared_ptr<Config> ShowSetting() { return std::make_shared<Config>(std::vector<float>{0, 1, 2}, 3); }

// The entries are matched by position, and a swap would still compile. Texts ending in a colon and
// a space get the ad unit id appended: the fourth with unit "abc" logs "Ad loaded successfully:
// abc".
const MediationUnitTexts kInterstitialTexts{
    "FetchInterstitialAd",
    "ShowInterstitialAd",
    "AdUnit is null or empty. Cannot load Interstitial ad.",
    "Ad loaded successfully: ",
    "Ad failed to load: ",
    "Unknown ad load failure",
    "Ad failed to display: ",
    "Interstitial ad failed to display.",
    "Ad dismissed: ",
    "Ad not loaded when attempting to show. Triggering preload and retry.",
    "Ad not loaded, retrying show.",
    "Attempting to show interstitial ad...",
    "InterstitialShowTimeout",
};
const MediationUnitTexts kRewardedTexts{
    "FetchRewardedAd",
    "ShowRewardedAd",
    "AdUnit is null or empty. Cannot load RewardedAd.",
    "RewardedAd loaded successfully: ",
    "RewardedAd failed to load: ",
    "Unknown rewarded ad load failure",
    "RewardedAd failed to display: ",
    "Rewarded ad failed to display.",
    "RewardedAd dismissed: ",
    "Rewarded ad not loaded when attempting to show. Triggering preload and retry.",
    "Rewarded ad not loaded, retrying show.",
    "Attempting to show rewarded ad...",
    "RewardedShowTimeout",
};
// The two null entries change ShowAttempt: it logs no line before the show, and a show that is not
// confirmed in time throws, which lets the backoff try again.
const MediationUnitTexts kAppOpenTexts{
    "FetchAd",
    "ShowAppOpenAd",
    "AdUnit is null or empty. Cannot load App Open Ad.",
    "Ad loaded successfully: ",
    "Ad failed to load: ",
    "Unknown ad load failure",
    "Ad failed to display: ",
    "Ad failed to display.",
    "Ad dismissed: ",
    "Ad not loaded when attempting to show. Triggering preload and retry.",
    "Ad not loaded, retrying show.",
    nullptr,
    nullptr,
};

// Returns the closure that undoes the subscription. It holds the event by reference, so the event
// must outlive it.
template <class... Args, class Handler>
std::function<void()> Subscribe(engine::Event<Args...>& event, Handler handler) {
  const auto id = event.Add(std::move(handler));
  return [&event, id] { event.Remove(id); };
}

}  // namespace

// --- the full-screen units -----------------------------------------------------------------------

template <class TBase>
MediationFullscreenAd<TBase>::MediationFullscreenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                                                    std::string adUnit, bool autoFetch, AdFormat format,
                                                    const MediationUnitTexts& texts)
    : TBase(std::move(analytics), std::move(adUnit), autoFetch),
      format_(format),
      words_(texts),
      showBackoff_(ShowSetting()),
      autoFetch_(autoFetch) {
  // Subscribing comes before the preload so that no load result is missed. Inside a constructor
  // virtual calls stay in this class, but the handlers run later and then reach the derived
  // OnClicked.
  RegisterEvents();
  adPreloader_ = std::make_unique<AdPreloader>(PreloadSetting());
  if (autoFetch_) TriggerPreload();
}

template <class TBase>
MediationFullscreenAd<TBase>::~MediationFullscreenAd() {
  lifetime_.Cancel();
}

template <class TBase>
void MediationFullscreenAd<TBase>::TriggerPreload() {
  // The fetch only starts the load, so its task is complete at once. The real outcome reaches the
  // preloader later, through OnLoaded or OnLoadFailed.
  std::function<engine::Task<>()> fetch = [this] {
    Fetch();
    return engine::Task<>::CompletedTask();
  };
  adPreloader_->PreloadAsync(std::move(fetch), words_.fetchOperation).Forget();
}

template <class TBase>
void MediationFullscreenAd<TBase>::Fetch() {
  TBase::Fetch();
  // Names from TBase need this-> because the base depends on a template parameter. With an empty
  // unit the SDK is not asked, so no load callback follows.
  if (this->AdUnit().empty()) {
    this->DebugLogW(words_.emptyUnit);
    return;
  }
  Sdk().LoadAd(format_, this->AdUnit());
}

template <class TBase>
bool MediationFullscreenAd<TBase>::IsLoaded(const std::string& /*placement*/) const {
  // The placement plays no part, as readiness is asked for a whole ad unit. An empty id answers
  // false without asking the SDK.
  return !this->AdUnit().empty() && Sdk().IsAdReady(format_, this->AdUnit());
}

// Returns without waiting for the ad. The parameters of ShowRoutine are taken by value because the
// coroutine can outlive the caller's arguments.
template <class TBase>
void MediationFullscreenAd<TBase>::Show(const std::string& placement, AdExtras extras) {
  ShowRoutine(placement, std::move(extras)).Forget();
}

template <class TBase>
engine::Task<> MediationFullscreenAd<TBase>::ShowRoutine(std::string placement, AdExtras extras) {
  // Copies both values, and ShowAttempt takes them by value too, so an attempt that moves its
  // extras away leaves them whole for the next.
  std::function<engine::Task<>()> attempt = [this, placement, extras] { return ShowAttempt(placement, extras); };
  auto run = showBackoff_.ExecuteWithBackoff(std::move(attempt), std::string(words_.showOperation), lifetime_.Token());
  std::string failure;
  try {
    co_await run;
  } catch (const engine::OperationCanceledException&) {
    // Cancellation comes with the destructor, so nothing of this object is touched after it.
    co_return;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure.empty()) {
    // OnHidden asks for a preload too, so one normal show with auto-fetch asks twice: after the
    // confirmation and again when the ad closes.
    if (autoFetch_) TriggerPreload();
    co_return;
  }
  // Every attempt failed: no ad will come, so the service's show ends here.
  this->DebugLogW(failure);
  this->CompleteNotShown();
}

template <class TBase>
engine::Task<> MediationFullscreenAd<TBase>::ShowAttempt(std::string placement, AdExtras extras) {
  // The preload starts before the throw, so a later attempt can find the ad. If the first attempt
  // finds none and the load finishes during the backoff, the second goes on to ShowAd.
  if (!IsLoaded(placement)) {
    this->DebugLog(words_.notLoaded);
    TriggerPreload();
    throw engine::Exception(words_.notLoadedError);
  }
  auto tcs = std::make_shared<engine::CompletionSource<>>();
  // Stored before ShowAd, so that a callback raised during that call already finds it. Each
  // attempt has its own source, and the callbacks settle the latest.
  showTcs_ = tcs;
  TBase::Show(placement, std::move(extras));
  if (words_.attempting) this->DebugLog(words_.attempting);
  std::optional<std::string> shownPlacement;
  if (format_ != AdFormat::AppOpen) shownPlacement = placement;
  Sdk().ShowAd(format_, this->AdUnit(), shownPlacement);
  auto timeout = engine::DelaySeconds(ShowConfirmationSeconds, lifetime_.Token());
  auto confirmation = tcs->Task();
  // The index of the winner follows the argument order: 0 is the confirmation, 1 the timeout.
  auto first = engine::WhenAny(std::move(confirmation), std::move(timeout));
  // A display failure that comes first fails the attempt here.
  const int winner = co_await first;
  if (winner == 0) co_return;
  if (!words_.timeoutEvent) throw engine::Exception("Show app open ad timeout, retrying.");
  this->DebugLogE("Ad show confirmation not received. Retrying show.");
  if (this->analytics_) {
    this->analytics_->TrackEvent(words_.timeoutEvent, {{"AdUnit", this->AdUnit()}, {"Placement", placement}});
  }
}

template <class TBase>
void MediationFullscreenAd<TBase>::RegisterEvents() {
  TBase::RegisterEvents();
  auto& callbacks = Sdk().Callbacks(format_);
  unsubscribe_.push_back(
      Subscribe(callbacks.loaded, [this](const std::string& adUnit, const AdInfo&) { OnLoaded(adUnit); }));
  unsubscribe_.push_back(Subscribe(
      callbacks.loadFailed, [this](const std::string& adUnit, const ErrorInfo& error) { OnLoadFailed(adUnit, error); }));
  unsubscribe_.push_back(Subscribe(callbacks.displayed, [this](const std::string&, const AdInfo&) { OnDisplayed(); }));
  unsubscribe_.push_back(
      Subscribe(callbacks.displayFailed, [this](const std::string& adUnit, const ErrorInfo& error, const AdInfo&) {
        OnDisplayFailed(adUnit, error);
      }));
  unsubscribe_.push_back(
      Subscribe(callbacks.clicked, [this](const std::string&, const AdInfo& info) { OnClicked(info); }));
  unsubscribe_.push_back(
      Subscribe(callbacks.hidden, [this](const std::string& adUnit, const AdInfo&) { OnHidden(adUnit); }));
  if (format_ == AdFormat::Rewarded) {
    unsubscribe_.push_back(Subscribe(callbacks.rewardReceived,
                                     [this](const std::string& adUnit, const Reward& reward, const AdInfo&) {
                                       OnReward(adUnit, reward);
                                     }));
  }
}

template <class TBase>
void MediationFullscreenAd<TBase>::UnregisterEvents() {
  TBase::UnregisterEvents();
  // The list is emptied before the removers run, so a nested or second call finds nothing left to
  // remove. The clear is needed because a moved-from vector has unspecified contents.
  auto unsubscribe = std::move(unsubscribe_);
  unsubscribe_.clear();
  for (const auto& remove : unsubscribe) remove();
}

template <class TBase>
void MediationFullscreenAd<TBase>::Dispose() {
  // The handlers call into the preloader, so they come off before it is disposed.
  UnregisterEvents();
  adPreloader_->Dispose();
  TBase::Dispose();
}

template <class TBase>
Analytics::ImpressionData MediationFullscreenAd<TBase>::Record() const {
  Analytics::ImpressionData data;
  data.Placement = this->Placement();
  data.MediationType = MediationLabel;
  return data;
}

template <class TBase>
void MediationFullscreenAd<TBase>::OnLoaded(const std::string& adUnit) {
  this->DebugLog(words_.loaded + adUnit);
  BaseLoaded();
  adPreloader_->OnLoaded();
}

template <class TBase>
void MediationFullscreenAd<TBase>::OnLoadFailed(const std::string& adUnit, const ErrorInfo& error) {
  this->DebugLogE(words_.loadFailed + adUnit + ", Error: " + error.Message);
  // The preloader gets a fallback text when the SDK's message is empty; the base class gets the
  // code as well. Code 3 with "No fill" gives "Load failed with code 3: No fill".
  adPreloader_->OnFailed(error.Message.empty() ? std::string(words_.unknownLoadFailure) : error.Message);
  BaseLoadFailed("Load failed with code " + std::to_string(error.Code) + ": " + error.Message);
}

template <class TBase>
void MediationFullscreenAd<TBase>::OnDisplayed() {
  BaseShown();
  RaiseShown(true);
  ReportDisplay();
  // Settled last, so the base class, the listeners and the analytics have been told before the
  // waiting attempt can go on.
  if (showTcs_) showTcs_->TrySetResult();
}

template <class TBase>
void MediationFullscreenAd<TBase>::OnDisplayFailed(const std::string& adUnit, const ErrorInfo& error) {
  this->DebugLogE(words_.displayFailed + adUnit + ", Error: " + error.Message);
  // The exception comes out of the co_await in ShowAttempt and fails that attempt, so the backoff
  // decides whether to show again.
  if (showTcs_) showTcs_->TrySetException(std::make_exception_ptr(engine::Exception(words_.displayFailedError)));
  this->OnAdExpiredCallback();
}

template <class TBase>
void MediationFullscreenAd<TBase>::OnHidden(const std::string& adUnit) {
  this->DebugLog(words_.dismissed + adUnit);
  BaseClosed();
  RaiseShown(false);
  // Settles the attempt if the ad closes without a displayed callback. After OnDisplayed it does
  // nothing, as the first TrySet wins.
  if (showTcs_) showTcs_->TrySetResult();
  if (autoFetch_) TriggerPreload();
}

// The template's bodies are in this source file, so other files can link only to the types
// instantiated here; a further format needs its own line.
template class MediationFullscreenAd<InterstitialAd>;
template class MediationFullscreenAd<RewardedVideoAd>;
template class MediationFullscreenAd<AppOpenAd>;

// --- interstitial --------------------------------------------------------------------------------

MediationInterstitial::MediationInterstitial(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                                             std::shared_ptr<AdUnitId<InterstitialAd>> adUnit,
                                             std::shared_ptr<AdUnitFlag<InterstitialAd>> autoFetch)
    : MediationInterstitial(std::move(analytics), adUnit ? adUnit->value : "", autoFetch ? autoFetch->value : true) {}

// The constructor above delegates here with defaults: a null id becomes an empty unit, for which
// Fetch logs a warning, and a null flag turns auto-fetch on.
MediationInterstitial::MediationInterstitial(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                                             std::string adUnit, bool autoFetch)
    : MediationFullscreenAd(std::move(analytics), std::move(adUnit), autoFetch, AdFormat::Interstitial,
                            kInterstitialTexts) {}

void MediationInterstitial::OnClicked(const AdInfo& /*info*/) {
  // The base class is told first and analytics errors are caught, so a failing provider neither
  // hides the click nor throws into the SDK's callback.
  OnAdClickedCallback();
  try {
    if (analytics_) analytics_->OnInterstitialClicked(Record());
  } catch (const std::exception& e) {
    TeskLog::LogError("OnInterstitialClickedEvent", e.what());
  }
}

// Runs inside OnDisplayed. An exception escaping from here would skip the line that settles
// showTcs_, and the attempt would wait for its timeout.
void MediationInterstitial::ReportDisplay() {
  try {
    if (analytics_) analytics_->OnInterstitialShown(Record());
  } catch (const std::exception& e) {
    TeskLog::LogError("MediationInterstitial", e.what());
  }
}

// --- rewarded ------------------------------------------------------------------------------------

MediationRewarded::MediationRewarded(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                                     std::shared_ptr<AdUnitId<RewardedVideoAd>> adUnit,
                                     std::shared_ptr<AdUnitFlag<RewardedVideoAd>> autoFetch)
    : MediationRewarded(std::move(analytics), adUnit ? adUnit->value : "", autoFetch ? autoFetch->value : true) {}

MediationRewarded::MediationRewarded(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit,
                                     bool autoFetch)
    : MediationFullscreenAd(std::move(analytics), std::move(adUnit), autoFetch, AdFormat::Rewarded, kRewardedTexts) {}

void MediationRewarded::OnClicked(const AdInfo& /*info*/) {
  try {
    if (analytics_) analytics_->OnRewardedClicked(Record());
  } catch (const std::exception& e) {
    TeskLog::LogError("OnRewardedAdClickedEvent", e.what());
  }
}

void MediationRewarded::ReportDisplay() {
  try {
    if (analytics_) analytics_->OnRewardedShown(Record());
  } catch (const std::exception& e) {
    TeskLog::LogError("RewardedVideoAd", std::string("Failed to send analytics event: ") + e.what());
  }
}

void MediationRewarded::OnReward(const std::string& adUnit, const Reward& reward) {
  DebugLog(engine::Format("RewardedAd received reward: {0} - {1}", adUnit, reward.ToString()));
  OnAdReceivedRewardCallback();
}

// --- app-open ------------------------------------------------------------------------------------

MediationAppOpenAd::MediationAppOpenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                                       std::shared_ptr<AdUnitId<AppOpenAd>> adUnit,
                                       std::shared_ptr<AdUnitFlag<AppOpenAd>> autoFetch)
    : MediationAppOpenAd(std::move(analytics), adUnit ? adUnit->value : "", autoFetch ? autoFetch->value : true) {}

MediationAppOpenAd::MediationAppOpenAd(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                                       std::string adUnit, bool autoFetch)
    : MediationFullscreenAd(std::move(analytics), std::move(adUnit), autoFetch, AdFormat::AppOpen, kAppOpenTexts) {}

void MediationAppOpenAd::OnClicked(const AdInfo& /*info*/) {
  OnAdClickedCallback();
  try {
    if (analytics_) analytics_->OnAppOpenClicked(Record());
  } catch (const std::exception& e) {
    TeskLog::LogError("MediationAppOpenAd", std::string("Failed to send analytics event: ") + e.what());
  }
}

// --- banner --------------------------------------------------------------------------------------

MediationBanner::MediationBanner(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                                 std::shared_ptr<AdUnitId<BannerAd>> adUnit,
                                 std::shared_ptr<AdUnitFlag<BannerAd>> autoShow)
    : MediationBanner(std::move(analytics), adUnit ? adUnit->value : "", autoShow ? autoShow->value : true) {}

MediationBanner::MediationBanner(std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics, std::string adUnit,
                                 bool autoShow)
    : BannerAd(std::move(analytics), std::move(adUnit), autoShow), autoShow_(autoShow) {
  RegisterEvents();
  adPreloader_ = std::make_unique<AdPreloader>(PreloadSetting());
  // Without auto-show no banner is created here; that is left to a later InitializeAd.
  if (autoShow_) TriggerPreload();
}

MediationBanner::~MediationBanner() = default;

void MediationBanner::TriggerPreload() {
  std::function<engine::Task<>()> fetch = [this] {
    InitializeAd();
    return engine::Task<>::CompletedTask();
  };
  adPreloader_->PreloadAsync(std::move(fetch), "FetchBannerAd").Forget();
}

void MediationBanner::InitializeAd() {
  BannerAd::InitializeAd();
  MediationSdk::Current().CreateBanner(AdUnit(), "BottomCenter");
}

void MediationBanner::Show() {
  BannerAd::Show();
  auto& sdk = MediationSdk::Current();
  sdk.ShowBanner(AdUnit());
  // The background turns opaque white only over a loaded ad. If none is loaded yet, OnLoaded
  // paints it when the ad arrives while the banner is showing.
  if (IsLoaded()) sdk.SetBannerBackgroundColor(AdUnit(), 1, 1, 1, 1);
}

void MediationBanner::Hide() {
  auto& sdk = MediationSdk::Current();
  sdk.SetBannerBackgroundColor(AdUnit(), 0, 0, 0, 0);
  if (IsShowing()) sdk.HideBanner(AdUnit());
  BannerAd::Hide();
}

void MediationBanner::Destroy() {
  // Hiding comes first, while the SDK still has the banner; DestroyBanner comes last.
  if (IsShowing()) Hide();
  BannerAd::Destroy();
  MediationSdk::Current().DestroyBanner(AdUnit());
}

void MediationBanner::StopAutoRefresh() {
  BannerAd::StopAutoRefresh();
  MediationSdk::Current().StopBannerAutoRefresh(AdUnit());
}

void MediationBanner::StartAutoRefresh() {
  BannerAd::StartAutoRefresh();
  MediationSdk::Current().StartBannerAutoRefresh(AdUnit());
}

void MediationBanner::RegisterEvents() {
  BannerAd::RegisterEvents();
  auto& callbacks = MediationSdk::Current().Callbacks(AdFormat::Banner);
  // The banner subscribes to no displayed or hidden callback, so its impressions are reported from
  // OnLoaded.
  unsubscribe_.push_back(Subscribe(callbacks.loaded, [this](const std::string&, const AdInfo&) { OnLoaded(); }));
  unsubscribe_.push_back(
      Subscribe(callbacks.loadFailed, [this](const std::string&, const ErrorInfo& error) { OnLoadFailed(error); }));
  unsubscribe_.push_back(Subscribe(callbacks.clicked, [this](const std::string&, const AdInfo&) { OnClicked(); }));
}

void MediationBanner::UnregisterEvents() {
  BannerAd::UnregisterEvents();
  auto unsubscribe = std::move(unsubscribe_);
  unsubscribe_.clear();
  for (const auto& remove : unsubscribe) remove();
}

Analytics::ImpressionData MediationBanner::Record() const {
  Analytics::ImpressionData data;
  data.Placement = Placement();
  data.MediationType = MediationLabel;
  return data;
}

void MediationBanner::OnLoaded() {
  auto& sdk = MediationSdk::Current();
  // The height is scaled by the screen density before it is reported: 50 at a density of 2 gives
  // 100.
  const float height = sdk.GetAdaptiveBannerHeight() * sdk.GetScreenDensity();
  OnAdLoadedCallback(height);
  adPreloader_->OnLoaded();
  // A banner that loads while it is not showing is neither painted nor counted. One that is
  // showing reports OnBannerShow on each loaded callback, so three loads while it is visible give
  // three reports.
  if (!IsShowing()) return;
  sdk.SetBannerBackgroundColor(AdUnit(), 1, 1, 1, 1);
  try {
    if (analytics_) analytics_->OnBannerShow(Record());
  } catch (const std::exception& e) {
    TeskLog::LogError("MediationBanner", e.what());
  }
}

void MediationBanner::OnLoadFailed(const ErrorInfo& error) {
  // Makes the background transparent, so a failed load leaves no white bar behind.
  MediationSdk::Current().SetBannerBackgroundColor(AdUnit(), 0, 0, 0, 0);
  adPreloader_->OnFailed(error.Message.empty() ? std::string("Unknown banner load failure") : error.Message);
  OnAdFailedCallback("Banner load failed with code " + std::to_string(error.Code) + ": " + error.Message);
}

void MediationBanner::OnClicked() {
  OnAdClickedCallback();
  try {
    if (analytics_) analytics_->OnBannerClick(Record());
  } catch (const std::exception& e) {
    TeskLog::LogError("MediationBanner", e.what());
  }
}

}  // namespace Corvane::Framework::Ads::Mediation
