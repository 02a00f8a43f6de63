#pragma once
// The runner level's asset: the template of the whole track, runner, camera rig and clue bar.
#include <string>
#include <tuple>

#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::ClueRunner {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "ClueRunner";

class ClueRunnerMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "ClueRunnerMiniGame";

  /// A registered prefab: the level object with a `Levels` on its root.
  std::string levelPrefab;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<ClueRunnerMiniGame>(),
                          std::tuple{engine::JsonMember("levelPrefab", &ClueRunnerMiniGame::levelPrefab)});
  }
};

}  // namespace Corvane::MiniGames::ClueRunner
