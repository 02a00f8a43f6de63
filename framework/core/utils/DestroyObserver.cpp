#include "framework/core/utils/DestroyObserver.h"

#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/Engine.h"

namespace Corvane::Framework {
namespace {

// Takes the action by value: the component is gone by the time it runs.
engine::Task<> CallAtEndOfFrame(std::function<void()> action) {
  co_await engine::EndOfFrame();
  action();
}

}  // namespace

void DestroyObserver::OnDestroy() {
  if (!onDestroyAction_) return;
  // An engine that shuts down has no end of frame left to wait for.
  auto* engine = engine::Engine::TryCurrent();
  if (!engine || engine->ShuttingDown()) return;
  CallAtEndOfFrame(onDestroyAction_).Forget();
}

}  // namespace Corvane::Framework
