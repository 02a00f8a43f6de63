#pragma once
// Test helper: records every log line of the current engine while alive.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::testing {

class LogRecorder {
 public:
  explicit LogRecorder(Engine& engine);
  ~LogRecorder();
  const std::vector<LogEntry>& Lines() const { return lines_; }
  /// Messages only, at or above a level.
  std::vector<std::string> Messages(LogLevel atLeast = LogLevel::Info) const;
  bool Contains(const std::string& fragment) const;
  std::size_t CountErrors() const;

 private:
  Engine& engine_;
  SubscriptionId sub_;
  std::vector<LogEntry> lines_;
};

}  // namespace engine::testing
