/*
 * Plays back queued outcomes, one per call and separately for each phase, in the order they were
 * queued.
 */
#include "framework/core/lifecycle/StandInPhaseScript.h"

#include <utility>

#include "framework/core/lifecycle/StandInCallLog.h"

namespace Corvane::Framework {

void StandInPhaseScript::FailNext(InitializationPhase phase, std::exception_ptr error, int times) {
  // Each repeat is its own queue entry; zero or a negative count queues nothing.
  for (int i = 0; i < times; ++i) queued_[Index(phase)].push_back(Outcome{error, nullptr});
}

std::shared_ptr<engine::CompletionSource<void>> StandInPhaseScript::HoldNext(InitializationPhase phase) {
  auto hold = std::make_shared<engine::CompletionSource<void>>();
  queued_[Index(phase)].push_back(Outcome{nullptr, hold});
  return hold;
}

engine::Task<> StandInPhaseScript::Run(InitializationPhase phase) {
  ++calls_[Index(phase)];
  if (!service_.empty()) StandInCallLog::Record(service_, std::string(ToString(phase)) + "InitAsync()");
  auto& queue = queued_[Index(phase)];
  if (queue.empty()) co_return;
  // Taken off the queue before it throws or waits, so it is used once and a call made during a
  // hold gets the next outcome.
  Outcome next = std::move(queue.front());
  queue.pop_front();
  if (next.error) std::rethrow_exception(next.error);
  if (next.hold) co_await next.hold->Task();
}

}  // namespace Corvane::Framework
