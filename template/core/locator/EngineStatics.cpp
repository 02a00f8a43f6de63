/*
 * Ties static state to the lifetime of one engine, with the caller's flag ensuring a single
 * shutdown callback per engine.
 */
#include "template/core/locator/EngineStatics.h"

#include "engine/core/Engine.h"

namespace Corvane::detail {

void ResetWithEngine(bool& hooked, std::function<void()> reset) {
  if (hooked) return;
  auto* engine = engine::Engine::TryCurrent();
  // Leaves hooked false, so a later call under a live engine can still install the reset.
  if (!engine || engine->ShuttingDown()) return;
  hooked = true;
  // The flag is captured by reference and written at shutdown, so it has to outlive the engine; a
  // member of a static object does.
  engine->OnShutdown([&hooked, reset = std::move(reset)] {
    reset();
    hooked = false;
  });
}

}  // namespace Corvane::detail
