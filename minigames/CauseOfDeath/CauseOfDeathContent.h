#pragma once
// The morgue level as the content knows it: its scene, default level, room data, prefab and shop
// names; the authored room records (the table and the body on it, the UV lamp with its bounds, the
// room light and camera, the marks on the body); the builders of the objects its scene and prefabs
// are made of; its registration and its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/scene/GameObject.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::CauseOfDeath {

class BlackLightSource;
class InvestigationProgressBar;

inline constexpr const char* CauseOfDeathScenePath = "Scenes/CauseOfDeath";
inline constexpr const char* CauseOfDeathLevelAsset = "Levels/CauseOfDeath01";
inline constexpr const char* CauseOfDeathRoomAsset = "CauseOfDeath/Morgue";
/// Mark templates are this prefix followed by the mark's name in the room data.
inline constexpr const char* CauseOfDeathMarkPrefix = "CauseOfDeath/Mark/";
inline constexpr const char* CauseOfDeathBarPiecePrefab = "CauseOfDeath/BarPiece";
/// The lamp models of the shop set.
inline constexpr const char* CauseOfDeathLampPrefix = "CauseOfDeath/Lamp/";
inline constexpr const char* CauseOfDeathLampShopSet = "Shop/UVLamps";
/// The level canvas lies over the menus and under the shop strip.
inline constexpr int kCauseOfDeathCanvasOrder = 8;

/// The counter bar's pieces, canvas units: their size and the gap between two.
inline constexpr glm::vec2 kBarPieceSize{80.0f, 80.0f};
inline constexpr float kBarPiecePadding = 12.0f;
/// The bar as built, holding its bottom and top pieces; it grows by a step per middle piece.
inline constexpr glm::vec2 kBarSize{kBarPieceSize.x + 20.0f, 2 * kBarPieceSize.y + kBarPiecePadding};
/// The top-anchored top piece, and under it the place of the highest middle piece.
inline constexpr float kTopBarPieceY = -kBarPieceSize.y / 2;
inline constexpr float kMiddleBarPieceY = kTopBarPieceY - kBarPieceSize.y - kBarPiecePadding;

struct MorgueBoxData {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
  ENGINE_JSON_MEMBERS(MorgueBoxData, center, size)
};

struct MorgueLampData {
  glm::vec3 position{0.0f};
  /// World x within ±bounds.x, world z within ±bounds.y; none until authored.
  glm::vec2 bounds{0.0f};
  float moveSpeed = 1.0f;
  /// The light and the aim point, local to the lamp.
  glm::vec3 light{0.0f};
  glm::vec3 target{0.0f, -1.0f, 0.0f};
  ENGINE_JSON_MEMBERS(MorgueLampData, position, bounds, moveSpeed, light, target)
};

struct MorgueMarkData {
  /// The prefab is CauseOfDeathMarkPrefix followed by this name.
  std::string name;
  glm::vec3 position{0.0f};
  glm::vec3 size{0.0f};
  std::string image;
  std::string shortDescription;
  bool correctChoice = false;
  ENGINE_JSON_MEMBERS(MorgueMarkData, name, position, size, image, shortDescription, correctChoice)
};

struct MorgueData {
  MorgueBoxData table;
  MorgueBoxData body;
  MorgueLampData lamp;
  glm::vec3 roomLight{0.0f};
  float roomLightIntensity = 2.0f;
  glm::vec3 camera{0.0f};
  std::vector<MorgueMarkData> marks;
  ENGINE_JSON_MEMBERS(MorgueData, table, body, lamp, roomLight, roomLightIntensity, camera, marks)
};

/// The room asset; null (and the resource log line) when missing or unreadable.
std::shared_ptr<MorgueData> LoadRoom();

/// A mark template on `root`: on the "BlackLight" layer at its place, with its collider, its
/// material, its ring and its own camera.
void BuildMark(engine::GameObject& root, const MorgueMarkData& data);
/// The UV lamp on `root`, at its place: its light, its aim point and the swinging model holder.
BlackLightSource& BuildLamp(engine::GameObject& root, const MorgueLampData& data);
/// A counter-bar piece on `root`, anchored at `anchor` of its parent, `y` units from it.
void BuildBarPiece(engine::GameObject& root, glm::vec2 anchor, float y);
/// The middle piece's template (CauseOfDeathBarPiecePrefab): top-anchored at kMiddleBarPieceY.
void BuildMiddleBarPiece(engine::GameObject& root);
/// The counter bar under `parent` (kBarSize, pivoted at its top centre), with its bottom and top
/// pieces; its middle pieces come from CauseOfDeathBarPiecePrefab.
InvestigationProgressBar& BuildProgressBar(engine::GameObject& parent);

/// The scene, the mark, bar-piece and lamp-model templates (the level class comes with
/// Registration).
void RegisterCauseOfDeathContent();
/// What the morgue level's code takes for granted of a level asset, its marks, its room, its
/// verdict asset and its shop set; empty when all holds. Call after the content is registered.
std::vector<std::string> CheckCauseOfDeathLevel(std::string_view levelAsset);

/// The morgue level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::CauseOfDeath
