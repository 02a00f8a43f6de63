#pragma once
// The crematorium level as the content knows it: its scene, default level, scene data and coffin
// model; the authored scene record (camera, the row of coffins, the hold point, the incinerator
// and the carry's tuning); its registration and its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::Crematorium {

inline constexpr const char* CrematoriumScenePath = "Scenes/Crematorium";
inline constexpr const char* CrematoriumLevelAsset = "Levels/Crematorium01";
inline constexpr const char* CrematoriumSceneAsset = "Crematorium/Furnace";
/// The coffin model a level asset may name as its `coffinPrefab`.
inline constexpr const char* CrematoriumCoffinModel = "Crematorium/Coffin";
/// The level canvas lies over the menus.
inline constexpr int kCrematoriumCanvasOrder = 8;

/// A coffin, in metres: it lies along z, its foot towards the incinerator.
inline constexpr glm::vec3 kCoffinSize{0.6f, 0.35f, 1.6f};
inline constexpr float kCoffinMass = 20.0f;

struct CrematoriumSceneData {
  glm::vec3 camera{0.0f};
  glm::vec3 cameraLook{0.0f};
  /// Where each coffin stands (its bottom's centre); the first is picked first.
  std::vector<glm::vec3> coffins;
  bool startFrozen = false;
  /// The point in front of the camera where a held coffin is carried.
  glm::vec3 holdPoint{0.0f};
  /// The incinerator's mouth (its bottom's centre) and the launch target inside it.
  glm::vec3 incinerator{0.0f};
  glm::vec3 incineratorTarget{0.0f};
  /// The furnace light's intensity at rest.
  float furnaceIntensity = 1.0f;
  /// World units of carry per scaled finger pixel.
  float dragMultiplier = 0.0f;
  /// Scaled finger delta per update; authored, never consulted by a launch.
  float speedCutoff = 0.0f;
  float divergenceCutoff = 0.0f;
  glm::vec2 throwRange{1.0f, 1.0f};
  float deltaSmoothing = 0.1f;
  float throwTimeTotal = 1.0f;
  ENGINE_JSON_MEMBERS(CrematoriumSceneData, camera, cameraLook, coffins, startFrozen, holdPoint, incinerator,
                      incineratorTarget, furnaceIntensity, dragMultiplier, speedCutoff, divergenceCutoff, throwRange,
                      deltaSmoothing, throwTimeTotal)
};

/// The scene data; null (and the resource log line) when missing or unreadable.
std::shared_ptr<CrematoriumSceneData> LoadScene();

/// The scene and the coffin model (the level class comes with Registration).
void RegisterCrematoriumContent();
/// What the level's code takes for granted of a level asset and its scene data; empty when all
/// holds. Call after the content is registered.
std::vector<std::string> CheckCrematoriumLevel(std::string_view levelAsset);

/// The crematorium level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::Crematorium
