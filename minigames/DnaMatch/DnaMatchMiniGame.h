#pragma once
// The DNA level's authored settings: the fragment templates and the slot templates, fragment i
// belonging in slot i.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::DnaMatch {

class DnaMatchMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "DnaMatchMiniGame";

  struct MiniGameSettings {
    /// Kept with the level; the result follows the scan instead.
    float completeLevelDelay = 0.0f;
    /// Prefabs of the loose fragments, in id order.
    std::vector<std::string> playableDnaDatas;
    /// Prefabs of the slots, in id order; the stack takes the first three.
    std::vector<std::string> staticDnaDatas;

    ENGINE_JSON_MEMBERS(MiniGameSettings, completeLevelDelay, playableDnaDatas, staticDnaDatas)
  };

  MiniGameSettings miniGameSettings;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<DnaMatchMiniGame>(),
                          std::tuple{engine::JsonMember("miniGameSettings", &DnaMatchMiniGame::miniGameSettings)});
  }
};

}  // namespace Corvane::MiniGames::DnaMatch
