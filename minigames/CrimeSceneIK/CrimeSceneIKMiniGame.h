#pragma once
// The crime-reconstruction level's authored settings: the scenario template it plays.
#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::CrimeSceneIK {

class CrimeSceneIKMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "CrimeSceneIKMiniGame";

  /// Prefab of the scenario.
  std::string scenario;
  const std::string& Scenario() const { return scenario; }

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<CrimeSceneIKMiniGame>(),
                          std::tuple{engine::JsonMember("scenario", &CrimeSceneIKMiniGame::scenario)});
  }
};

}  // namespace Corvane::MiniGames::CrimeSceneIK
