/*
 * Fans the game's and the ads' reports out to the progression, event and crash wrappers and, when
 * there is one, to the backend provider. A public report is first handed to the recorder base
 * class; named events then go through Send, which turns values into text, refreshes the internet
 * status and calls the sinks in turn. Ad displays and clicks take the shorter path through
 * TrackAdEvent. Level starts and ends share timers_, a list of running timers that the engine's
 * update advances and OnGamePlayed searches. LoadInitAsync sets up the wrappers before it sends
 * its first event.
 */
#include "framework/analytics/TeskAnalytics.h"

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/storage/Preferences.h"
#include "framework/core/lifecycle/StandInCallLog.h"
#include "framework/core/log/TeskLog.h"
#include "framework/core/save/TeskFrameworkData.h"

namespace Corvane::Framework::Analytics {
namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold for non-ASCII bytes. Letters are lowered byte by byte.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string ReachabilityName(engine::NetworkReachability reachability) {
  switch (reachability) {
    case engine::NetworkReachability::NotReachable: return "NotReachable";
    case engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  // Reached only for a value outside the named cases; the status is then empty text.
  return {};
}

// Rounds towards minus infinity, where plain division rounds towards zero. For -1 and 1,000,000
// the quotient is 0, the remainder is not zero and the signs differ, so the result is -1;
// 1,500,000 gives 1. The divisor must not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

// Settings, tracker and timers get default objects, so they are not null even if nothing is
// injected. The update handler holds the timers weakly and never touches the facade, so it does
// nothing once the facade is gone.
TeskAnalytics::TeskAnalytics()
    : RecordingAnalyticsProvider(ClassName),
      settings_(std::make_shared<AnalyticsSettings>()),
      tracker_(std::make_shared<ReachLevel::DayIndexTracker>()),
      timers_(std::make_shared<Timers>()) {
  engine::Engine::Current().AddStageHandler(engine::FrameStage::Update,
                                            [weak = std::weak_ptr<Timers>(timers_)] {
                                              if (auto timers = weak.lock()) timers->Tick();
                                            });
}

TeskAnalytics::~TeskAnalytics() {
  // The handler added in Inject captures this, so it has to be removed before the object goes
  // away.
  if (configSet_) configSet_->Raised -= configSetSubscription_;
}

// Each binding is optional, and what is not bound keeps its present value.
void TeskAnalytics::Inject(engine::di::Container& container) {
  if (container.HasBinding<AnalyticsSettings>()) settings_ = container.Resolve<AnalyticsSettings>();
  // The check on configSet_ keeps a second Inject from subscribing twice, which would leave the
  // first subscription without its handle.
  if (container.HasBinding<ConfigurationSetEvent>() && !configSet_) {
    configSet_ = container.Resolve<ConfigurationSetEvent>();
    configSetSubscription_ = configSet_->Raised += [this](std::int32_t hashcode) { HandleConfigSet(hashcode); };
  }
  if (container.HasBinding<TeskPylon::IPylonAnalyticsProvider>()) {
    backend_ = container.Resolve<TeskPylon::IPylonAnalyticsProvider>();
  }
  if (container.HasBinding<ReachLevel::DayIndexTracker>()) tracker_ = container.Resolve<ReachLevel::DayIndexTracker>();
  // Comes last so that the tracker gets the settings just resolved, whichever tracker is in use.
  tracker_->Construct(settings_);
}

// Replaces all three parts at once. The tracker must not be null, as it is used right here, nor
// the settings, which LoadInitAsync reads without a check. A null backend is fine: its uses are
// guarded.
void TeskAnalytics::Use(std::shared_ptr<const AnalyticsSettings> settings,
                        std::shared_ptr<TeskPylon::IPylonAnalyticsProvider> backend,
                        std::shared_ptr<ReachLevel::DayIndexTracker> tracker) {
  settings_ = std::move(settings);
  backend_ = std::move(backend);
  tracker_ = std::move(tracker);
  tracker_->Construct(settings_);
}

// Gives "0" as long as no first open time has been stored.
std::string TeskAnalytics::FirstOpenTime() const { return engine::Preferences::GetString(FirstOpenTimeSaveKey, "0"); }

engine::Task<> TeskAnalytics::LoadInitAsync() {
  Record("LoadInitAsync()");
  if (TeskFrameworkData::IsNewUser()) {
    // The clock is in microseconds and the saved text in whole seconds: 1,700,000,000,900,000
    // becomes "1700000000". This has to happen before FirstOpenTime is read for the user property
    // below.
    const std::int64_t seconds = FloorDiv(engine::Engine::Current().UtcNowUs(), 1'000'000);
    engine::Preferences::SetString(FirstOpenTimeSaveKey, std::to_string(seconds));
  }
  CrashReportWrapper::InitKeys(true);
  CrashReportWrapper::SetCustomKey("TeskFrameworkAppVersion", engine::Application::version());
  ProgressionAnalyticsWrapper::PrepareProgressionAnalytics(settings_->ProgressionGameKey,
                                                           settings_->ProgressionSecretKey,
                                                           engine::Application::version());
  ProgressionAnalyticsWrapper::Init(true, true);
  // The tracker may return no list at all. A day with index 3 sends "reach_day_3". These go
  // through Send and not TrackEvent, so they reach the sinks but do not show up in Events().
  if (auto due = tracker_->Initialize()) {
    for (const auto& day : *due) Send("reach_day_" + std::to_string(day.DayIndex));
  }
  // From here on the update handler advances the level timers.
  timers_->canCount = true;
  SetUserProperty("is_new_user", TeskFrameworkData::IsNewUser() ? 1 : 0);
  SetUserProperty("dev_mode", false);
  SetUserProperty("custom_first_open_time", FirstOpenTime());
  SetUserProperty("idfa", "null");
  // The engine offers no device identifier.
  SetUserProperty("idfv", "null");
  // Does nothing if a day event above has already reported the same status.
  CheckInternetStatus();
  isReady_ = true;
  return engine::Task<>::CompletedTask();
}

void TeskAnalytics::Dispose() {
  // The recorder's ready flag is private to it, so both flags are cleared, each by its own class.
  RecordingAnalyticsProvider::Dispose();
  isReady_ = false;
}

// Runs ahead of each event passed to Send, and reports only a change: Wi-Fi on three events in a
// row sets the property once. It calls SetUserProperty, which does not go through Send, so the two
// cannot call each other in a loop.
void TeskAnalytics::CheckInternetStatus() {
  std::string status = ReachabilityName(engine::Application::internetReachability());
  if (lastInternetStatus_ == status) return;
  SetUserProperty("internet_status", status);
  lastInternetStatus_ = std::move(status);
}

void TeskAnalytics::SetUserProperty(const std::string& property, const AnalyticsValue& value) {
  // The sinks all receive the same JSON text, not the typed value: 1 becomes "1" and false becomes
  // "false". An absent value is replaced by the string "null" first.
  const std::string text = ToJsonText(value.IsAbsent() ? AnalyticsValue("null") : value);
  EventAnalyticsWrapper::SetUserProperty(property, text);
  CrashReportWrapper::SetCustomKey(property, text);
  if (backend_) backend_->SetUserProperty(property, text);
  TeskLog::Log(Tag, fmt::format("Setting User Property : {0}  *****  {1}", property, text));
}

void TeskAnalytics::HandleConfigSet(std::int32_t configsHashcode) { SetUserProperty("app_config_hash", configsHashcode); }

// The common way out for events with parameters. An empty event name is logged as an error and the
// event still goes on, whereas a bad parameter is left out and the rest are sent.
void TeskAnalytics::Send(const std::string& eventName, AnalyticsParameters parameters) {
  if (eventName.empty()) TeskLog::LogError(Tag, "Event name can not be null or empty!");
  AnalyticsParameters converted;
  for (const auto& [name, value] : parameters) {
    // Both the name and the value's text must be non-empty. Given "count" 2 and "note" with empty
    // text, only "count" is sent, as the text "2", and one error is logged.
    if (!name.empty() && !value.ToString().empty()) {
      converted.Set(name, ToJsonText(value));
    } else {
      TeskLog::LogError(Tag, "Event parameters can not be null or empty!");
    }
  }
  // Before the sinks are called, so that a ready backend attaches the current status to this very
  // event as a user property.
  CheckInternetStatus();
  ProgressionAnalyticsWrapper::TrackDesignEvent(eventName, std::nullopt, converted);
  EventAnalyticsWrapper::LogAppEvent(eventName, converted);
  if (backend_) backend_->TrackEvent(eventName, converted);
  std::string line = "Tracking Regular Event : " + eventName;
  for (const auto& [name, value] : converted) line += fmt::format("  ***** {0} : {1}", name, value.ToString());
  TeskLog::Log(Tag, line);
}

void TeskAnalytics::Send(const std::string& eventName) {
  if (eventName.empty()) TeskLog::LogError(Tag, "Event name can not be null or empty!");
  CheckInternetStatus();
  // An event without parameters passes none at all here, rather than an empty set.
  ProgressionAnalyticsWrapper::TrackDesignEvent(eventName, std::nullopt, std::nullopt);
  EventAnalyticsWrapper::LogAppEvent(eventName);
  if (backend_) backend_->TrackEvent(eventName);
  TeskLog::Log(Tag, "Tracking Regular Event : " + eventName);
}

void TeskAnalytics::TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  // The recorder keeps the typed parameters, while Send converts its own copy to text.
  RecordingAnalyticsProvider::TrackEvent(eventName, parameters);
  Send(eventName, parameters);
}

void TeskAnalytics::TrackEvent(const std::string& eventName) {
  RecordingAnalyticsProvider::TrackEvent(eventName);
  Send(eventName);
}

// "progress_status" stays an integer everywhere, and there is no internet-status check.
void TeskAnalytics::TrackLogProgress(const std::string& progress, std::int32_t status) {
  RecordingAnalyticsProvider::TrackLogProgress(progress, status);
  const AnalyticsParameters parameters{{"progress_name", progress}, {"progress_status", status}};
  // The status goes along twice: as the event's float value and as an integer parameter. Above
  // 16,777,216 a float no longer holds every integer, so 16,777,217 would be rounded there but
  // stays exact in the parameter.
  ProgressionAnalyticsWrapper::TrackDesignEvent("log_progress", static_cast<float>(status), parameters);
  EventAnalyticsWrapper::LogAppEvent("log_progress", parameters);
  if (backend_) backend_->TrackEvent("log_progress", parameters);
}

// Reports one level event in two forms: as a named event for all sinks, then as a typed
// progression event for the progression sink alone. The named one carries lowercased texts, so
// "World_1" is sent as "world_1", while the typed one gets the event unchanged.
void TeskAnalytics::TrackProgression(const std::string& eventName, const ProgressionEvent& progressionEvent) {
  TeskLog::Log(Tag, "# Progression # " + progressionEvent.ToString());
  AnalyticsParameters parameters{{"progression01", Lower(progressionEvent.Progression01)},
                                 {"progression02", Lower(progressionEvent.Progression02)},
                                 {"progression_value", Lower(progressionEvent.ProgressionValue())}};
  for (const auto& [name, value] : progressionEvent.NonNumericEventParams()) parameters.Set(name, value);
  Send(eventName, std::move(parameters));
  ProgressionAnalyticsWrapper::TrackProgressEvent(progressionEvent, progressionEvent.Progression02, std::nullopt,
                                                  std::nullopt);
}

void TeskAnalytics::LogPostInstallEvent(const std::string& eventName) {
  RecordingAnalyticsProvider::LogPostInstallEvent(eventName);
  if (backend_) backend_->LogPostInstallEvent(eventName);
}

// Has to run after the event's own parameters are set, since what is already there wins. With
// "revenue" 2 in the event and extras "revenue" 9 and "level" 4, the result is "revenue" 2 and
// "level" 4, plus one warning.
void TeskAnalytics::AddExtras(AnalyticsParameters& parameters, const std::optional<AnalyticsParameters>& extras) const {
  if (!extras) return;
  for (const auto& [name, value] : *extras) {
    if (parameters.Has(name)) {
      TeskLog::LogWarning(Tag, "Ad extra " + name + " repeats a parameter of the event and is dropped");
    } else {
      parameters.Set(name, value);
    }
  }
}

void TeskAnalytics::TrackAdEvent(Common::AdAction adAction, Common::AdType adType, const std::string& mediationType,
                                 const std::string& placement, const std::optional<AnalyticsParameters>& customFields) {
  // Does not go through Send, so these ad events reach neither the event wrapper nor the backend,
  // and trigger no internet-status check.
  ProgressionAnalyticsWrapper::TrackAdEvent(adAction, adType, mediationType, placement, customFields);
}

// This overload sends a named event to all sinks, while the one taking ImpressionData reaches the
// progression sink only. Neither calls the other, so one call never produces both reports.
void TeskAnalytics::OnRewardedShown(const std::string& placement, const std::optional<AnalyticsParameters>& extras) {
  RecordingAnalyticsProvider::OnRewardedShown(placement, extras);
  AnalyticsParameters parameters{{"placement", placement}};
  AddExtras(parameters, extras);
  Send("rewarded_trigger", std::move(parameters));
}

void TeskAnalytics::OnRewardedShown(const ImpressionData& data) {
  RecordingAnalyticsProvider::OnRewardedShown(data);
  TrackAdEvent(Common::AdAction::Show, Common::AdType::RewardedVideo, data.MediationType, data.Placement);
}

void TeskAnalytics::OnRewardedClicked(const ImpressionData& data) {
  RecordingAnalyticsProvider::OnRewardedClicked(data);
  TrackAdEvent(Common::AdAction::Clicked, Common::AdType::RewardedVideo, data.MediationType, data.Placement);
}

void TeskAnalytics::OnInterstitialShown(const ImpressionData& data) {
  RecordingAnalyticsProvider::OnInterstitialShown(data);
  TrackAdEvent(Common::AdAction::Show, Common::AdType::Interstitial, data.MediationType, data.Placement);
}

void TeskAnalytics::OnInterstitialClicked(const ImpressionData& data) {
  RecordingAnalyticsProvider::OnInterstitialClicked(data);
  TrackAdEvent(Common::AdAction::Clicked, Common::AdType::Interstitial, data.MediationType, data.Placement);
}

void TeskAnalytics::OnAppOpenShown(const ImpressionData& data) {
  RecordingAnalyticsProvider::OnAppOpenShown(data);
  TrackAdEvent(Common::AdAction::Show, Common::AdType::AppOpen, data.MediationType, data.Placement);
}

void TeskAnalytics::OnAppOpenClicked(const ImpressionData& data) {
  RecordingAnalyticsProvider::OnAppOpenClicked(data);
  TrackAdEvent(Common::AdAction::Clicked, Common::AdType::AppOpen, data.MediationType, data.Placement);
}

void TeskAnalytics::OnBannerShow(const ImpressionData& data) {
  RecordingAnalyticsProvider::OnBannerShow(data);
  TrackAdEvent(Common::AdAction::Show, Common::AdType::Banner, data.MediationType, data.Placement);
}

void TeskAnalytics::OnBannerClick(const ImpressionData& data) {
  RecordingAnalyticsProvider::OnBannerClick(data);
  TrackAdEvent(Common::AdAction::Clicked, Common::AdType::Banner, data.MediationType, data.Placement);
}

void TeskAnalytics::OnPortfolioShown(const std::string& placement) {
  RecordingAnalyticsProvider::OnPortfolioShown(placement);
  Send("portfolio_trigger", {{"placement", placement}});
}

// Shared end of the three revenue reports. The event is sent before the listeners are told, so
// whatever they send in response comes after it.
void TeskAnalytics::TrackRevenue(double revenue, const std::string& networkName, const std::string& adType,
                                 const std::string& placementName, const std::optional<AnalyticsParameters>& extras) {
  AnalyticsParameters parameters{
      {"ad_type", adType}, {"revenue", revenue}, {"networkName", networkName}, {"placement", placementName}};
  AddExtras(parameters, extras);
  Send("custom_ad_impression", std::move(parameters));
  ImpressionData data;
  data.NetworkName = networkName;
  data.Placement = placementName;
  // Listeners get the extras as the ad unit gave them, including names that AddExtras kept out of
  // the event. The mediation type is not filled in.
  data.Extras = extras;
  data.Revenue = revenue;
  data.ADType = adType;
  RaiseImpressionTracked(data);
}

void TeskAnalytics::OnMediationImpressionTracked(double revenue, const std::string& networkName,
                                                 const std::string& adUnitId, const std::string& adType,
                                                 const std::string& placement, const std::string& placementName,
                                                 const std::optional<AnalyticsParameters>& extras) {
  RecordingAnalyticsProvider::OnMediationImpressionTracked(revenue, networkName, adUnitId, adType, placement,
                                                           placementName, extras);
  // The ad unit id and the SDK's placement stop at the recorder; only the placement name goes
  // further.
  TrackRevenue(revenue, networkName, adType, placementName, extras);
}

void TeskAnalytics::OnPylonImpressionTracked(double revenue, const std::string& networkName, const std::string& adUnit,
                                             const std::string& placement, const std::string& placementName,
                                             const std::optional<AnalyticsParameters>& extras) {
  RecordingAnalyticsProvider::OnPylonImpressionTracked(revenue, networkName, adUnit, placement, placementName, extras);
  // The ad unit is passed as the ad type, so a unit "banner_top" is sent as "ad_type" "banner_top"
  // and also reaches listeners in ADType.
  TrackRevenue(revenue, networkName, adUnit, placementName, extras);
}

void TeskAnalytics::OnSecondMediationImpressionTracked(double revenue, const std::string& networkName,
                                                       const std::string& adUnit, const std::string& placement,
                                                       const std::string& placementName,
                                                       const std::optional<AnalyticsParameters>& extras) {
  RecordingAnalyticsProvider::OnSecondMediationImpressionTracked(revenue, networkName, adUnit, placement,
                                                                 placementName, extras);
  TrackRevenue(revenue, networkName, adUnit, placementName, extras);
}

void TeskAnalytics::OnApplicationPaused(bool paused) {
  RecordingAnalyticsProvider::OnApplicationPaused(paused);
  // Pausing only stops the counting: running timers keep their time and go on from there after the
  // resume.
  timers_->canCount = !paused;
}

// Silent on purpose of order: the recorder has already logged the error by the time this is asked,
// so a bad event gives one error line.
bool TeskAnalytics::CheckGameEvent(const std::shared_ptr<GameEvent>& gameEvent) const {
  return gameEvent && !gameEvent->LevelId.empty();
}

void TeskAnalytics::OnGameStarted(const std::shared_ptr<GameEvent>& gameEvent) {
  RecordingAnalyticsProvider::OnGameStarted(gameEvent);
  if (!CheckGameEvent(gameEvent)) return;
  // The crash keys are set before any event is sent, so a crash during the sending is already tied
  // to this level.
  SetLevelId(gameEvent->LevelIndex, gameEvent->LevelId);
  for (const auto levelIndex : settings_->ReachLevelIndices) {
    // With reach indices 5 and 10, starting level 10 sends "reach_level_10" and starting level 7
    // sends nothing. It comes ahead of the start event.
    if (levelIndex == gameEvent->LevelIndex) Send("reach_level_" + std::to_string(levelIndex));
  }
  // Each start adds its own timer, even for a level that is already running.
  timers_->durations.emplace_back(gameEvent->LevelIndex, gameEvent->LevelId);
  TrackProgression("custom_level_start", *gameEvent);
}

void TeskAnalytics::OnGamePlayed(const std::shared_ptr<GameEvent>& gameEvent) {
  RecordingAnalyticsProvider::OnGamePlayed(gameEvent);
  if (!CheckGameEvent(gameEvent)) return;
  std::optional<float> measured;
  auto& durations = timers_->durations;
  // Searched from the back so that the latest start of a level is matched when it was started more
  // than once.
  for (auto it = durations.rbegin(); it != durations.rend(); ++it) {
    if (it->IsEqual(gameEvent->LevelIndex, gameEvent->LevelId)) {
      // The time must be read before the erase, which destroys the timer.
      measured = it->Duration();
      // erase needs a forward iterator, and base() of a reverse iterator points one element
      // further on. For timers A, B, C with B matched, it.base() is C and next(it).base() is B.
      // The erase invalidates the iterators, so the loop must end here.
      durations.erase(std::next(it).base());
      break;
    }
  }
  // A positive duration from the caller is kept. Zero, negative and NaN all fail the comparison
  // and are replaced by the measured time, or by 0 if no timer matched: 0 with 42.5 measured
  // becomes 42.5, while 30 stays 30. The caller's own event is changed, and it must be before
  // TrackProgression reads it.
  if (!(gameEvent->duration > 0.0f)) gameEvent->duration = measured.value_or(0.0f);
  TrackProgression("custom_level_end", *gameEvent);
}

void TeskAnalytics::Timers::Tick() {
  // Leaves the timers as they are while paused; otherwise all running levels advance together.
  if (!canCount) return;
  for (auto it = durations.rbegin(); it != durations.rend(); ++it) it->Tick();
}

void TeskAnalytics::SetLevelId(std::int32_t levelIndex, const std::string& levelId) {
  CrashReportWrapper::SetLevelIdKey(levelId);
  CrashReportWrapper::SetLevelKey(std::to_string(levelIndex));
}

void TeskAnalytics::SetCurrentScene(const std::string& scene) {
  EventAnalyticsWrapper::SetSceneView(scene);
  // Goes to the backend directly and not through Send, so the progression sink and the recorder do
  // not see "screen_changed", and the scene name stays plain text.
  if (backend_) backend_->TrackEvent("screen_changed", {{"screen_name", scene}});
}

void TeskAnalytics::TrackCrash(const std::string& exception) { CrashReportWrapper::LogException(exception); }

// Passes the choice on to the two wrappers; it is not kept here, so it is not repeated by a later
// load.
void TeskAnalytics::SetConsent(bool consent) {
  ProgressionAnalyticsWrapper::SetConsent(consent);
  EventAnalyticsWrapper::SetConsent(consent);
}

}  // namespace Corvane::Framework::Analytics
