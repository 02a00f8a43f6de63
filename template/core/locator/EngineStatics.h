#pragma once
// Template statics (the registry, singleton flags, the save map) live for one engine: the first
// touch under an engine arranges their reset for when that engine goes, so no test sees another's.
#include <functional>

namespace Corvane::detail {

/// Runs `reset` when the current engine shuts down, once per engine: `hooked` is the caller's
/// flag (cleared with the reset). Does nothing without a live engine.
void ResetWithEngine(bool& hooked, std::function<void()> reset);

}  // namespace Corvane::detail
