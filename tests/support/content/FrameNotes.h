#pragma once
// Test helper for play tests that watch a level from outside: each change of a watched state is
// noted with the frame it was seen in, so a test asserts when things happened and in what order.
#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Content::Testing {

struct FrameNote {
  std::int64_t frame;
  std::string what;
  bool operator==(const FrameNote&) const = default;
};

class FrameNotes {
 public:
  void Add(std::int64_t frame, std::string what) { notes_.push_back({frame, std::move(what)}); }
  /// Notes `what` when it turns on and "not `what`" when it turns off; true when it changed.
  template <class Flag>
  bool Note(std::int64_t frame, const std::string& what, bool now, Flag& was) {
    if (now == static_cast<bool>(was)) return false;
    was = now;
    Add(frame, now ? what : "not " + what);
    return true;
  }
  /// Frame of the nth note reading `what`; -1 when there is none.
  std::int64_t FrameOf(const std::string& what, int nth = 0) const {
    for (const auto& n : notes_) {
      if (n.what == what && nth-- == 0) return n.frame;
    }
    return -1;
  }
  bool HasAt(const std::string& what, std::int64_t frame) const {
    for (const auto& n : notes_) {
      if (n.what == what && n.frame == frame) return true;
    }
    return false;
  }
  /// "frame what" a line, for failure messages and for comparing two plays.
  std::string Dump() const {
    std::string out;
    for (const auto& n : notes_) out += std::to_string(n.frame) + " " + n.what + "\n";
    return out;
  }
  const std::vector<FrameNote>& All() const { return notes_; }
  bool Empty() const { return notes_.empty(); }

 private:
  std::vector<FrameNote> notes_;
};

}  // namespace Corvane::Content::Testing
