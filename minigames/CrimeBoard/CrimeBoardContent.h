#pragma once
// The evidence board level as the content knows it: its scene, the board, rope and task-row
// prefabs, its registration and its level check.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::CrimeBoard {

inline constexpr const char* CrimeBoardScenePath = "Scenes/CrimeBoard";
inline constexpr const char* CrimeBoardLevelAsset = "Levels/CrimeBoard01";
inline constexpr const char* CrimeBoardBoardPrefab = "CrimeBoard/Board";
inline constexpr const char* CrimeBoardRopePrefab = "CrimeBoard/Rope";
inline constexpr const char* CrimeBoardTaskRowPrefab = "CrimeBoard/TaskRow";
/// The board template's items and tasks.
inline constexpr const char* CrimeBoardLayoutAsset = "CrimeBoard/Board";
/// The layers of the pinned items and of the board surface the string end slides on.
inline constexpr int kCrimeBoardEvidenceLayer = 12;
inline constexpr int kCrimeBoardSurfaceLayer = 13;
/// Where the board starts before it slides in to x 0.
inline constexpr float kCrimeBoardStartX = 4.0f;
/// The string end stands this far in front of the surface point under the finger.
inline constexpr glm::vec3 kCrimeBoardRopeOffset{0.0f, 0.0f, -0.2f};

/// One pinned item: its name, its place on the board, what it is (EvidenceType numbers) and the
/// kinds highlighted when it is picked.
struct BoardItemData {
  std::string name;
  glm::vec3 position{0.0f};
  std::vector<int> types;
  std::vector<int> matchable;
  ENGINE_JSON_MEMBERS(BoardItemData, name, position, types, matchable)
};

/// One task: its text in the list and the names of the items it joins.
struct BoardTaskData {
  std::string message;
  std::vector<std::string> items;
  ENGINE_JSON_MEMBERS(BoardTaskData, message, items)
};

struct BoardLayoutData {
  std::vector<BoardItemData> items;
  std::vector<BoardTaskData> tasks;
  ENGINE_JSON_MEMBERS(BoardLayoutData, items, tasks)
};

LevelSystem::MiniGame Registration();

/// What the level's code takes for granted of a level asset and its board, rope and row
/// templates; empty when all holds. Call after the content is registered.
std::vector<std::string> CheckCrimeBoardLevel(std::string_view levelAsset);

}  // namespace Corvane::MiniGames::CrimeBoard
