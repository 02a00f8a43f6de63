#pragma once
// Runs an operation until it succeeds, waiting before every attempt (the first one included).
// The n-th attempt waits the n-th configured wait; the last wait repeats for every later one.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"

namespace Corvane::Framework {

class ExponentialBackoffHandler {
 public:
  static constexpr std::string_view ClassName = "ExponentialBackoffHandler";
  /// Logging tag of every line the handler writes.
  static constexpr std::string_view TAG = "ExponentialBackoffHandler";
  /// Operation name used when the caller gives none (callables carry no method name here).
  static constexpr std::string_view DefaultOperationName = "operation";

  /// The waits and the attempt limit. Shared: changes made after a handler was built apply from
  /// that handler's next attempt on.
  class BackoffConfiguration {
   public:
    /// Waits of 1, 2, 5, 10, 25, 45 and 60 seconds, no attempt limit.
    BackoffConfiguration();
    BackoffConfiguration(std::vector<float> delays, std::int32_t maxAttempts)
        : delays_(std::move(delays)), maxAttempts_(maxAttempts) {}

    /// Seconds of scaled time before each attempt.
    const std::vector<float>& Delays() const { return delays_; }
    void SetDelays(std::vector<float> delays) { delays_ = std::move(delays); }
    /// Largest number of attempts of one run; 0 (or below) means no limit.
    std::int32_t MaxAttempts() const { return maxAttempts_; }
    void SetMaxAttempts(std::int32_t maxAttempts) { maxAttempts_ = maxAttempts; }

   private:
    std::vector<float> delays_;
    std::int32_t maxAttempts_ = 0;
  };

  /// The attempt counter over a configuration; owned by one handler.
  class BackoffStrategy {
   public:
    /// A null configuration is replaced by a default one; empty Delays is an ArgumentException.
    explicit BackoffStrategy(std::shared_ptr<BackoffConfiguration> config);

    /// Failed attempts since the last success or reset.
    std::int32_t GetCurrentAttempt() const { return currentAttempt_; }
    /// Seconds to wait before the next attempt. Throws ArgumentOutOfRangeException ("delay") for a
    /// negative wait, and ArgumentException ("Delays") when Delays was emptied after construction.
    float GetCurrentDelay() const;
    void IncrementAttempt();
    bool HasExceededMaxAttempts() const;
    void Reset() { currentAttempt_ = 0; }
    const std::shared_ptr<BackoffConfiguration>& Config() const { return config_; }

   private:
    std::shared_ptr<BackoffConfiguration> config_;
    std::int32_t currentAttempt_ = 0;
  };

  /// Without a configuration a new default one is used.
  explicit ExponentialBackoffHandler(std::shared_ptr<BackoffConfiguration> config = nullptr);

  /// Runs `action` (which completes at once) through the back-off loop. The task ends when the
  /// loop ends: successfully, with the loop's error, or cancelled. A missing action fails the
  /// task with ArgumentNullException("action").
  engine::Task<> ExecuteWithBackoff(std::function<void()> action, std::optional<std::string> operationName = std::nullopt,
                                    engine::CancellationToken cancellationToken = {});
  /// The same for an operation that returns a task; a missing one fails with
  /// ArgumentNullException("asyncAction").
  engine::Task<> ExecuteWithBackoff(std::function<engine::Task<>()> asyncAction,
                                    std::optional<std::string> operationName = std::nullopt,
                                    engine::CancellationToken cancellationToken = {});

  /// Sets the attempt counter back to 0.
  void Reset() { strategy_.Reset(); }

  const BackoffStrategy& Strategy() const { return strategy_; }

 private:
  engine::Task<> ExecuteBackoffInternal(std::function<engine::Task<>()> action, std::string operationName,
                                        engine::CancellationToken cancellationToken);

  BackoffStrategy strategy_;
};

/// The configuration type under its short name.
using BackoffConfiguration = ExponentialBackoffHandler::BackoffConfiguration;

}  // namespace Corvane::Framework
