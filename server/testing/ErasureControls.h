#pragma once
// Test control of the stand-in backend's erasure records: moves a player's record on, as the
// backend's own schedule would (IN_PROGRESS, SUCCEEDED or FAILED).
#include <cstdint>
#include <string>

#include "server/testing/TestBackend.h"

namespace Dunmere::Backend::Testing {

/// False when the player has no erasure record. ArgumentException for an unknown state.
bool MoveErasureOn(TestBackend& backend, const std::string& playerId, const std::string& state);

}  // namespace Dunmere::Backend::Testing
