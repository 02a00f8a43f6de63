#pragma once
// The photography level as the content knows it: its scene, default level and scene data; the
// authored records (the search camera with its detection sphere, the evidence); the builders of
// the objects its scene is made of; its registration and its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/scene/GameObject.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

class CrimeSceneTarget;

inline constexpr const char* ScenePath = "Scenes/CrimeScenePhotography";
inline constexpr const char* LevelAsset = "Levels/CrimeScenePhotography01";
inline constexpr const char* SceneAsset = "CrimeScenePhotography/CrimeScene";
/// The level canvas lies over the menus and under the shop strip.
inline constexpr int kCanvasOrder = 8;
/// Canvas units: an icon of the list, the card and the photo on it.
inline constexpr float kIconSize = 140.0f;
inline constexpr glm::vec2 kPolaroidSize{640.0f, 760.0f};
inline constexpr float kPhotoSide = 580.0f;

struct SearchCameraData {
  /// It looks straight down from here.
  glm::vec3 position{0.0f, 4.0f, 0.0f};
  float fieldOfView = 60.0f;
  /// Outranks the game scene's state cameras.
  int priority = 20;
  float dragScale = 0.01f;
  glm::vec2 camDragLimit{1.0f, 1.0f};
  /// The detection sphere on the ground under the camera.
  float sphereRadius = 0.3f;
  ENGINE_JSON_MEMBERS(SearchCameraData, position, fieldOfView, priority, dragScale, camDragLimit, sphereRadius)
};

struct EvidenceData {
  std::string name;
  glm::vec3 position{0.0f};
  glm::vec3 size{0.3f, 0.1f, 0.3f};
  glm::vec4 color{1.0f};
  /// Listed pieces count towards the win and have an icon; others can still be photographed.
  bool listed = true;
  /// The photo camera's height over the piece, and the photo's pixels.
  float photoHeight = 1.2f;
  int photoSize = 512;
  ENGINE_JSON_MEMBERS(EvidenceData, name, position, size, color, listed, photoHeight, photoSize)
};

struct CrimeSceneData {
  SearchCameraData camera;
  std::vector<EvidenceData> evidence;
  /// The colour frame: its colours and how near the view must come.
  glm::vec4 frameStartColor{1.0f, 1.0f, 1.0f, 0.06f};
  glm::vec4 frameTargetingColor{0.2f, 1.0f, 0.2f, 0.22f};
  float frameMaxDistance = 1.0f;
  ENGINE_JSON_MEMBERS(CrimeSceneData, camera, evidence, frameStartColor, frameTargetingColor, frameMaxDistance)
};

/// The scene asset; null (and the resource log line) when missing or unreadable.
std::shared_ptr<CrimeSceneData> LoadCrimeScene();

/// A piece of evidence on `root` at its place: body, collider, look, ring, marker and photo
/// camera; its icon is the caller's.
CrimeSceneTarget& BuildEvidence(engine::GameObject& root, const EvidenceData& data);

/// The scene (the level class comes with Registration).
void RegisterCrimeScenePhotographyContent();
/// What the photography level's code takes for granted of a level asset and its scene data;
/// empty when all holds. Call after the content is registered.
std::vector<std::string> CheckCrimeScenePhotographyLevel(std::string_view levelAsset);

/// The photography level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::CrimeScenePhotography
