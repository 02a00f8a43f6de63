/*
 * Keeps a copy of each console message with its level and the frame count at that moment, so the
 * queries can search the log afterwards; the engine must outlive the recorder, whose destructor
 * still uses it.
 */
#include "engine/testing/LogRecorder.h"

namespace engine::testing {

LogRecorder::LogRecorder(Engine& engine) : engine_(engine) {
  sub_ = engine_.Console().OnMessage += [this](LogLevel level, const std::string& message) {
    lines_.push_back(LogEntry{level, message, engine_.GetClock().frameCount});
  };
}

// The handler holds this, so it must be gone before lines_ is.
LogRecorder::~LogRecorder() { engine_.Console().OnMessage -= sub_; }

std::vector<std::string> LogRecorder::Messages(LogLevel atLeast) const {
  std::vector<std::string> out;
  for (auto& l : lines_)
    if (static_cast<int>(l.level) >= static_cast<int>(atLeast)) out.push_back(l.message);
  return out;
}

bool LogRecorder::Contains(const std::string& fragment) const {
  for (auto& l : lines_)
    if (l.message.find(fragment) != std::string::npos) return true;
  return false;
}

std::size_t LogRecorder::CountErrors() const {
  std::size_t n = 0;
  for (auto& l : lines_)
    if (l.level == LogLevel::Error) ++n;
  return n;
}

}  // namespace engine::testing
