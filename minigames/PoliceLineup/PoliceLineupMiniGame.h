#pragma once
// The line-up level's authored settings: its suspects (templates, in line-up order), how many
// objective lines show, and the two waits of the end.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::PoliceLineup {

class PoliceLineupMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "PoliceLineupMiniGame";

  struct Settings {
    /// Prefabs of the suspects, in line-up order.
    std::vector<std::string> characters;
    int objectiveCount = 0;
    /// Seconds from the accusation to the suspects' end animations.
    float startEndAnimationDelay = 0.5f;
    /// Seconds from the end animations to the result.
    float startCompleteLevelDelay = 1.0f;

    ENGINE_JSON_MEMBERS(Settings, characters, objectiveCount, startEndAnimationDelay, startCompleteLevelDelay)
  };

  Settings settings;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<PoliceLineupMiniGame>(),
                          std::tuple{engine::JsonMember("settings", &PoliceLineupMiniGame::settings)});
  }
};

}  // namespace Corvane::MiniGames::PoliceLineup
