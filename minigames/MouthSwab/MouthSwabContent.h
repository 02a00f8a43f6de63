#pragma once
// The mouth swab level as the content knows it: its scene, default level, zone asset and prefab
// names; the authored zone record (each zone's camera, look-at point and saliva patches); the
// builder of a zone template; its registration and content check.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/scene/GameObject.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::MouthSwab {

inline constexpr const char* MouthSwabScenePath = "Scenes/MouthSwab";
inline constexpr const char* MouthSwabLevelAsset = "Levels/MouthSwab01";
inline constexpr const char* MouthSwabZonesAsset = "MouthSwab/Zones";
/// Zone templates are this prefix followed by the zone's name.
inline constexpr const char* MouthSwabZonePrefix = "MouthSwab/Zone/";
/// The level canvas lies over the menus and under the shop strip.
inline constexpr int kMouthSwabCanvasOrder = 8;

struct ZoneCamera {
  glm::vec3 position{0.0f};
  int priority = 10;
  ENGINE_JSON_MEMBERS(ZoneCamera, position, priority)
};

/// A saliva patch: a quad facing the camera (−z), `size` across x and y.
struct SalivaPatch {
  glm::vec3 center{0.0f};
  glm::vec2 size{1.0f, 1.0f};
  bool renderer = true;
  bool collider = true;
  float targetSalivaRatio = 95.0f;
  float salivaChangeSpeed = 1.0f;
  /// Blend shape 2's authored weight: above 0 starts the patch partly wiped.
  float startWeight = 0.0f;
  /// The swab's look-at point while the tip is inside, when given.
  std::optional<glm::vec3> lookAt;
  ENGINE_JSON_MEMBERS(SalivaPatch, center, size, renderer, collider, targetSalivaRatio, salivaChangeSpeed, startWeight,
                      lookAt)
};

struct SalivaZone {
  std::string name;
  glm::vec3 lookAt{0.0f};
  std::optional<ZoneCamera> camera;
  std::vector<SalivaPatch> patches;
  ENGINE_JSON_MEMBERS(SalivaZone, name, lookAt, camera, patches)
};

struct SalivaZones {
  std::vector<SalivaZone> zones;
  ENGINE_JSON_MEMBERS(SalivaZones, zones)
};

/// The zone asset; null (and the resource log line) when missing or unreadable.
std::shared_ptr<SalivaZones> LoadZones();
/// A zone template on `root`.
void BuildZone(engine::GameObject& root, const SalivaZone& zone);

void RegisterMouthSwabContent();
/// What the mouth swab level's code takes for granted of a level asset and its zones; empty when
/// all holds. Call after the content is registered.
std::vector<std::string> CheckMouthSwabLevel(std::string_view levelAsset);

LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::MouthSwab
