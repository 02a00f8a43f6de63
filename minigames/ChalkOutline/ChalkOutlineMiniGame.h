#pragma once
// The chalk-outline level's asset: no settings of its own; its first shop set holds the chalks.
#include <tuple>

#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::ChalkOutline {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "ChalkOutline";

class ChalkOutlineMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "ChalkOutlineMiniGame";

  static constexpr auto JsonMembers() { return SceneLevelMembers<ChalkOutlineMiniGame>(); }
};

}  // namespace Corvane::MiniGames::ChalkOutline
