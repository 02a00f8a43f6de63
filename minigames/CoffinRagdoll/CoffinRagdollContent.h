#pragma once
// The coffin level as the content knows it: its scene, default level, scene data, coffin models
// and shop set; the authored scene record (camera, table, bodies, hold point, coffin spot and the
// flick's tuning); its registration and its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::CoffinRagdoll {

inline constexpr const char* CoffinRagdollScenePath = "Scenes/CoffinRagdoll";
inline constexpr const char* CoffinRagdollLevelAsset = "Levels/CoffinRagdoll01";
inline constexpr const char* CoffinRagdollSceneAsset = "CoffinRagdoll/Morgue";
/// The coffin models are this prefix followed by the variant's name.
inline constexpr const char* CoffinRagdollCoffinPrefix = "CoffinRagdoll/Coffin/";
inline constexpr const char* CoffinRagdollCoffinShop = "Shop/Coffins";
/// The level canvas lies over the menus and under the shop strip.
inline constexpr int kCoffinRagdollCanvasOrder = 8;

/// A body's parts, in metres: it lies along x, head to +x.
inline constexpr glm::vec3 kTorsoSize{0.5f, 0.2f, 0.35f};
inline constexpr glm::vec3 kHeadSize{0.22f, 0.2f, 0.22f};
inline constexpr glm::vec3 kLegsSize{0.7f, 0.18f, 0.3f};
inline constexpr float kTorsoMass = 3.0f;
inline constexpr float kHeadMass = 1.0f;
inline constexpr float kLegsMass = 2.0f;

struct CoffinRagdollSceneData {
  glm::vec3 camera{0.0f};
  glm::vec3 cameraLook{0.0f};
  glm::vec3 tableCenter{0.0f};
  glm::vec3 tableSize{0.0f};
  /// Where each body's torso lies; the first is `firstRagdoll` when `firstBodyFirst`.
  std::vector<glm::vec3> bodies;
  bool firstBodyFirst = false;
  bool startFrozen = false;
  /// The point in front of the camera where a held body is carried.
  glm::vec3 holdPoint{0.0f};
  /// Where the coffins stand.
  glm::vec3 coffinSpot{0.0f};
  /// World units of carry per scaled finger pixel.
  float dragMultiplier = 0.0f;
  /// Scaled finger delta per update.
  float speedCutoff = 0.0f;
  float divergenceCutoff = 0.0f;
  glm::vec2 throwRange{1.0f, 1.0f};
  float deltaSmoothing = 0.1f;
  float throwTimeTotal = 1.0f;
  /// The bodies' muscle spring at rest (limp), 1/s².
  float muscleSpring = 0.0f;
  ENGINE_JSON_MEMBERS(CoffinRagdollSceneData, camera, cameraLook, tableCenter, tableSize, bodies, firstBodyFirst,
                      startFrozen, holdPoint, coffinSpot, dragMultiplier, speedCutoff, divergenceCutoff, throwRange,
                      deltaSmoothing, throwTimeTotal, muscleSpring)
};

/// The scene data; null (and the resource log line) when missing or unreadable.
std::shared_ptr<CoffinRagdollSceneData> LoadScene();

/// The scene and the coffin models (the level class comes with Registration).
void RegisterCoffinRagdollContent();
/// What the level's code takes for granted of a level asset, its scene data and its shop set;
/// empty when all holds. Call after the content is registered.
std::vector<std::string> CheckCoffinRagdollLevel(std::string_view levelAsset);

/// The coffin level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::CoffinRagdoll
