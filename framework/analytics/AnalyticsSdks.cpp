/*
 * Finds the current engine's recorder and offers its calls filtered by SDK or printed as one line
 * each.
 */
#include "framework/analytics/AnalyticsSdks.h"

#include <ostream>

namespace Corvane::Framework::Analytics {

AnalyticsSdks& AnalyticsSdks::Current() { return engine::Engine::Current().Get<AnalyticsSdks>(); }

// Returns copies in call order, so the result outlives ClearRecords; an unknown sink gives an
// empty list.
std::vector<SdkRecord> AnalyticsSdks::RecordsOf(std::string_view sink) const {
  std::vector<SdkRecord> of;
  for (const auto& record : records_) {
    if (record.Sink == sink) of.push_back(record);
  }
  return of;
}

std::ostream& operator<<(std::ostream& out, const SdkRecord& record) {
  out << record.Sink << ' ' << record.Call << ' ' << record.Name;
  // A value of 5 prints as "value 5.0".
  if (record.Value) out << " value " << JsonNumber(*record.Value);
  if (!record.Fields.empty()) out << ' ' << record.Fields;
  return out;
}

}  // namespace Corvane::Framework::Analytics
