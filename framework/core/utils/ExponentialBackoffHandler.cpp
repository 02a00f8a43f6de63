/*
 * Retries an operation in a loop that waits, runs it and then sorts the outcome into success,
 * cancellation or failure. Both public overloads feed the same loop, the plain action being
 * wrapped as a task first. The strategy holds the failure counter, which selects the next wait and
 * is checked against the attempt limit. That counter belongs to the handler, not to a single run,
 * so runs on one handler share it.
 */
#include "framework/core/utils/ExponentialBackoffHandler.h"

#include <cmath>
#include <exception>
#include <limits>

#include <fmt/format.h>

#include "engine/async/Waits.h"
#include "engine/core/errors.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework {
namespace {

void LogLine(const std::string& message) { TeskLog::Log(ExponentialBackoffHandler::TAG, message); }

// Takes the action by value so the coroutine frame owns its copy. An exception from it reaches the
// loop's try block like one from an asynchronous operation.
engine::Task<> RunAtOnce(std::function<void()> action) {
  action();
  co_return;
}

}  // namespace

ExponentialBackoffHandler::BackoffConfiguration::BackoffConfiguration()
    : delays_{1.0f, 2.0f, 5.0f, 10.0f, 25.0f, 45.0f, 60.0f}, maxAttempts_(0) {}

ExponentialBackoffHandler::BackoffStrategy::BackoffStrategy(std::shared_ptr<BackoffConfiguration> config)
    : config_(config ? std::move(config) : std::make_shared<BackoffConfiguration>()) {
  // Runs after the null replacement, so only a configuration supplied by the caller can fail here.
  if (config_->Delays().empty()) throw engine::ArgumentException("Delays array cannot be null or empty.", "Delays");
}

float ExponentialBackoffHandler::BackoffStrategy::GetCurrentDelay() const {
  const auto& delays = config_->Delays();
  // The list may have been emptied through the shared configuration after construction.
  if (delays.empty()) throw engine::ArgumentException("Delays array cannot be null or empty.", "Delays");
  const auto last = delays.size() - 1;
  // Clamps to the last wait: with the seven default waits, counter 0 reads 1 s, and counter 9
  // reads index 6, 60 s.
  const auto index = currentAttempt_ < 0 ? 0 : std::min(static_cast<std::size_t>(currentAttempt_), last);
  const float delay = delays[index];
  // Checked on each read because the shared configuration can receive new waits at any time.
  if (delay < 0.0f) {
    throw engine::ArgumentOutOfRangeException("delay", fmt::format("{}", delay),
                                              fmt::format("Delay cannot be negative. Received delay: {0}", delay));
  }
  return delay;
}

void ExponentialBackoffHandler::BackoffStrategy::IncrementAttempt() {
  // Saturates: an unlimited run on a zero wait could otherwise count past the int range.
  if (currentAttempt_ < std::numeric_limits<std::int32_t>::max()) ++currentAttempt_;
}

bool ExponentialBackoffHandler::BackoffStrategy::HasExceededMaxAttempts() const {
  const auto max = config_->MaxAttempts();
  // The counter holds failures already recorded: with a limit of 3 this turns true after the third
  // failure. A limit of 0 or less never does.
  return max > 0 && currentAttempt_ >= max;
}

ExponentialBackoffHandler::ExponentialBackoffHandler(std::shared_ptr<BackoffConfiguration> config)
    : strategy_(std::move(config)) {}

engine::Task<> ExponentialBackoffHandler::ExecuteWithBackoff(std::function<void()> action,
                                                             std::optional<std::string> operationName,
                                                             engine::CancellationToken cancellationToken) {
  if (!action) throw engine::ArgumentNullException("action");
  std::function<engine::Task<>()> asyncAction = [action = std::move(action)] { return RunAtOnce(action); };
  co_await ExecuteBackoffInternal(std::move(asyncAction),
                                  operationName.value_or(std::string(DefaultOperationName)), cancellationToken);
}

engine::Task<> ExponentialBackoffHandler::ExecuteWithBackoff(std::function<engine::Task<>()> asyncAction,
                                                             std::optional<std::string> operationName,
                                                             engine::CancellationToken cancellationToken) {
  if (!asyncAction) throw engine::ArgumentNullException("asyncAction");
  co_await ExecuteBackoffInternal(std::move(asyncAction),
                                  operationName.value_or(std::string(DefaultOperationName)), cancellationToken);
}

engine::Task<> ExponentialBackoffHandler::ExecuteBackoffInternal(std::function<engine::Task<>()> action,
                                                                 std::string operationName,
                                                                 engine::CancellationToken cancellationToken) {
  while (true) {
    cancellationToken.ThrowIfCancellationRequested();

    // Read afresh on each pass, so changed waits take effect; an invalid wait throws and ends the
    // run before the operation is called.
    const float wait = strategy_.GetCurrentDelay();
    // The attempt number saturates with the counter.
    const std::int64_t attempt = static_cast<std::int64_t>(strategy_.GetCurrentAttempt()) + 1;
    LogLine(fmt::format("[{0}] Attempt #{1}. Waiting {2}s before execution.", operationName, attempt, wait));

    // Outside the try block below, so a cancellation during the wait leaves the loop directly and
    // is not counted as a failed attempt.
    co_await engine::DelaySeconds(static_cast<double>(wait), cancellationToken);

    LogLine("[" + operationName + "] Executing action.");
    std::exception_ptr failure;
    try {
      co_await action();
    } catch (...) {
      failure = std::current_exception();
    }

    if (!failure) {
      LogLine(fmt::format("[{0}] Attempt #{1} succeeded.", operationName, attempt));
      // Success clears the counter, so the next run on this handler begins with the first wait
      // again.
      strategy_.Reset();
      co_return;
    }
    // Cancellation is passed on unchanged and never retried. The counter is neither raised nor
    // reset, so a later run continues from the same wait unless Reset is called.
    if (engine::IsCancellation(failure)) {
      LogLine(fmt::format("[{0}] Attempt #{1} canceled.", operationName, attempt));
      std::rethrow_exception(failure);
    }

    LogLine(fmt::format("[{0}] Attempt #{1} failed: {2}", operationName, attempt, engine::ExceptionMessage(failure)));
    // Must precede the limit check, which counts the attempt that just failed. With the default
    // waits and a limit of 3, the run waits 1, 2 and 5 seconds and throws after the third failure.
    strategy_.IncrementAttempt();
    if (strategy_.HasExceededMaxAttempts()) {
      LogLine(fmt::format("[{0}] Exceeded maximum retry attempts ({1}).", operationName,
                          strategy_.GetCurrentAttempt()));
      // Comes after the log line, which still needs the count, and before the throw, so the next
      // run starts from the first wait.
      strategy_.Reset();
      throw engine::Exception("Exceeded maximum retry attempts for " + operationName + ".", failure);
    }
    // The counter has already moved on, so this reports the wait of the coming attempt.
    LogLine(fmt::format("[{0}] Will retry after {1}s.", operationName, strategy_.GetCurrentDelay()));
  }
}

}  // namespace Corvane::Framework
