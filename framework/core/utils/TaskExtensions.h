#pragma once
// How long an awaited operation took, written to the framework log.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/async/Task.h"
#include "engine/core/Engine.h"
#include "engine/text/Format.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework {

class TaskExtensions {
 public:
  /// Awaits `task`, then logs "<operationName> took <n> ms" under `tag` ("Operation" when no
  /// name is given), n being the whole milliseconds of the await on the monotonic clock. A
  /// failure or cancellation passes on unchanged and nothing is logged.
  static engine::Task<> DebugTimer(engine::Task<> task, std::string tag,
                                   std::optional<std::string> operationName = std::nullopt) {
    const std::int64_t startUs = engine::Engine::Current().MonotonicUs();
    co_await std::move(task);
    LogElapsed(tag, operationName, startUs);
  }

  /// The same for an operation with a result, which the timer completes with.
  template <class T>
  static engine::Task<T> DebugTimer(engine::Task<T> task, std::string tag,
                                    std::optional<std::string> operationName = std::nullopt) {
    const std::int64_t startUs = engine::Engine::Current().MonotonicUs();
    T result = co_await std::move(task);
    LogElapsed(tag, operationName, startUs);
    co_return result;
  }

 private:
  static void LogElapsed(const std::string& tag, const std::optional<std::string>& operationName,
                         std::int64_t startUs) {
    const std::int64_t elapsedMs = (engine::Engine::Current().MonotonicUs() - startUs) / 1000;
    TeskLog::Log(tag, engine::Format("{0} took {1} ms", operationName.value_or("Operation"), elapsedMs));
  }
};

}  // namespace Corvane::Framework
