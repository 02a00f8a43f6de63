/*
 * Turns a game state into text; the switch has no default, so compilers that warn about unhandled
 * enumerators point here when a state is added.
 */
#include "template/core/game/GameState.h"

namespace Corvane::GameSystem {

std::string_view ToString(GameState state) {
  switch (state) {
    case GameState::Ready: return "Ready";
    case GameState::Playing: return "Playing";
    case GameState::Paused: return "Paused";
    case GameState::Won: return "Won";
    case GameState::Failed: return "Failed";
    case GameState::Skipped: return "Skipped";
  }
  return "GameState(?)";
}

}  // namespace Corvane::GameSystem
