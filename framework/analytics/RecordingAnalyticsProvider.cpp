/*
 * Writes facade reports as text lines to the shared call log under logName_, and keeps the named
 * and level events in events_ for reading back. Ad reports and post-install events leave a line
 * only, while pause changes also go into pauseCalls_. Nothing is sent from here, so a derived
 * facade can call these methods first and then do its own sending. Level events pass
 * CheckGameEvent before they are logged or kept.
 */
#include "framework/analytics/RecordingAnalyticsProvider.h"

#include "framework/core/lifecycle/StandInCallLog.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Analytics {
namespace {

// Builds the line of one call: name "TrackEvent", first "boost" and a parameter "source" with the
// text "shop" give "TrackEvent(boost,source=shop)". Parameters keep their order, and nothing is
// escaped, so a comma inside a value looks like a separator.
std::string Call(const std::string& name, const std::string& first, const AnalyticsParameters& parameters = {}) {
  std::string text = name + "(" + first;
  for (const auto& [key, value] : parameters) text += "," + key + "=" + value.ToString();
  return text + ")";
}

// Only these two fields show in the line; the data's revenue, network and extras do not.
std::string AdCall(const std::string& name, const ImpressionData& data) {
  return name + "(" + data.MediationType + "," + data.Placement + ")";
}

// Type, placement name and revenue are joined into the first argument of Call, so they stand
// without keys, and the extras follow as key=value pairs. Absent extras read the same as empty
// ones.
std::string RevenueCall(const std::string& name, double revenue, const std::string& type,
                        const std::string& placementName, const std::optional<AnalyticsParameters>& extras) {
  return Call(name, type + "," + placementName + "," + AnalyticsValue(revenue).ToString(),
              extras.value_or(AnalyticsParameters{}));
}

}  // namespace

void RecordingAnalyticsProvider::Record(const std::string& call) const { StandInCallLog::Record(logName_, call); }

// Events and pause calls survive this and can still be read; only Clear drops them.
void RecordingAnalyticsProvider::Dispose() {
  Record("Dispose()");
  isReady_ = false;
}

void RecordingAnalyticsProvider::TrackLogProgress(const std::string& progress, std::int32_t status) {
  Record("TrackLogProgress(" + progress + "," + std::to_string(status) + ")");
  // The status is kept as an integer, and the null marks an event that belongs to no level.
  events_.push_back({"log_progress", {{"progress_name", progress}, {"progress_status", status}}, nullptr});
}

void RecordingAnalyticsProvider::TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  Record(Call("TrackEvent", eventName, parameters));
  // Keeps the parameters as the caller gave them, before a derived facade turns them into text or
  // drops empty ones. Names are not checked here.
  events_.push_back({eventName, parameters, nullptr});
}

void RecordingAnalyticsProvider::TrackEvent(const std::string& eventName) {
  Record(Call("TrackEvent", eventName));
  events_.push_back({eventName, {}, nullptr});
}

// Leaves a line in the call log but no entry in events_, so EventsNamed will not find it.
void RecordingAnalyticsProvider::LogPostInstallEvent(const std::string& eventName) {
  Record(Call("LogPostInstallEvent", eventName));
}

