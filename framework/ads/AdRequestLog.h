#pragma once
// Every ad request the ad service receives, its decision and its end, kept per engine and stamped
// with the frame, for the run's printout and for tests that follow the ad paths.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace Corvane::Framework::Ads {

class AdRequestLog : public engine::Facility {
 public:
  enum class Stage { Requested, Shown, Skipped, Refused, Ended };
  struct Entry {
    std::int64_t frame = 0;
    std::string kind;       // "interstitial", "rewarded", "app-open", "portfolio"
    std::string placement;
    Stage stage = Stage::Requested;
    /// Requested: the interstitial's rating check or the app-open moment; Refused and Skipped:
    /// the logged reason; Ended: "true" or "false".
    std::string detail;
    /// e.g. `interstitial "levelcomplete" refused: Interstitial ad is not loaded yet.`
    std::string ToString() const;
  };

  explicit AdRequestLog(engine::Engine& /*engine*/) {}

  /// Appends to the log of the current engine; without an engine nothing is kept.
  static void Record(const std::string& kind, const std::string& placement, Stage stage, std::string detail = "");

  const std::vector<Entry>& Entries() const { return entries_; }
  /// Every entry as ToString gives it, in order.
  std::vector<std::string> Lines() const;
  void Clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace Corvane::Framework::Ads
