#pragma once
// Runs one phase over the loading steps: one after another or side by side, each run timed and
// reported, failures retried, finished runs counted for the progress.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/core/startup/FrameworkInitializationLogger.h"
#include "framework/core/startup/ILoadingStepProvider.h"

namespace Corvane::Framework {

class StepInitializer {
 public:
  explicit StepInitializer(std::shared_ptr<FrameworkInitializationLogger> logger);

  /// Raised at the end of every step run, in the order runs end.
  engine::Event<> StepCompleted;

  /// Runs `phase` of every step that has a service. Not parallel: each run (with its retries)
  /// ends before the next starts, and none starts once `token` is cancelled. Parallel: the runs
  /// are started in list order, each up to its first wait, and awaited together. Ends with the
  /// first error a run passes on (a cancellation, in practice).
  engine::Task<> InitializeSteps(std::vector<LoadingStep> steps, InitializationPhase phase,
                                 engine::CancellationToken token, bool parallel);

  /// Finished runs over the number of steps; 1 while the total is not known.
  float Progress() const;
  /// Step runs that have ended, over all phases and retries.
  std::int32_t CompletedSteps() const { return completedSteps_; }
  /// The number of steps of the first list given; never changes afterwards.
  std::int32_t TotalSteps() const { return totalSteps_; }

 private:
  struct RetryLevel;

  engine::Task<> ExecuteLoadingStep(LoadingStep step, InitializationPhase phase, engine::CancellationToken token);
  engine::Task<> ExecutePhaseAsync(std::shared_ptr<ITeskFrameworkInitializable> initializable,
                                   InitializationPhase phase, engine::CancellationToken token);
  std::shared_ptr<RetryLevel> RetryLoadingStep(const LoadingStep& step, UtcTime runStart);
  static engine::Task<> WatchRetry(engine::Task<> backoffRun, std::shared_ptr<RetryLevel> level);

  std::shared_ptr<FrameworkInitializationLogger> logger_;
  std::int32_t completedSteps_ = 0;
  std::int32_t totalSteps_ = 0;
};

}  // namespace Corvane::Framework
