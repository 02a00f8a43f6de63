#pragma once
// The engine console: levelled lines, an observable hook for tests, and the
// unhandled-error report every frame boundary writes to.
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
  std::int64_t frame;
};

class Debug {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
  static void Write(LogLevel level, std::string_view message);
  /// Writes an error as the unhandled-error report ("Unhandled exception: ..." plus context).
  static void LogUnhandled(const std::exception_ptr& error, std::string_view context = {});
};

/// Console state. Lives in the current Engine; a process-wide fallback serves code run without one.
class LogConsole {
 public:
  /// Raised for every line, before it is stored or echoed. A handler that throws stops the
  /// raise; the line is still kept, then the error is reported as unhandled ("log hook").
  Event<LogLevel, const std::string&> OnMessage;

  void Write(LogLevel level, std::string_view message, std::int64_t frame);
  void ReportUnhandled(const std::exception_ptr& error, std::string_view context, std::int64_t frame);

  const std::vector<LogEntry>& Entries() const { return entries_; }
  /// Every unhandled error reported so far, as text.
  const std::vector<std::string>& UnhandledErrors() const { return unhandled_; }
  void Clear() {
    entries_.clear();
    unhandled_.clear();
  }
  /// Lines also go to stderr when set (the app sets it; tests keep it off).
  bool echo = false;
  /// Lines kept in Entries(); the oldest are dropped beyond it.
  std::size_t capacity = 10000;

 private:
  std::vector<LogEntry> entries_;
  std::vector<std::string> unhandled_;
  bool reportingHookError_ = false;
};

const char* ToString(LogLevel level);

}  // namespace engine
