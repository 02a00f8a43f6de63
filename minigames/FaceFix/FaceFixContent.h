#pragma once
// The face level as the content knows it: its scene, the face asset the scene is built from (the
// face's shapes and every part with its bones, blend shapes and handle), its registration and its
// checks.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::FaceFix {

class FaceFixMiniGameHandler;

inline constexpr const char* FaceFixScenePath = "Scenes/FaceFix";
inline constexpr const char* FaceFixLevelAsset = "Levels/FaceFix01";
inline constexpr const char* FaceFixFaceAsset = "FaceFix/Face";

struct FaceBoneData {
  std::string name;
  /// Local to the face, as authored.
  glm::vec3 startPosition{0.0f};
  glm::vec3 correctPosition{0.0f};
  glm::vec2 horizontalPositionLimit{0.0f};
  glm::vec2 verticalPositionLimit{0.0f};
  ENGINE_JSON_MEMBERS(FaceBoneData, name, startPosition, correctPosition, horizontalPositionLimit, verticalPositionLimit)
};

struct FaceBlendShapeData {
  /// "face" or "eyebrows".
  std::string mesh;
  int blendShapeKey = 0;
  float startValue = 0.0f;
  float correctValue = 0.0f;
  ENGINE_JSON_MEMBERS(FaceBlendShapeData, mesh, blendShapeKey, startValue, correctValue)
};

struct FacePartData {
  std::string name;
  std::vector<FaceBoneData> bones;
  std::vector<FaceBlendShapeData> blendShapes;
  float positionDifferenceThreshold = 10.0f;
  float moveToCorrectPositionDuration = 0.3f;
  bool horizontalControlEnabled = true;
  bool verticalControlEnabled = true;
  /// The handle's resting place, world.
  glm::vec3 handleAt{0.0f};
  glm::vec2 initialOffset{0.0f};
  glm::vec2 horizontalMovementLimit{0.0f};
  glm::vec2 verticalMovementLimit{0.0f};
  float sensitivity = 1.0f;
  ENGINE_JSON_MEMBERS(FacePartData, name, bones, blendShapes, positionDifferenceThreshold,
                      moveToCorrectPositionDuration, horizontalControlEnabled, verticalControlEnabled, handleAt,
                      initialOffset, horizontalMovementLimit, verticalMovementLimit, sensitivity)
};

struct FaceData {
  std::vector<std::string> faceShapes;
  std::vector<std::string> eyebrowShapes;
  std::vector<FacePartData> parts;
  float winDelay = 1.0f;
  /// The camera, straight above the face.
  glm::vec3 camera{0.0f, 3.0f, 0.0f};
  /// The tap hint's place, canvas units.
  glm::vec2 tapHint{0.0f};
  /// Scale of the finger's drag (scaled pixels) into a handle's drag vector.
  float dragScale = 1.0f;
  ENGINE_JSON_MEMBERS(FaceData, faceShapes, eyebrowShapes, parts, winDelay, camera, tapHint, dragScale)
};

/// The level class, the scene, the check and the shipped scripts.
LevelSystem::MiniGame Registration();

/// What the scene's code takes for granted of a face asset; empty when all holds.
std::vector<std::string> CheckFace(const FaceData& face);
/// What the level's code takes for granted of a level asset and its face; empty when all holds.
/// Call after the content is registered.
std::vector<std::string> CheckFaceFixLevel(std::string_view levelAsset);

}  // namespace Corvane::MiniGames::FaceFix
