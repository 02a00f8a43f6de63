#pragma once
// The footprints level's asset: a scene level with no settings of its own; the scene holds the
// detective, the footprints, the hidden objects and the counters.
#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::FollowFootprints {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "FollowFootprints";

class FollowFootprintsMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "FollowFootprintsMiniGame";

  static constexpr auto JsonMembers() { return SceneLevelMembers<FollowFootprintsMiniGame>(); }
};

}  // namespace Corvane::MiniGames::FollowFootprints
