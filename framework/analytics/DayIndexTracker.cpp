/*
 * Turns the stored first-open time into a day number and picks the reach-day milestones that match
 * it. Construct must supply the settings before Initialize, which marks what it returns in the
 * preferences, so a second call on the same day yields an empty list.
 */
#include "framework/analytics/DayIndexTracker.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"

namespace Corvane::Framework::Analytics::ReachLevel {
namespace {

constexpr std::int64_t kMicrosPerDay = 86'400'000'000;

// C++ division cuts toward zero; this rounds down, so one microsecond before the first open is day
// -1, not 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::string SentKey(const AnalyticsSettings::ReachDay& day) { return fmt::format("{0}-{1}", day.DayIndex, day.EventId); }

}  // namespace

std::optional<std::int64_t> DayIndexTracker::DayIndex() {
  const std::string text = engine::Preferences::GetString(FirstOpenDateKey, "");
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::nullopt;
  const auto last = text.find_last_not_of(" \t\r\n");
  std::int64_t seconds = 0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto [ptr, error] = std::from_chars(begin, end, seconds);
  // Rejects text with trailing characters, such as "12abc".
  if (error != std::errc() || ptr != end) return std::nullopt;
  // Keeps the multiplication by 1'000'000 below from overflowing.
  if (seconds > INT64_MAX / 1'000'000 || seconds < INT64_MIN / 1'000'000) return std::nullopt;
  return FloorDiv(engine::Engine::Current().UtcNowUs() - seconds * 1'000'000, kMicrosPerDay);
}

std::optional<std::vector<AnalyticsSettings::ReachDay>> DayIndexTracker::Initialize() {
  if (!settings_ || !settings_->HasReachDays) return std::nullopt;
  const auto day = DayIndex();
  if (!day) return std::nullopt;
  std::vector<AnalyticsSettings::ReachDay> due;
  for (const auto& entry : settings_->ReachDays) {
    if (entry.DayIndex == *day && !engine::Preferences::HasKey(SentKey(entry))) due.push_back(entry);
  }
  // Marked after the selection, so equal entries in the settings are all returned.
  for (const auto& entry : due) engine::Preferences::SetInt(SentKey(entry), 1);
  return due;
}

}  // namespace Corvane::Framework::Analytics::ReachLevel
