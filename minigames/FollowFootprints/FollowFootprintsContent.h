#pragma once
// The footprints level as the content knows it: its scene, default level and scene data; the
// authored records (the detective, the hidden objects, the footprints, the obstacles); its
// registration and its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/scene/GameObject.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::FollowFootprints {

class Target;
class Walker;

inline constexpr const char* ScenePath = "Scenes/FollowFootprints";
inline constexpr const char* LevelAsset = "Levels/FollowFootprints01";
inline constexpr const char* SceneAsset = "FollowFootprints/Scene";
/// The level canvas lies over the menus and under the shop strip.
inline constexpr int kCanvasOrder = 8;

struct WalkerData {
  glm::vec3 position{0.0f};
  /// World units per joystick step at full deflection; a step is one finger update (a frame).
  float walkSpeedMultiplier = 0.02f;
  float fov = 60.0f;
  int rayCount = 6;
  float footprintGaze = 3.0f;
  float waitingAnimationTime = 5.0f;
  ENGINE_JSON_MEMBERS(WalkerData, position, walkSpeedMultiplier, fov, rayCount, footprintGaze, waitingAnimationTime)
};

struct TargetData {
  std::string name;
  /// "Body" or "Hint".
  std::string type = "Hint";
  glm::vec3 position{0.0f};
  glm::vec3 size{0.3f, 0.3f, 0.3f};
  float visibilityCutoff = 2.0f;
  float highlight = 3.0f;
  ENGINE_JSON_MEMBERS(TargetData, name, type, position, size, visibilityCutoff, highlight)
};

struct BoxData {
  std::string name;
  glm::vec3 position{0.0f};
  glm::vec3 size{0.2f, 0.05f, 0.3f};
  ENGINE_JSON_MEMBERS(BoxData, name, position, size)
};

struct FootprintsSceneData {
  WalkerData walker;
  std::vector<TargetData> targets;
  std::vector<BoxData> footprints;
  std::vector<BoxData> obstacles;
  /// The overhead camera.
  glm::vec3 cameraPosition{0.0f, 9.0f, 0.0f};
  float cameraFieldOfView = 60.0f;
  int cameraPriority = 20;
  /// Canvas units the knob travels at full speed.
  float knobRange = 150.0f;
  ENGINE_JSON_MEMBERS(FootprintsSceneData, walker, targets, footprints, obstacles, cameraPosition, cameraFieldOfView,
                      cameraPriority, knobRange)
};

/// The scene asset; null (and the resource log line) when missing or unreadable.
std::shared_ptr<FootprintsSceneData> LoadFootprintsScene();

/// A hidden object under `parent` at its place: trigger box on "BlackLight", look and ring, seen
/// by `walker`.
Target& BuildTarget(engine::GameObject& parent, const TargetData& data, Walker& walker);

/// The scene (the level class comes with Registration).
void RegisterFollowFootprintsContent();
/// What the footprints level's code takes for granted of a level asset and its scene data;
/// empty when all holds. Call after the content is registered.
std::vector<std::string> CheckFollowFootprintsLevel(std::string_view levelAsset);

/// The footprints level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::FollowFootprints
