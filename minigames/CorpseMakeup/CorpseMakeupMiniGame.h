#pragma once
// The corpse make-up level's asset: no settings of its own; its first shop set holds the
// lipsticks, its second the foundation sponges.
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::CorpseMakeup {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "CorpseMakeup";

class CorpseMakeupMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "CorpseMakeupMiniGame";

  static constexpr auto JsonMembers() { return SceneLevelMembers<CorpseMakeupMiniGame>(); }
};

}  // namespace Corvane::MiniGames::CorpseMakeup
