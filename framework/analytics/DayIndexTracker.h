#pragma once
// Counts whole UTC days since the first start for the reach-day milestones and records which
// were handed out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "framework/analytics/AnalyticsSettings.h"

namespace Corvane::Framework::Analytics::ReachLevel {

class DayIndexTracker {
 public:
  static constexpr std::string_view ClassName = "DayIndexTracker";
  /// Preference key of the first start's time (whole seconds since 1970 UTC, as text).
  static constexpr std::string_view FirstOpenDateKey = "Corvane.Framework.Config.FirstOpenTime";

  void Construct(std::shared_ptr<const AnalyticsSettings> settings) { settings_ = std::move(settings); }

  /// The milestones due today and not sent before, marked as sent; none without milestones or
  /// a readable first-open time. A clock set before the first open gives a negative day.
  std::optional<std::vector<AnalyticsSettings::ReachDay>> Initialize();
  /// Days since the first open, rounded down; none when the first-open time is unreadable.
  static std::optional<std::int64_t> DayIndex();

 private:
  std::shared_ptr<const AnalyticsSettings> settings_;
};

}  // namespace Corvane::Framework::Analytics::ReachLevel
