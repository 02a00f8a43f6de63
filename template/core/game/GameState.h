#pragma once
#include <cstdint>
#include <string_view>

namespace Corvane::GameSystem {

enum class GameState : std::int32_t { Ready = 0, Playing = 1, Paused = 2, Won = 3, Failed = 4, Skipped = 5 };

/// "Ready", "Playing", ...; "GameState(?)" for a value outside the enumeration.
std::string_view ToString(GameState state);

}  // namespace Corvane::GameSystem
