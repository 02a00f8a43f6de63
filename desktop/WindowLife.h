#pragma once
// The window's focus and minimise as the engine's host calls: a change of focus is
// SetFocused, minimising is SetPaused(true) and restoring SetPaused(false) (unless the game was
// paused already). Repeats (the focus a window gets as it opens, a second minimise) reach the
// game as nothing.
namespace engine {
class Engine;
}

namespace desktop {

class WindowLife {
 public:
  void Focus(engine::Engine& engine, bool focused);
  void Minimise(engine::Engine& engine, bool minimised);
  /// While minimised no frame runs.
  bool minimised() const { return minimised_; }

 private:
  bool minimised_ = false;
  bool pausedHere_ = false;
};

}  // namespace desktop