void RecordingAnalyticsProvider::OnBannerRefresh() { Record("OnBannerRefresh()"); }
void RecordingAnalyticsProvider::OnRewardedComplete(const std::string& placement) {
  Record(Call("OnRewardedComplete", placement));
}
// The two overloads write the same call name and differ in their arguments: this one starts with
// the placement, the other has the mediation type before it.
void RecordingAnalyticsProvider::OnRewardedShown(const std::string& placement,
                                                 const std::optional<AnalyticsParameters>& extras) {
  Record(Call("OnRewardedShown", placement, extras.value_or(AnalyticsParameters{})));
}
void RecordingAnalyticsProvider::OnRewardedShown(const ImpressionData& data) { Record(AdCall("OnRewardedShown", data)); }
void RecordingAnalyticsProvider::OnRewardedClicked(const ImpressionData& data) {
  Record(AdCall("OnRewardedClicked", data));
}
void RecordingAnalyticsProvider::OnInterstitialShown(const std::string& placement) {
  Record(Call("OnInterstitialShown", placement));
}
void RecordingAnalyticsProvider::OnInterstitialShown(const ImpressionData& data) {
  Record(AdCall("OnInterstitialShown", data));
}
void RecordingAnalyticsProvider::OnInterstitialClicked(const ImpressionData& data) {
  Record(AdCall("OnInterstitialClicked", data));
}
void RecordingAnalyticsProvider::OnAppOpenShown(const ImpressionData& data) { Record(AdCall("OnAppOpenShown", data)); }
void RecordingAnalyticsProvider::OnAppOpenClicked(const ImpressionData& data) {
  Record(AdCall("OnAppOpenClicked", data));
}
void RecordingAnalyticsProvider::OnPortfolioShown(const std::string& placement) {
  Record(Call("OnPortfolioShown", placement));
}
// The unnamed arguments are the network, the ad unit id and the SDK's placement; they are left out
// of the line.
void RecordingAnalyticsProvider::OnMediationImpressionTracked(double revenue, const std::string&, const std::string&,
                                                              const std::string& adType, const std::string&,
                                                              const std::string& placementName,
                                                              const std::optional<AnalyticsParameters>& extras) {
  Record(RevenueCall("OnMediationImpressionTracked", revenue, adType, placementName, extras));
}
void RecordingAnalyticsProvider::OnPylonImpressionTracked(double revenue, const std::string&, const std::string& adUnit,
                                                          const std::string&, const std::string& placementName,
                                                          const std::optional<AnalyticsParameters>& extras) {
  // The ad unit takes the slot that the mediation report fills with the ad type.
  Record(RevenueCall("OnPylonImpressionTracked", revenue, adUnit, placementName, extras));
}
void RecordingAnalyticsProvider::OnBannerShow(const ImpressionData& data) { Record(AdCall("OnBannerShow", data)); }
void RecordingAnalyticsProvider::OnBannerClick(const ImpressionData& data) { Record(AdCall("OnBannerClick", data)); }
void RecordingAnalyticsProvider::OnSecondMediationImpressionTracked(double revenue, const std::string&,
                                                                    const std::string& adUnit, const std::string&,
                                                                    const std::string& placementName,
                                                                    const std::optional<AnalyticsParameters>& extras) {
  Record(RevenueCall("OnSecondMediationImpressionTracked", revenue, adUnit, placementName, extras));
}

void RecordingAnalyticsProvider::OnApplicationPaused(bool paused) {
  Record(std::string("OnApplicationPaused(") + (paused ? "true" : "false") + ")");
  // Repeats are kept: true, true, false gives three entries.
  pauseCalls_.push_back(paused);
}

// Null is tested first because the second test reads through the pointer. A rejected event leaves
// an error line, but neither a call line nor an entry in events_.
bool RecordingAnalyticsProvider::CheckGameEvent(const std::shared_ptr<GameEvent>& gameEvent) const {
  if (!gameEvent) {
    TeskLog::LogError(Tag, "gameEvent can not be null!");
    return false;
  }
  if (gameEvent->LevelId.empty()) {
    TeskLog::LogError(Tag, "gameEvent can not be null or empty!");
    return false;
  }
  return true;
}

void RecordingAnalyticsProvider::OnGameStarted(const std::shared_ptr<GameEvent>& gameEvent) {
  if (!CheckGameEvent(gameEvent)) return;
  Record(Call("OnGameStarted", gameEvent->LevelId));
  // The entry shares the caller's object and holds no copy, so later changes to the level event
  // show up in it.
  events_.push_back({"custom_level_start", {}, gameEvent});
}

void RecordingAnalyticsProvider::OnGamePlayed(const std::shared_ptr<GameEvent>& gameEvent) {
  if (!CheckGameEvent(gameEvent)) return;
  Record(Call("OnGamePlayed", gameEvent->LevelId));
  // A facade that fills in the duration after this call changes the recorded entry too, since both
  // point to the same event.
  events_.push_back({"custom_level_end", {}, gameEvent});
}

// The match is exact and case-sensitive. The result holds copies that outlive Clear, though their
// level events are still shared with the caller; no match gives an empty list.
std::vector<RecordedAnalyticsEvent> RecordingAnalyticsProvider::EventsNamed(std::string_view name) const {
  std::vector<RecordedAnalyticsEvent> named;
  for (const auto& event : events_) {
    if (event.Name == name) named.push_back(event);
  }
  return named;
}

// A name reported twice appears twice.
std::vector<std::string> RecordingAnalyticsProvider::EventNames() const {
  std::vector<std::string> names;
  names.reserve(events_.size());
  for (const auto& event : events_) names.push_back(event.Name);
  return names;
}

// Forgets the events and pause calls only; the ready flag and the lines already in the call log
// stay.
void RecordingAnalyticsProvider::Clear() {
  events_.clear();
  pauseCalls_.clear();
}

}  // namespace Corvane::Framework::Analytics
