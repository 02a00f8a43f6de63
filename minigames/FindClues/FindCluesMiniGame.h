#pragma once
// The search level's authored settings: the room to furnish the scene with, its clues and where
// they go, the level's gravity and the idle time before the furniture pulses.
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::FindClues {

enum class ClueType : int { Pistol = 0, Duck = 1, Glove = 2, Knife = 3 };
enum class ClueHolderType : int { Default = 0, Wall = 1 };

class FindCluesMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "FindCluesMiniGame";

  /// World gravity while the level runs, along world up (m/s²).
  float gravity = -20.0f;
  /// Seconds without a touch before the furniture pulses.
  float reminderTime = 5.0f;
  /// Prefab of the room.
  std::string room;
  /// Each clue in a random free holder; otherwise by clueHolderIndex.
  bool randomPlacement = false;
  /// Prefabs of the clues, in placement order.
  std::vector<std::string> clues;
  /// Without random placement: the holder index of the n-th placed clue.
  std::vector<int> clueHolderIndex;

  static constexpr auto JsonMembers() {
    return std::tuple_cat(SceneLevelMembers<FindCluesMiniGame>(),
                          std::tuple{engine::JsonMember("gravity", &FindCluesMiniGame::gravity),
                                     engine::JsonMember("reminderTime", &FindCluesMiniGame::reminderTime),
                                     engine::JsonMember("room", &FindCluesMiniGame::room),
                                     engine::JsonMember("randomPlacement", &FindCluesMiniGame::randomPlacement),
                                     engine::JsonMember("clues", &FindCluesMiniGame::clues),
                                     engine::JsonMember("clueHolderIndex", &FindCluesMiniGame::clueHolderIndex)});
  }
};

}  // namespace Corvane::MiniGames::FindClues
