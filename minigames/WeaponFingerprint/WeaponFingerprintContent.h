#pragma once
// The dusting level as the content knows it: its scene, default level, scene data, weapon and
// brush models and shop names; the authored records (the weapon's sides and prints, the brush's
// rest points and dust, the cameras, the bag's path); its registration and its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::WeaponFingerprint {

inline constexpr const char* WeaponFingerprintScenePath = "Scenes/WeaponFingerprint";
inline constexpr const char* WeaponFingerprintLevelAsset = "Levels/WeaponFingerprint01";
inline constexpr const char* WeaponFingerprintSceneAsset = "WeaponFingerprint/Scene";
inline constexpr const char* WeaponFingerprintGunPrefab = "WeaponFingerprint/Gun";
inline constexpr const char* WeaponFingerprintSlotPrefab = "WeaponFingerprint/PrintSlot";
/// The brush models of the shop set are this prefix followed by the variant's name.
inline constexpr const char* WeaponFingerprintBrushPrefix = "WeaponFingerprint/Brush/";
inline constexpr const char* WeaponFingerprintShopSet = "Shop/Brushes";
inline constexpr int kWeaponFingerprintCanvasOrder = 8;

struct PrintData {
  std::string name;
  /// Index of the side it is dusted from.
  int side = 0;
  /// On the weapon's root; the print faces the root's +Y turned by `turn` (Euler degrees).
  glm::vec3 position{0.0f};
  glm::vec3 turn{0.0f};
  glm::vec2 size{0.0f};
  int texels = 16;
  float targetRatio = 0.9f;
  ENGINE_JSON_MEMBERS(PrintData, name, side, position, turn, size, texels, targetRatio)
};

struct WeaponSceneData {
  glm::vec3 weaponSpawn{0.0f};
  glm::vec3 weaponSize{0.0f};
  /// Per side, the root's Euler angles that show it.
  std::vector<glm::vec3> sides;
  std::vector<PrintData> prints;
  /// The weapon's path into the bag, from where it lies.
  std::vector<glm::vec3> outroPath;
  float outroSpeed = 1.0f;
  std::vector<glm::vec3> idlePositions;
  glm::vec3 markerCenter{0.0f};
  float markerRadius = 1.0f;
  /// The dust's particle object; empty for none.
  std::string dustParticles;
  float strokeRadius = 0.05f;
  glm::vec3 playingCamera{0.0f};
  glm::vec3 preWonCamera{0.0f};
  std::vector<glm::vec3> bagPath;
  float bagSpeed = 1.0f;
  ENGINE_JSON_MEMBERS(WeaponSceneData, weaponSpawn, weaponSize, sides, prints, outroPath, outroSpeed, idlePositions,
                      markerCenter, markerRadius, dustParticles, strokeRadius, playingCamera, preWonCamera, bagPath,
                      bagSpeed)
};

/// The scene data; null (and the resource log line) when missing or unreadable.
std::shared_ptr<WeaponSceneData> LoadScene();

void RegisterWeaponFingerprintContent();
/// What the level's code takes for granted of a level asset, its scene data and its shop set;
/// empty when all holds.
std::vector<std::string> CheckWeaponFingerprintLevel(std::string_view levelAsset);

LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::WeaponFingerprint
