#pragma once
// Keys, headless: a key press is injected between frames (or during one) and goes down in the
// next frame's Input stage; GetKeyDown is true for that key from then to the end of that
// frame. Kept per engine.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class KeyCode : int {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Space, Return, Escape,
};

/// The current engine's injected key presses.
class KeyboardState : public Facility {
 public:
  explicit KeyboardState(Engine& engine) : engine_(engine) {}
  struct Press {
    KeyCode key;
    std::int64_t frame;  // the frame it goes down in
  };
  std::vector<Press> presses;
  Engine& engine() const { return engine_; }

 private:
  Engine& engine_;
};

class Keyboard {
 public:
  /// The key went down in the current frame (false between frames and before the Input stage).
  static bool GetKeyDown(KeyCode key);
  /// Test and host injection: the key goes down in the next frame.
  static void PressKey(KeyCode key);

 private:
  static KeyboardState& State();
};

}  // namespace engine
