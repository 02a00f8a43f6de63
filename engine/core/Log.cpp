/*
 * Routes log lines to the live engine's console, or to a process-wide one when there is no engine.
 * The static Debug calls pick the console and frame number through Target, then hand over to
 * LogConsole. Its Write and ReportUnhandled call each other: a failing hook is reported as another
 * line, and a flag stops that cycle.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"

namespace engine {
namespace {
LogConsole& Fallback() {
  static LogConsole console;
  return console;
}
LogConsole& Target(std::int64_t& frame) {
  if (auto* e = Engine::TryCurrent()) {
    frame = e->GetClock().frameCount;
    return e->Console();
  }
  frame = 0;
  return Fallback();
}
}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "Info";
    case LogLevel::Warning: return "Warning";
    case LogLevel::Error: return "Error";
  }
  return "?";
}

void LogConsole::Write(LogLevel level, std::string_view message, std::int64_t frame) {
  std::string text(message);
  std::exception_ptr hookError;
  try {
    // Hooks run before the line is stored, so a line logged by a hook lands in the entries ahead
    // of this one.
    OnMessage.Invoke(level, text);
  } catch (...) {
    // A hook that throws again on its own failure report is not reported twice: that would
    // never end.
    if (!reportingHookError_) hookError = std::current_exception();
  }
  if (echo) std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
  // With capacity 3 and 3 entries, keep is 2 and the oldest goes; lowered to 2 with 5 entries,
  // keep is 1 and four go.
  if (entries_.size() >= capacity) {
    // Room for this line, also when the capacity was lowered meanwhile.
    const std::size_t keep = std::min(entries_.size(), capacity > 0 ? capacity - 1 : 0);
    entries_.erase(entries_.begin(), entries_.end() - static_cast<std::ptrdiff_t>(keep));
  }
  if (capacity > 0) entries_.push_back(LogEntry{level, std::move(text), frame});
  // Reported only after the line is stored, so the report follows it. The guard clears the flag
  // even if reporting throws.
  if (hookError) {
    struct Reporting {
      bool& flag;
      explicit Reporting(bool& f) : flag(f) { flag = true; }
      ~Reporting() { flag = false; }
    } reporting(reportingHookError_);
    ReportUnhandled(hookError, "log hook", frame);
  }
}

void LogConsole::ReportUnhandled(const std::exception_ptr& error, std::string_view context, std::int64_t frame) {
  std::string text = ExceptionToString(error);
  // Kept without the context, and apart from the entries, so trimming them does not lose it.
  unhandled_.push_back(text);
  std::string line = "Unhandled exception";
  if (!context.empty()) line += " in " + std::string(context);
  line += ": " + text;
  Write(LogLevel::Error, line, frame);
}

void Debug::Write(LogLevel level, std::string_view message) {
  std::int64_t frame;
  auto& console = Target(frame);
  console.Write(level, message, frame);
}
void Debug::Log(std::string_view message) { Write(LogLevel::Info, message); }
void Debug::LogWarning(std::string_view message) { Write(LogLevel::Warning, message); }
void Debug::LogError(std::string_view message) { Write(LogLevel::Error, message); }
void Debug::LogUnhandled(const std::exception_ptr& error, std::string_view context) {
  std::int64_t frame;
  // Target runs before the arguments are evaluated (guaranteed since C++17), so frame is set when
  // passed.
  Target(frame).ReportUnhandled(error, context, frame);
}

}  // namespace engine
