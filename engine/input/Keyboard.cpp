/*
 * Records key presses with the frame they belong to and answers queries by comparing that number
 * with the current frame, so no key needs to be released.
 */
#include "engine/input/Keyboard.h"

#include <algorithm>

namespace engine {

KeyboardState& Keyboard::State() { return Engine::Current().Get<KeyboardState>(); }

bool Keyboard::GetKeyDown(KeyCode key) {
  const KeyboardState& state = State();
  const Engine& engine = state.engine();
  if (!engine.InFrame() || engine.CurrentStage() < FrameStage::Input) return false;
  const std::int64_t frame = engine.GetClock().frameCount;
  return std::any_of(state.presses.begin(), state.presses.end(),
                     [&](const KeyboardState::Press& p) { return p.key == key && p.frame == frame; });
}

void Keyboard::PressKey(KeyCode key) {
  KeyboardState& state = State();
  // Called in frame 7, this stamps 8 and drops presses before 7, so those of the running frame
  // stay visible.
  const std::int64_t next = state.engine().GetClock().frameCount + 1;
  // Presses of frames gone by are no longer asked about.
  std::erase_if(state.presses, [&](const KeyboardState::Press& p) { return p.frame < next - 1; });
  state.presses.push_back({key, next});
}

}  // namespace engine
