#pragma once
// The test-tube level as the content knows it: its scene, prefabs and assets, its registration
// and its level check.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "minigames/LabStack/LabStackMiniGame.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::LabStack {

class LabStackMiniGameHandler;

inline constexpr const char* LabStackScenePath = "Scenes/LabStack";
inline constexpr const char* LabStackLevelAsset = "Levels/LabStack01";
inline constexpr const char* LabStackGeneratorPrefab = "LabStack/Generator";
/// Racks, rack tube assets, loose tube prefabs and assets are these prefixes and a number from 1.
inline constexpr const char* LabStackRackPrefix = "LabStack/Rack";
inline constexpr const char* LabStackLoosePrefix = "LabStack/LooseTube";
inline constexpr const char* LabStackTubePrefab = "LabStack/Tube";
inline constexpr const char* LabStackGapPrefab = "LabStack/Gap";
/// Most racks a layout holds: five, or four.
inline constexpr int kLabStackMaxRacks = 5;
/// Where the rack row stands inside the fridge, and where the loose tubes rest, per layout.
inline constexpr glm::vec3 kLabStackFridgeAt{-0.13f, 1.15f, -1.0f};
inline constexpr float kLabStackRestY = 1.12f;
inline constexpr float kLabStackRestZ = 0.0f;
inline constexpr float kLabStackRestSpacing = 0.08f;
/// World units the racks slide out along z.
inline constexpr float kLabStackMoveZ = -0.8f;
/// A tube's height and its box; the gap's trigger reaches above the rack to meet a carried tube.
inline constexpr float kLabStackTubeHeight = 0.1f;
inline constexpr glm::vec3 kLabStackTubeBox{0.03f, 0.1f, 0.03f};
inline constexpr glm::vec3 kLabStackGapBox{0.04f, 0.2f, 0.04f};

LevelSystem::MiniGame Registration();

/// What the level's code takes for granted of a level asset, its prefabs and assets; empty when
/// all holds. Call after the content is registered.
std::vector<std::string> CheckLabStackLevel(std::string_view levelAsset);
/// What the handler takes for granted of the scene: a resting place per loose tube, the fridge
/// position and the camera of the layout.
std::vector<std::string> CheckLabStackScene(const LabStackMiniGameHandler& handler,
                                            const LabStackMiniGame::MiniGameSettings& settings);

}  // namespace Corvane::MiniGames::LabStack
