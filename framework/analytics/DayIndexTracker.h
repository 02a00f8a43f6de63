#pragma once
// Counts the days since the first start for the reach-day milestones. Bound now so the
// composition is complete; the milestones arrive with the analytics sinks.
#include <string_view>

namespace Corvane::Framework::Analytics::ReachLevel {

class DayIndexTracker {
 public:
  static constexpr std::string_view ClassName = "DayIndexTracker";
  /// Preference key of the first start's time (whole seconds since 1970 UTC, as text).
  static constexpr std::string_view FirstOpenDateKey = "Corvane.Framework.Config.FirstOpenTime";
};

}  // namespace Corvane::Framework::Analytics::ReachLevel
