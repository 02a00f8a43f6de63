#pragma once
// The corpse make-up level as the content knows it: its scene, default level, scene data, tool
// models and shop names; the authored scene records (the head and its two paintable textures,
// the tools and their tuning, the stage ratios, the cameras, the slider); its registration and
// its content check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/json/JsonRecord.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::CorpseMakeup {

inline constexpr const char* CorpseMakeupScenePath = "Scenes/CorpseMakeup";
inline constexpr const char* CorpseMakeupLevelAsset = "Levels/CorpseMakeup01";
inline constexpr const char* CorpseMakeupSceneAsset = "CorpseMakeup/Morgue";
/// The tool models are these prefixes followed by the variant's name.
inline constexpr const char* CorpseMakeupLipstickPrefix = "CorpseMakeup/Lipstick/";
inline constexpr const char* CorpseMakeupFoundationPrefix = "CorpseMakeup/Foundation/";
inline constexpr const char* CorpseMakeupLipstickShop = "Shop/Lipsticks";
inline constexpr const char* CorpseMakeupFoundationShop = "Shop/Foundations";
/// The level canvas lies over the menus and under the shop strip.
inline constexpr int kCorpseMakeupCanvasOrder = 8;

struct MakeupToolData {
  /// Where the tool starts over the face (x and z; it hovers at toolHeight).
  glm::vec2 start{0.0f};
  float moveSpeedX = 0.0f;
  float moveSpeedY = 0.0f;
  float rotationSpeed = 0.0f;
  float radius = 0.0f;
  /// The stage's ratios, fractions 0 to 1 of its texture.
  float lowerRatio = 0.0f;
  float higherRatio = 0.0f;
  ENGINE_JSON_MEMBERS(MakeupToolData, start, moveSpeedX, moveSpeedY, rotationSpeed, radius, lowerRatio, higherRatio)
};

struct CorpseMakeupSceneData {
  /// The head's box on the table; its top is the face.
  glm::vec3 headCenter{0.0f};
  glm::vec3 headSize{0.0f};
  /// The face texture's quad (x by z) centred on the head's top, and its texels a side.
  glm::vec2 faceSize{0.0f};
  int faceTexels = 0;
  /// The lips' quad on the face: its centre (x, z from the face's centre), size and texels a side.
  glm::vec2 lipCenter{0.0f};
  glm::vec2 lipSize{0.0f};
  int lipTexels = 0;
  /// A texel counts as painted when a channel differs by more than this.
  float counterThreshold = 0.1f;
  /// How high over the face the tools hover.
  float toolHeight = 0.0f;
  MakeupToolData lipstick;
  MakeupToolData foundation;
  /// Seconds between the sponge's puffs.
  float puffFrequency = 0.0f;
  /// The face shapes' weights at the start; from the third on they relax at the end.
  std::vector<float> faceShapes;
  glm::vec3 camera{0.0f};
  glm::vec3 paintCamera{0.0f};
  /// Canvas units of a full slider.
  float sliderFillMaxWidth = 0.0f;
  ENGINE_JSON_MEMBERS(CorpseMakeupSceneData, headCenter, headSize, faceSize, faceTexels, lipCenter, lipSize, lipTexels,
                      counterThreshold, toolHeight, lipstick, foundation, puffFrequency, faceShapes, camera, paintCamera,
                      sliderFillMaxWidth)
};

/// The scene data; null (and the resource log line) when missing or unreadable.
std::shared_ptr<CorpseMakeupSceneData> LoadScene();

/// The fraction of the lips' texels that a stamp of `radius` at `at` (x, z in the world) paints.
float LipFractionUnder(const CorpseMakeupSceneData& scene, glm::vec2 at, float radius);

/// The scene and the tool models (the level class comes with Registration).
void RegisterCorpseMakeupContent();
/// What the level's code takes for granted of a level asset, its scene data and its shop sets;
/// empty when all holds. Call after the content is registered.
std::vector<std::string> CheckCorpseMakeupLevel(std::string_view levelAsset);

/// The corpse make-up level as the game lists it.
LevelSystem::MiniGame Registration();

}  // namespace Corvane::MiniGames::CorpseMakeup
