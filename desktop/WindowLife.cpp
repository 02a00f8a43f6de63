/*
 * Forwards focus and minimise to the engine only when they change something, and tracks which
 * pause is its own.
 */
#include "desktop/WindowLife.h"

#include "engine/core/Engine.h"

namespace desktop {

void WindowLife::Focus(engine::Engine& engine, bool focused) {
  if (engine.IsFocused() != focused) engine.SetFocused(focused);
}

void WindowLife::Minimise(engine::Engine& engine, bool minimised) {
  if (minimised == minimised_) return;
  minimised_ = minimised;
  if (minimised && !engine.IsPaused()) {
    engine.SetPaused(true);
    pausedHere_ = true;
  } else if (!minimised && pausedHere_) {
    // Only the pause the minimise made ends with it.
    pausedHere_ = false;
    // The game may have resumed by itself in the meantime, which leaves nothing to undo.
    if (engine.IsPaused()) engine.SetPaused(false);
  }
}

}  // namespace desktop
