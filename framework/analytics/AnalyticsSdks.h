#pragma once
// The analytics SDKs as in-process recorders: nothing leaves the machine. Each keeps what it was
// initialised with and every event, property and crash key it was handed, in order, so tests
// and dunmere can read what a real SDK would have sent. Kept per engine, with the sinks' state,
// so every test starts from a fresh process's state.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/analytics/AnalyticsParameters.h"

namespace Corvane::Framework::Analytics {

/// One call that reached an SDK: which SDK ("progression", "events", "crash", "backend"), the
/// kind of call, its name and its fields.
struct SdkRecord {
  std::string Sink;
  std::string Call;
  std::string Name;
  AnalyticsParameters Fields;
  std::optional<double> Value;
};

std::ostream& operator<<(std::ostream& out, const SdkRecord& record);

/// The progression-analytics SDK's settings as the sink prepared them.
struct ProgressionSdkSettings {
  std::string GameKey;
  /// Kept so a test can see it arrived; never printed.
  std::string SecretKey;
  std::string BuildNumber;
  bool FpsAverageSubmission = false;
  bool FpsCriticalSubmission = false;
  bool ErrorSubmission = false;
};

class AnalyticsSdks : public engine::Facility {
 public:
  explicit AnalyticsSdks(engine::Engine&) {}
  /// The current engine's recorders.
  static AnalyticsSdks& Current();

  void Record(SdkRecord record) { records_.push_back(std::move(record)); }
  /// Every call of every SDK, in the order made.
  const std::vector<SdkRecord>& Records() const { return records_; }
  std::vector<SdkRecord> RecordsOf(std::string_view sink) const;
  /// Forgets the calls recorded so far (a long run keeps its memory flat).
  void ClearRecords() { records_.clear(); }

  // The progression SDK.
  ProgressionSdkSettings progressionSettings;
  int progressionInitCount = 0;
  bool progressionRevenueHooked = false;

  // The event SDK.
  bool eventCollectionEnabled = true;

  // The crash reporter.
  bool crashCollectionEnabled = false;
  /// Custom keys, in the order first set; a later value replaces an earlier one in place.
  AnalyticsParameters crashKeys;

 private:
  std::vector<SdkRecord> records_;
};

}  // namespace Corvane::Framework::Analytics
