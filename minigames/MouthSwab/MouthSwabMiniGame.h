#pragma once
// The mouth swab level's authored data: the zone templates it plays, by prefab name.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::MouthSwab {

/// The mini-game's name, in its registration and its errors.
inline constexpr const char* kMiniGameName = "MouthSwab";

class MouthSwabMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "MouthSwabMiniGame";

  /// In the level's order; the last is played first.
  std::vector<std::string> mouthSalivaControllers;
  const std::vector<std::string>& MouthSalivaControllers() const { return mouthSalivaControllers; }

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<MouthSwabMiniGame>(),
                          std::tuple{engine::JsonMember("mouthSalivaControllers", &MouthSwabMiniGame::mouthSalivaControllers)});
  }
};

}  // namespace Corvane::MiniGames::MouthSwab
