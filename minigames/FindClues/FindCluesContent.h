#pragma once
// The search level's content: its names (scene, default level, templates, room asset), the
// authored data of a room, the builders of its templates, its registration and the content
// check of a level.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "minigames/FindClues/FindCluesMiniGame.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::FindClues {

inline constexpr const char* ScenePath = "Scenes/FindClues";
inline constexpr const char* LevelAsset = "Levels/FindClues01";
inline constexpr const char* RoomPrefab = "FindClues/DefaultRoom";
inline constexpr const char* RoomAsset = "FindClues/DefaultRoom";
/// Clue templates are this prefix followed by the clue's name in the room data.
inline constexpr const char* CluePrefix = "FindClues/Clue/";
/// The found-clue slot, the point its clue flies to, and the burst of a broken vase.
inline constexpr const char* IndicatorPrefab = "FindClues/ClueIndicator";
inline constexpr const char* TargetPrefab = "FindClues/ClueTarget";
inline constexpr const char* BurstPrefab = "FindClues/Burst";
/// Canvas units of a slot's side.
inline constexpr float kSlotSize = 140.0f;

// Vectors are arrays of three numbers; any other length makes the whole room unreadable.
struct FurnitureData {
  std::string name;
  /// "Animation", "ShapeKey", "Tween", "Breakable" or "Draggable".
  std::string kind;
  glm::vec3 position{0.0f};
  /// The collider that takes the tap while closed (the whole item for the other kinds).
  glm::vec3 closedCenter{0.0f};
  glm::vec3 closedSize{0.0f};
  /// The collider of the opened state (Animation and ShapeKey).
  glm::vec3 openCenter{0.0f};
  glm::vec3 openSize{0.0f};
  /// Animation: seconds of an open; ShapeKey: seconds per shape; Tween: seconds of a tilt.
  float seconds = 0.5f;
  int shapes = 0;
  glm::vec3 tilt{0.0f};
  glm::vec3 offset{0.0f};

  ENGINE_JSON_MEMBERS(FurnitureData, name, kind, position, closedCenter, closedSize, openCenter, openSize, seconds,
                      shapes, tilt, offset)
};

struct HolderPoseData {
  int clueType = 0;
  glm::vec3 localPosition{0.0f};
  glm::vec3 localRotation{0.0f};
  glm::vec3 localScale{1.0f};

  ENGINE_JSON_MEMBERS(HolderPoseData, clueType, localPosition, localRotation, localScale)
};

struct HolderData {
  std::string name;
  glm::vec3 position{0.0f};
  /// 0 on a surface, 1 on a wall.
  int holderType = 0;
  std::vector<HolderPoseData> positionData;

  ENGINE_JSON_MEMBERS(HolderData, name, position, holderType, positionData)
};

struct ClueData {
  std::string name;
  int clueType = 0;
  float radius = 0.25f;
  /// Sample points in the clue's space.
  std::vector<glm::vec3> points;

  ENGINE_JSON_MEMBERS(ClueData, name, clueType, radius, points)
};

struct RoomData {
  std::vector<FurnitureData> furniture;
  std::vector<HolderData> holders;
  std::vector<ClueData> clues;

  ENGINE_JSON_MEMBERS(RoomData, furniture, holders, clues)
};

/// Null (logged) when the asset is missing or does not read.
std::shared_ptr<RoomData> LoadRoom(std::string_view asset);

// Template builders, as the registration uses them; each throws std::invalid_argument on data
// it cannot build.
/// The room of `asset` on `root`: floor, back wall, furniture, holders, then the Room (so a room
/// whose data does not build has none).
void BuildRoom(engine::GameObject& root, std::string_view asset);
/// One item of furniture under `room`, by its kind.
void BuildFurniture(const FurnitureData& data, engine::GameObject& room);
void BuildClue(engine::GameObject& root, const ClueData& data);
/// A found-clue slot whose clue flies to a TargetPrefab.
void BuildIndicator(engine::GameObject& root);

/// The icon of a clue type in the slots; null for a type without one.
const engine::Sprite* SpriteOf(ClueType type);

/// The search mini-game as the content lists it.
LevelSystem::MiniGame Registration();

/// What the search level's code takes for granted of a level asset and its room and clue
/// templates; empty when all holds. Call after the content is registered.
std::vector<std::string> CheckFindCluesLevel(std::string_view levelAsset);

}  // namespace Corvane::MiniGames::FindClues
