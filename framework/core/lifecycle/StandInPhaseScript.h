#pragma once
// The scriptable start-up work of a service stand-in: each phase completes at once unless a
// test queued an outcome for its next call (fail with an error, or hold until released).
// Calls are counted per phase and, for a named service, written to the shared call log.
#include <array>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework {

class StandInPhaseScript {
 public:
  /// `service` names the stand-in in the shared call log; an unnamed script logs nothing.
  explicit StandInPhaseScript(std::string service = {}) : service_(std::move(service)) {}

  /// The next `times` calls of the phase fail with `error`.
  void FailNext(InitializationPhase phase, std::exception_ptr error, int times = 1);
  /// The next call of the phase waits on the returned source (set a result to let it go on).
  std::shared_ptr<engine::CompletionSource<void>> HoldNext(InitializationPhase phase);
  /// How often the phase was called.
  int Calls(InitializationPhase phase) const { return calls_[Index(phase)]; }

  /// One call of the phase: the next queued outcome, or at once.
  engine::Task<> Run(InitializationPhase phase);

 private:
  struct Outcome {
    std::exception_ptr error;
    std::shared_ptr<engine::CompletionSource<void>> hold;
  };
  static std::size_t Index(InitializationPhase phase) { return static_cast<std::size_t>(phase); }

  std::string service_;
  std::array<std::deque<Outcome>, 3> queued_;
  std::array<int, 3> calls_{};
};

}  // namespace Corvane::Framework
