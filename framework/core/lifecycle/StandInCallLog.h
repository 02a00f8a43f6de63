#pragma once
// One log of the calls every service stand-in receives, kept per engine, so tests can assert the
// order of calls across services. Each entry is stamped with the frame it was made in.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace Corvane::Framework {

class StandInCallLog : public engine::Facility {
 public:
  struct Entry {
    std::int64_t frame = 0;
    std::string service;  // the stand-in's class name
    std::string call;     // "Name(arguments)"
    /// "Service.Call@frame".
    std::string ToString() const;
    bool operator==(const Entry&) const = default;
  };

  explicit StandInCallLog(engine::Engine& engine) : engine_(&engine) {}

  /// Appends to the log of the current engine; without an engine nothing is kept.
  static void Record(std::string_view service, std::string call);

  void Add(std::string_view service, std::string call);
  const std::vector<Entry>& Entries() const { return entries_; }
  /// Every entry as "Service.Call@frame", in order.
  std::vector<std::string> Lines() const;
  /// The entries whose "Service.Call" text contains `fragment`, as Lines() gives them.
  std::vector<std::string> With(std::string_view fragment) const;
  void Clear() { entries_.clear(); }

 private:
  engine::Engine* engine_;
  std::vector<Entry> entries_;
};

}  // namespace Corvane::Framework
