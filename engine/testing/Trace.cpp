/*
 * Collects texts in the order they are added and stamps each one, at that moment, with the frame
 * and stage of whatever engine is current. Each query scans the same list from the start, so
 * answers keep that order and duplicates stay separate lines. StampText turns a stored stamp into
 * words for Stamped and Dump.
 */
#include "engine/testing/Trace.h"

#include <algorithm>

namespace engine::testing {

std::string StampText(std::int64_t frame, FrameStage stage) {
  if (frame < 0) return "no engine";
  const std::string at = stage == FrameStage::Count ? "between frames" : ToString(stage);
  return std::to_string(frame) + " " + at;
}

void Trace::Add(std::string text) {
  TraceEntry entry;
  // Without an engine the entry keeps its defaults, -1 and Count, which StampText prints as "no
  // engine".
  if (Engine* engine = Engine::TryCurrent()) {
    entry.frame = engine->GetClock().frameCount;
    entry.stage = engine->CurrentStage();
  }
  entry.text = std::move(text);
  entries_.push_back(std::move(entry));
}

std::vector<std::string> Trace::Texts() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.text);
  return out;
}

std::vector<std::string> Trace::TextsInFrame(std::int64_t frame) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e.frame == frame) out.push_back(e.text);
  return out;
}

std::vector<std::string> Trace::Stamped() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.text + "@" + StampText(e.frame, e.stage));
  return out;
}

bool Trace::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t Trace::Count(std::string_view text) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const TraceEntry& e) { return e.text == text; }));
}

std::int64_t Trace::FrameOf(std::string_view text) const {
  for (const auto& e : entries_)
    if (e.text == text) return e.frame;
  // A line added without an engine also gives -1; Contains tells the two cases apart.
  return -1;
}

std::string Trace::Dump() const {
  if (entries_.empty()) return "(trace is empty)\n";
  std::string out;
  for (const auto& e : entries_) out += "  [" + StampText(e.frame, e.stage) + "] " + e.text + "\n";
  return out;
}

}  // namespace engine::testing
