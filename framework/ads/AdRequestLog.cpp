/*
 * Turns ad request entries into readable lines and appends new ones to the log held by the current
 * engine, stamped with its frame count.
 */
#include "framework/ads/AdRequestLog.h"

namespace Corvane::Framework::Ads {

std::string AdRequestLog::Entry::ToString() const {
  const std::string head = kind + " \"" + placement + "\" ";
  switch (stage) {
    // An empty detail drops the brackets too. For placement "menu" with a rating check the line
    // reads: interstitial "menu" requested (with a rating check).
    case Stage::Requested: return head + "requested" + (detail.empty() ? "" : " (" + detail + ")");
    case Stage::Shown: return head + "shown";
    case Stage::Skipped: return head + "skipped: " + detail;
    case Stage::Refused: return head + "refused: " + detail;
    case Stage::Ended: return head + "ended with " + detail;
  }
  // Reached only by a stage value outside the enumerators.
  return head;
}

void AdRequestLog::Record(const std::string& kind, const std::string& placement, Stage stage, std::string detail) {
  auto* engine = engine::Engine::TryCurrent();
  if (!engine) return;
  auto& log = engine->Get<AdRequestLog>();
  log.entries_.push_back(Entry{engine->GetClock().frameCount, kind, placement, stage, std::move(detail)});
}

std::vector<std::string> AdRequestLog::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  for (const auto& entry : entries_) lines.push_back(entry.ToString());
  return lines;
}

}  // namespace Corvane::Framework::Ads
