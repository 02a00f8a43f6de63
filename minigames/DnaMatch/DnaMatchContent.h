#pragma once
// The DNA level as the content knows it: its scene, its fragment and slot templates and its
// authored level, its registration and its level check.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "minigames/DnaMatch/DnaMatchMiniGame.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::DnaMatch {

class DnaMatchMiniGameHandler;

inline constexpr const char* DnaMatchScenePath = "Scenes/DnaMatch";
inline constexpr const char* DnaMatchLevelAsset = "Levels/DnaMatch01";
/// The templates are these prefixes followed by their number, 1 to kDnaMatchPairs.
inline constexpr const char* DnaMatchFragmentPrefix = "DnaMatch/Fragment";
inline constexpr const char* DnaMatchSlotPrefix = "DnaMatch/Slot";
inline constexpr int kDnaMatchPairs = 3;
/// World spawn points: the slots along the top, fragment i placed away from slot i.
inline constexpr glm::vec3 kDnaMatchSlotAt[] = {{-2.2f, 2.5f, 0.0f}, {0.0f, 2.5f, 0.0f}, {2.2f, 2.5f, 0.0f}};
inline constexpr glm::vec3 kDnaMatchFragmentAt[] = {{0.0f, -2.5f, 0.0f}, {2.2f, -2.5f, 0.0f}, {-2.2f, -2.5f, 0.0f}};
/// Where the next slot of the stack goes, below a slot.
inline constexpr glm::vec3 kDnaMatchBottom{0.0f, -1.1f, 0.0f};

/// The level class, the scene, the templates, the check and the shipped scripts.
LevelSystem::MiniGame Registration();

/// What the level's code takes for granted of a level asset and its templates; empty when all
/// holds. Call after the content is registered.
std::vector<std::string> CheckDnaMatchLevel(std::string_view levelAsset);
/// What the handler takes for granted of the scene for a level's settings: a spawn point per
/// template, the cameras, the stack parent and the scanner with its four arrows.
std::vector<std::string> CheckDnaMatchScene(const DnaMatchMiniGameHandler& handler,
                                            const DnaMatchMiniGame::MiniGameSettings& settings);

}  // namespace Corvane::MiniGames::DnaMatch
