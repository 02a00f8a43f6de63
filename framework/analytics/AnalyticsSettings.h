#pragma once
// What the analytics services read from the framework settings, bound by the framework's
// composition root (the settings themselves live in a module that builds on this one).
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Framework::Analytics {

struct AnalyticsSettings {
  /// Level numbers whose start sends "reach_level_" + the number, one per entry.
  std::vector<std::int32_t> ReachLevelIndices;
  struct ReachDay {
    std::int32_t DayIndex = 0;
    /// The running platform's id; part of the key that records the send.
    std::string EventId;
  };
  /// Absent in the settings means no reach-day milestones at all.
  bool HasReachDays = false;
  std::vector<ReachDay> ReachDays;
  /// User properties every backend event carries, empty until set.
  std::vector<std::string> DefaultUserProperties;
  std::string ProgressionGameKey;
  std::string ProgressionSecretKey;
};

}  // namespace Corvane::Framework::Analytics
