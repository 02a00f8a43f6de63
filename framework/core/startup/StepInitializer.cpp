#include "framework/core/startup/StepInitializer.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/async/Combinators.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/errors.h"
#include "framework/core/utils/ExponentialBackoffHandler.h"

namespace Corvane::Framework {
namespace {

bool IsDisposedError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const engine::ObjectDisposedException&) {
    return true;
  } catch (...) {
    return false;
  }
}

/// An error the run passes on rather than retrying.
bool PassesOn(const std::exception_ptr& error) { return engine::IsCancellation(error) || IsDisposedError(error); }

enum class RetrySignal { Invoked, Finished };

}  // namespace

// A failed run's retry: a back-off handler of its own (waits 1, 3, 5 s, at most 5 attempts)
// whose operation is a new run of the step. The step's runs are driven by one loop in
// ExecuteLoadingStep, so the retry's operation only hands the loop a completion source and
// waits for the loop to report how that new run ended. The runs are not nested in each other's
// calls, however long a step keeps failing; each level keeps just its handler and start time.
struct StepInitializer::RetryLevel {
  UtcTime runStart;
  std::unique_ptr<ExponentialBackoffHandler> backoff;
  /// How the run the back-off is waiting on ended.
  engine::CompletionSource<> attempt;
  /// What the back-off did next: ran the step again, or ended (with finishError).
  engine::CompletionSource<RetrySignal> signal;
  std::exception_ptr finishError;
};

StepInitializer::StepInitializer(std::shared_ptr<FrameworkInitializationLogger> logger) : logger_(std::move(logger)) {}

float StepInitializer::Progress() const {
  if (totalSteps_ == 0) return 1.0f;
  return static_cast<float>(completedSteps_) / static_cast<float>(totalSteps_);
}

engine::Task<> StepInitializer::InitializeSteps(std::vector<LoadingStep> steps, InitializationPhase phase,
                                                engine::CancellationToken token, bool parallel) {
  if (totalSteps_ == 0) totalSteps_ = static_cast<std::int32_t>(steps.size());
  std::vector<LoadingStep> kept;
  std::copy_if(steps.begin(), steps.end(), std::back_inserter(kept),
               [](const LoadingStep& step) { return step.Initializable != nullptr; });

  if (parallel) {
    std::vector<engine::Task<>> runs;
    runs.reserve(kept.size());
    for (auto& step : kept) runs.push_back(ExecuteLoadingStep(step, phase, token));
    co_await engine::WhenAll(std::move(runs));
    co_return;
  }
  for (auto& step : kept) {
    // A cancelled start-up runs no further step (a retry that swallowed the cancellation
    // would otherwise let the phase go on to the next service).
    token.ThrowIfCancellationRequested();
    co_await ExecuteLoadingStep(step, phase, token);
  }
}

engine::Task<> StepInitializer::ExecuteLoadingStep(LoadingStep step, InitializationPhase phase,
                                                   engine::CancellationToken token) {
  // Open retries, outermost first: levels[i] retries the i-th run of this step.
  std::vector<std::shared_ptr<RetryLevel>> levels;
  UtcTime runStart{};
  std::exception_ptr error;
  enum class Next { Run, Ended, Wait } next = Next::Run;

  for (;;) {
    switch (next) {
      case Next::Run: {
        logger_->StartStep(step.Name, phase);
        runStart = UtcNow();
        error = nullptr;
        try {
          co_await ExecutePhaseAsync(step.Initializable, phase, token);
        } catch (...) {
          error = std::current_exception();
        }
        if (error && !PassesOn(error)) {
          logger_->StepError(step.Name, error);
          // This run ends only when its retry has ended.
          levels.push_back(RetryLoadingStep(step, runStart));
          next = Next::Wait;
        } else {
          next = Next::Ended;
        }
        break;
      }
      case Next::Ended: {
        // The run that began at runStart has ended, with `error` or normally.
        logger_->EndStep(step.Name, phase, runStart);
        ++completedSteps_;
        StepCompleted.Invoke();
        if (levels.empty()) {
          if (error) std::rethrow_exception(error);
          co_return;
        }
        // Tell the enclosing retry's back-off how its operation ended.
        auto level = levels.back();
        level->signal = engine::CompletionSource<RetrySignal>();
        if (error) {
          level->attempt.TrySetException(error);
        } else {
          level->attempt.TrySetResult();
        }
        next = Next::Wait;
        break;
      }
      case Next::Wait: {
        auto level = levels.back();
        const RetrySignal signal = co_await level->signal.Task();
        if (signal == RetrySignal::Invoked) {
          next = Next::Run;
          break;
        }
        // The retry has ended, and with it the run it belongs to. A cancellation coming out of
        // the back-off is swallowed: the retry (and that run) then end normally.
        error = level->finishError;
        if (error && engine::IsCancellation(error)) error = nullptr;
        runStart = level->runStart;
        levels.pop_back();
        next = Next::Ended;
        break;
      }
    }
  }
}

engine::Task<> StepInitializer::ExecutePhaseAsync(std::shared_ptr<ITeskFrameworkInitializable> initializable,
                                                  InitializationPhase phase, engine::CancellationToken token) {
  // No service is called for a start-up that was cancelled.
  token.ThrowIfCancellationRequested();
  switch (phase) {
    case InitializationPhase::PreLoad:
      co_await engine::AttachCancellation(initializable->PreLoadInitAsync(), token);
      co_return;
    case InitializationPhase::Load:
      co_await engine::AttachCancellation(initializable->LoadInitAsync(), token);
      co_return;
    case InitializationPhase::PostLoad:
      co_await engine::AttachCancellation(initializable->PostLoadInitAsync(), token);
      co_return;
  }
  throw engine::ArgumentOutOfRangeException("phase", std::to_string(static_cast<std::int32_t>(phase)));
}

std::shared_ptr<StepInitializer::RetryLevel> StepInitializer::RetryLoadingStep(const LoadingStep& step,
                                                                               UtcTime runStart) {
  auto level = std::make_shared<RetryLevel>();
  level->runStart = runStart;
  auto config = std::make_shared<BackoffConfiguration>(std::vector<float>{1.0f, 3.0f, 5.0f}, 5);
  level->backoff = std::make_unique<ExponentialBackoffHandler>(config);
  std::function<engine::Task<>()> newRun = [level]() {
    level->attempt = engine::CompletionSource<>();
    auto outcome = level->attempt.Task();
    level->signal.TrySetResult(RetrySignal::Invoked);
    return outcome;
  };
  // No token of its own: the back-off's waits are not cut short by a cancelled start-up.
  WatchRetry(level->backoff->ExecuteWithBackoff(std::move(newRun), step.Name), level).Forget();
  return level;
}

engine::Task<> StepInitializer::WatchRetry(engine::Task<> backoffRun, std::shared_ptr<RetryLevel> level) {
  try {
    co_await std::move(backoffRun);
  } catch (...) {
    level->finishError = std::current_exception();
  }
  level->signal.TrySetResult(RetrySignal::Finished);
}

}  // namespace Corvane::Framework
