#pragma once
// The eye level as the content knows it: its scene, default level and scene data (the eye's
// surfaces, the target, the floaters, the laser's tuning); the builder of its scene; its
// registration and its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::KillersImage {

inline constexpr const char* ScenePath = "Scenes/KillersImage";
inline constexpr const char* LevelAsset = "Levels/KillersImage01";
inline constexpr const char* SceneAsset = "KillersImage/Eye";
/// The level canvas lies over the menus and under the shop strip.
inline constexpr int kCanvasOrder = 8;

struct LaserData {
  int bounceCount = 3;
  float lastRayLength = 0.5f;
  float aimRange = 1.0f;
  /// World units across a beam segment at its start.
  float segmentWidth = 0.012f;
  ENGINE_JSON_MEMBERS(LaserData, bounceCount, lastRayLength, aimRange, segmentWidth)
};

/// A box on the beam's layer, axis-aligned in the eye.
struct SurfaceData {
  std::string name;
  glm::vec3 position{0.0f};
  glm::vec3 size{0.1f};
  /// Lights up where the beam touches it.
  bool mirror = true;
  ENGINE_JSON_MEMBERS(SurfaceData, name, position, size, mirror)
};

struct TargetData {
  glm::vec3 position{0.0f};
  glm::vec3 size{0.1f};
  float completionTime = 2.0f;
  ENGINE_JSON_MEMBERS(TargetData, position, size, completionTime)
};

struct FloaterData {
  glm::vec3 position{0.0f};
  float radius = 0.04f;
  float range = 0.08f;
  ENGINE_JSON_MEMBERS(FloaterData, position, radius, range)
};

struct GaugeData {
  float ease = 0.2f;
  float zRange = 10.0f;
  ENGINE_JSON_MEMBERS(GaugeData, ease, zRange)
};

struct EyeData {
  float maxLaserAngle = 30.0f;
  float maxSlideDelta = 500.0f;
  LaserData laser;
  /// Where the tool waits during the intro, and where it aims from.
  glm::vec3 toolStart{0.0f, 0.0f, 1.5f};
  glm::vec3 toolInPlay{0.0f};
  std::vector<SurfaceData> surfaces;
  TargetData target;
  std::vector<FloaterData> floaters;
  GaugeData gauge;
  ENGINE_JSON_MEMBERS(EyeData, maxLaserAngle, maxSlideDelta, laser, toolStart, toolInPlay, surfaces, target, floaters, gauge)
};

/// The scene asset; null (and the resource log line) when missing or unreadable.
std::shared_ptr<EyeData> LoadEye();

/// What the eye level's code takes for granted of a level asset and its scene data; empty when
/// all holds. Call after the content is registered.
std::vector<std::string> CheckKillersImageLevel(std::string_view levelAsset);

/// The eye level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::KillersImage
