#pragma once
// The eye level's asset: a scene level with no settings of its own; the scene holds the intro,
// the eye's inside and the laser.
#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::KillersImage {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "KillersImage";

class KillersImageMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "KillersImageMiniGame";

  static constexpr auto JsonMembers() { return SceneLevelMembers<KillersImageMiniGame>(); }
};

}  // namespace Corvane::MiniGames::KillersImage
