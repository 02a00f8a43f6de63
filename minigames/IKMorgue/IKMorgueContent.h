#pragma once
// The body-fitting level as the content knows it: its scene, default level and scene data (the
// cameras, the table, where the body lies, its ten start poses, the fitting area and the limbs'
// drag tuning); its registration and its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::IKMorgue {

inline constexpr const char* IKMorgueScenePath = "Scenes/IKMorgue";
inline constexpr const char* IKMorgueLevelAsset = "Levels/IKMorgue01";
inline constexpr const char* IKMorgueSceneAsset = "IKMorgue/Morgue";
/// The level canvas lies over the menus.
inline constexpr int kIKMorgueCanvasOrder = 8;
/// The limbs that carry a selector, in the character's selector order.
inline constexpr const char* kLimbNames[] = {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};
inline constexpr int kLimbCount = 6;
/// Of the start poses: the bones they turn, in this order (each a turn about world up, degrees).
inline constexpr int kPosedBones = 5;

struct IKMorgueSceneData {
  glm::vec3 introCamera{0.0f};
  glm::vec3 playCamera{0.0f};
  glm::vec3 finishCamera{0.0f};
  glm::vec3 cameraLook{0.0f};
  glm::vec3 finishLook{0.0f};
  glm::vec3 tableCenter{0.0f};
  glm::vec3 tableSize{0.0f};
  /// Where the torso lies; the body lies along x, head to +x.
  glm::vec3 body{0.0f};
  /// Per pose, the turns of the head, the arms and the legs (kPosedBones values).
  std::vector<std::vector<float>> poses;
  /// The fitting area; the area around it reaches `around` further to each side.
  glm::vec3 innerCenter{0.0f};
  glm::vec3 innerSize{0.0f};
  float around = 0.0f;
  glm::vec3 transporter{0.0f};
  glm::vec3 door{0.0f};
  float doorOpenDegrees = 0.0f;
  float muscleSpring = 0.0f;
  float force = 0.0f;
  float damping = 0.0f;
  float targetY = 0.0f;
  ENGINE_JSON_MEMBERS(IKMorgueSceneData, introCamera, playCamera, finishCamera, cameraLook, finishLook, tableCenter,
                      tableSize, body, poses, innerCenter, innerSize, around, transporter, door, doorOpenDegrees,
                      muscleSpring, force, damping, targetY)
};

/// The scene data; null (and the resource log line) when missing or unreadable.
std::shared_ptr<IKMorgueSceneData> LoadScene();

/// The scene and the indicator template (the level class comes with Registration).
void RegisterIKMorgueContent();
/// What the level's code takes for granted of a level asset and its scene data; empty when all
/// holds. Call after the content is registered.
std::vector<std::string> CheckIKMorgueLevel(std::string_view levelAsset);

/// The body-fitting level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::IKMorgue
