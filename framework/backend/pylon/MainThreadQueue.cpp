/*
 * Collects work under a mutex and runs it in batches from Pump, then polls the transport.
 */
#include "framework/backend/pylon/MainThreadQueue.h"

#include <exception>

#include "engine/core/Engine.h"
#include "framework/backend/pylon/detail/SdkState.h"

namespace Pylon {

void MainThreadQueue::Post(std::function<void()> work) {
  auto& state = detail::State();
  std::lock_guard lock(state.queueMutex);
  state.queue.push_back(std::move(work));
}

void MainThreadQueue::Pump() {
  auto& state = detail::State();
  std::vector<std::function<void()>> work;
  {
    // Only the swap is locked, so a running item may call Post without deadlock; its work lands in
    // the emptied queue.
    std::lock_guard lock(state.queueMutex);
    work.swap(state.queue);
  }
  for (auto& item : work) {
    // Caught per item, so one that throws does not stop those after it.
    try {
      item();
    } catch (...) {
      state.engine->ReportUnhandled(std::current_exception(), "Pylon main-thread queue");
    }
  }
  // Held by a local: a callback may replace the transport.
  if (auto transport = state.transport) transport->Poll();
}

std::size_t MainThreadQueue::Pending() {
  auto& state = detail::State();
  std::lock_guard lock(state.queueMutex);
  return state.queue.size();
}

}  // namespace Pylon
