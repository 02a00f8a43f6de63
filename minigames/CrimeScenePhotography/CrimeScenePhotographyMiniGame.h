#pragma once
// The photography level's asset: a scene level with no settings of its own; the scene holds the
// evidence, the search camera and the card the photos show on.
#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "CrimeScenePhotography";

class CrimeScenePhotographyMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "CrimeScenePhotographyMiniGame";

  static constexpr auto JsonMembers() { return SceneLevelMembers<CrimeScenePhotographyMiniGame>(); }
};

}  // namespace Corvane::MiniGames::CrimeScenePhotography
