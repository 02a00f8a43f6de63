#pragma once
// The chalk-outline level as the content knows it: its scene, default level, scene data, chalk
// model and shop names; the authored scene records (the body, the outline path, the chalk and
// its tuning, the floor and its painting, the light, the cameras, the bar, the photo and the
// fog); its registration and its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/scene/GameObject.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::ChalkOutline {

inline constexpr const char* ChalkOutlineScenePath = "Scenes/ChalkOutline";
inline constexpr const char* ChalkOutlineLevelAsset = "Levels/ChalkOutline01";
inline constexpr const char* ChalkOutlineSceneAsset = "ChalkOutline/CrimeScene";
/// The chalk models of the shop set are this prefix followed by the variant's name.
inline constexpr const char* ChalkOutlineChalkPrefix = "ChalkOutline/Chalk/";
inline constexpr const char* ChalkOutlineShopSet = "Shop/Chalks";
/// The level canvas lies over the menus and under the shop strip.
inline constexpr int kChalkOutlineCanvasOrder = 8;

struct ChalkSceneData {
  glm::vec3 bodyCenter{0.0f};
  glm::vec3 bodySize{0.0f};
  /// The outline path's points on the floor, from its start to its end.
  std::vector<glm::vec3> outline;
  /// The chalk's path speed while held, world units a second.
  float chalkMoveSpeed = 0.0f;
  /// Seconds from the level's start to play, and of the light's dimming.
  float gameStartDelay = 0.0f;
  float lightCloseDuration = 0.0f;
  float lightIntensity = 1.0f;
  glm::vec3 lightPosition{0.0f};
  /// The floor quad (x by z) at the origin and its texels a side; the chalk's stroke radius.
  glm::vec2 floorSize{0.0f};
  int floorTexels = 0;
  float strokeRadius = 0.0f;
  glm::vec3 camera{0.0f};
  glm::vec3 photoCamera{0.0f};
  int photoWidth = 0;
  int photoHeight = 0;
  /// Canvas units of a full bar.
  float sliderFillMaxWidth = 0.0f;
  glm::vec2 hintPosition{0.0f};
  float fogStart = 0.0f;
  float fogEnd = 20.0f;
  bool localFogEnabled = false;
  ENGINE_JSON_MEMBERS(ChalkSceneData, bodyCenter, bodySize, outline, chalkMoveSpeed, gameStartDelay, lightCloseDuration,
                      lightIntensity, lightPosition, floorSize, floorTexels, strokeRadius, camera, photoCamera,
                      photoWidth, photoHeight, sliderFillMaxWidth, hintPosition, fogStart, fogEnd, localFogEnabled)
};

/// The scene data; null (and the resource log line) when missing or unreadable.
std::shared_ptr<ChalkSceneData> LoadScene();

/// The scene and the chalk models (the level class comes with Registration).
void RegisterChalkOutlineContent();
/// What the level's code takes for granted of a level asset, its scene data and its shop set;
/// empty when all holds. Call after the content is registered.
std::vector<std::string> CheckChalkOutlineLevel(std::string_view levelAsset);

/// The chalk-outline level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::ChalkOutline
