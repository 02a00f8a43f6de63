#pragma once
// The evidence board level's authored settings: the board template it plays.
#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::CrimeBoard {

class CrimeBoardMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "CrimeBoardMiniGame";

  /// The prefab whose root is the board's Levels.
  std::string levelPrefab;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<CrimeBoardMiniGame>(),
                          std::tuple{engine::JsonMember("levelPrefab", &CrimeBoardMiniGame::levelPrefab)});
  }
};

}  // namespace Corvane::MiniGames::CrimeBoard
