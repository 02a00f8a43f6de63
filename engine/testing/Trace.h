#pragma once
// Test helper: an ordered record of what happened, each line stamped with the frame and the
// frame stage it was added in, so a test asserts both the order and the timing of events.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::testing {

struct TraceEntry {
  /// Frame count of the current engine when added; -1 without an engine.
  std::int64_t frame = -1;
  /// The stage running when added; Count between frames or without an engine.
  FrameStage stage = FrameStage::Count;
  std::string text;
};

/// "frame Stage" as the dumps print it ("3 Update", "0 between frames", "no engine").
std::string StampText(std::int64_t frame, FrameStage stage);

class Trace {
 public:
  /// Stamps the line with the current engine's frame and stage.
  void Add(std::string text);
  void Clear() { entries_.clear(); }

  const std::vector<TraceEntry>& Entries() const { return entries_; }
  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  /// The texts in the order added.
  std::vector<std::string> Texts() const;
  /// The texts added in one frame, in order.
  std::vector<std::string> TextsInFrame(std::int64_t frame) const;
  /// "text@frame Stage" for each line, for assertions on timing and order at once.
  std::vector<std::string> Stamped() const;
  bool Contains(std::string_view text) const;
  std::size_t Count(std::string_view text) const;
  /// Frame of the first line with this text; -1 when there is none.
  std::int64_t FrameOf(std::string_view text) const;
  /// Every line with its stamp, one a line, for failure messages.
  std::string Dump() const;

 private:
  std::vector<TraceEntry> entries_;
};

}  // namespace engine::testing
