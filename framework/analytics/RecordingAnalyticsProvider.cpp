#include "framework/analytics/RecordingAnalyticsProvider.h"

#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Analytics {

void RecordingAnalyticsProvider::TrackLogProgress(const std::string& progress, std::int32_t status) {
  events_.push_back({"log_progress", {{"progress_name", progress}, {"progress_status", status}}, nullptr});
}

void RecordingAnalyticsProvider::TrackEvent(const std::string& eventName, const AnalyticsParameters& parameters) {
  events_.push_back({eventName, parameters, nullptr});
}

void RecordingAnalyticsProvider::TrackEvent(const std::string& eventName) {
  events_.push_back({eventName, {}, nullptr});
}

void RecordingAnalyticsProvider::OnApplicationPaused(bool paused) { pauseCalls_.push_back(paused); }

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
  events_.push_back({"custom_level_start", {}, gameEvent});
}

void RecordingAnalyticsProvider::OnGamePlayed(const std::shared_ptr<GameEvent>& gameEvent) {
  if (!CheckGameEvent(gameEvent)) return;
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
