#pragma once
// The crime reconstruction as the content knows it: its scene, the scenario template with its two
// posable characters, the crime animation as authored timeline tracks, the target, destination
// and indicator templates, its registration and its level check.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/animation/LimbIK.h"
#include "engine/animation/PlayableDirector.h"
#include "engine/json/JsonRecord.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::CrimeSceneIK {

class Scenario;

inline constexpr const char* CrimeSceneIKScenePath = "Scenes/CrimeSceneIK";
inline constexpr const char* CrimeSceneIKLevelAsset = "Levels/CrimeSceneIK01";
inline constexpr const char* CrimeSceneIKScenarioPrefab = "CrimeSceneIK/Scenario01";
inline constexpr const char* CrimeSceneIKTimelineAsset = "CrimeSceneIK/Scenario01Timeline";
inline constexpr const char* CrimeSceneIKTargetPrefab = "CrimeSceneIK/IKTarget";
inline constexpr const char* CrimeSceneIKDestinationPrefab = "CrimeSceneIK/IKTargetDestination";
inline constexpr const char* CrimeSceneIKIndicatorPrefab = "CrimeSceneIK/TargetIndicator";
/// The camera that frames a character: this far in front of its root, looking along +z.
inline constexpr glm::vec3 kCrimeSceneIKCharacterCamera{0.0f, 1.25f, -2.5f};
inline constexpr float kCrimeSceneIKBlendSeconds = 0.5f;
/// The slider, in canvas units from the canvas centre.
inline constexpr float kCrimeSceneIKSliderY = -700.0f;
inline constexpr float kCrimeSceneIKSliderWidth = 900.0f;

/// A key of an authored track: the local pose of the bound object at `time` seconds.
struct CrimeKey {
  double time = 0.0;
  glm::vec3 position{0.0f};
  glm::vec3 rotation{0.0f};
  ENGINE_JSON_MEMBERS(CrimeKey, time, position, rotation)
};

/// A track bound by the path of an object below the scenario ("Killer", "Victim/Body").
struct CrimeTrack {
  std::string target;
  std::vector<CrimeKey> keys;
  ENGINE_JSON_MEMBERS(CrimeTrack, target, keys)
};

/// The crime animation and its scrubbing tuning.
struct CrimeTimeline {
  double duration = 0.0;
  float startDuration = 8.3f;
  float targetDuration = 0.0f;
  float acceptableOffset = 0.15f;
  std::vector<CrimeTrack> tracks;
  ENGINE_JSON_MEMBERS(CrimeTimeline, duration, startDuration, targetDuration, acceptableOffset, tracks)
};

/// A posable character's effector with its destination, local to the character's root.
struct PoseTarget {
  engine::EffectorKind effector = engine::EffectorKind::RightHand;
  glm::vec3 destination{0.0f};
  std::string blendTreeParameter;
  /// A box about the bone (offset, size); none when the size is zero.
  glm::vec3 boxOffset{0.0f};
  glm::vec3 boxSize{0.0f};
};

/// A posable stick figure on `root` (at its crime-moment place): body, head, arms and legs, the
/// solver, the animator with its controller, the targets at their bones and their destinations.
void BuildCharacter(engine::GameObject& root, const std::vector<PoseTarget>& targets);

/// The level class, the scene, the templates, the check and the shipped scripts.
LevelSystem::MiniGame Registration();

/// What the level's code takes for granted of a level asset and its scenario; empty when all
/// holds. Call after the content is registered.
std::vector<std::string> CheckCrimeSceneIKLevel(std::string_view levelAsset);
/// What the scenario's code takes for granted of a scenario as built.
std::vector<std::string> CheckCrimeSceneIKScenario(const Scenario& scenario);

}  // namespace Corvane::MiniGames::CrimeSceneIK
