#include "framework/analytics/RecordingAnalyticsProvider.h"

#include "framework/core/lifecycle/StandInCallLog.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Analytics {
namespace {

std::string Call(const std::string& name, const std::string& first, const AnalyticsParameters& parameters = {}) {
  std::string text = name + "(" + first;
  for (const auto& [key, value] : parameters) text += "," + key + "=" + value.ToString();
  return text + ")";
}

}  // namespace

void RecordingAnalyticsProvider::Record(const std::string& call) const { StandInCallLog::Record(logName_, call); }

void RecordingAnalyticsProvider::Dispose() {
  Record("Dispose()");
  isReady_ = false;
}

void RecordingAnalyticsProvider::TrackLogProgress(const std::string& progress, std::int32_t status) {
  Record("TrackLogProgress(" + progress + "," + std::to_string(status) + ")");
  events_.push_back({"log_progress", {{"progress_name", progress}, {"progress_status", status}}, nullptr});
}

void RecordingAnalyticsProvider::TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  Record(Call("TrackEvent", eventName, parameters));
  events_.push_back({eventName, parameters, nullptr});
}

void RecordingAnalyticsProvider::TrackEvent(const std::string& eventName) {
  Record(Call("TrackEvent", eventName));
  events_.push_back({eventName, {}, nullptr});
}

void RecordingAnalyticsProvider::OnApplicationPaused(bool paused) {
  Record(std::string("OnApplicationPaused(") + (paused ? "true" : "false") + ")");
  pauseCalls_.push_back(paused);
}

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
  events_.push_back({"custom_level_start", {}, gameEvent});
}

void RecordingAnalyticsProvider::OnGamePlayed(const std::shared_ptr<GameEvent>& gameEvent) {
  if (!CheckGameEvent(gameEvent)) return;
  Record(Call("OnGamePlayed", gameEvent->LevelId));
  events_.push_back({"custom_level_end", {}, gameEvent});
}

std::vector<RecordedAnalyticsEvent> RecordingAnalyticsProvider::EventsNamed(std::string_view name) const {
  std::vector<RecordedAnalyticsEvent> named;
  for (const auto& event : events_) {
    if (event.Name == name) named.push_back(event);
  }
  return named;
}

std::vector<std::string> RecordingAnalyticsProvider::EventNames() const {
  std::vector<std::string> names;
  names.reserve(events_.size());
  for (const auto& event : events_) names.push_back(event.Name);
  return names;
}

void RecordingAnalyticsProvider::Clear() {
  events_.clear();
  pauseCalls_.clear();
}

}  // namespace Corvane::Framework::Analytics
