#pragma once
// The line-up as the content knows it: its scene, suspect templates, tuning assets and authored
// level, the builder of a suspect (which tests build too), its registration and its level check.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "minigames/PoliceLineup/PoliceLineupMiniGame.h"
#include "minigames/PoliceLineup/PoliceLineupScriptables.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::PoliceLineup {

class PoliceLineupMiniGameHandler;

inline constexpr const char* PoliceLineupScenePath = "Scenes/PoliceLineup";
inline constexpr const char* PoliceLineupLevelAsset = "Levels/PoliceLineup01";
/// The suspects' templates are this prefix followed by their number, 1 to kPoliceLineupSuspects.
inline constexpr const char* PoliceLineupSuspectPrefix = "PoliceLineup/Suspect";
inline constexpr int kPoliceLineupSuspects = 3;
inline constexpr const char* PoliceLineupCameraAsset = "PoliceLineup/Camera";
inline constexpr const char* PoliceLineupButtonAsset = "PoliceLineup/Button";
inline constexpr const char* PoliceLineupGuiltyButtonAsset = "PoliceLineup/GuiltyButton";
inline constexpr const char* PoliceLineupClueAsset = "PoliceLineup/Clue";
/// The objective assets are this prefix followed by their number from 1.
inline constexpr const char* PoliceLineupObjectivePrefix = "PoliceLineup/Objective";
inline constexpr int kPoliceLineupObjectiveLines = 2;
/// The suspects' anchors, world x, along the line.
inline constexpr float kPoliceLineupAnchorX[] = {-1.2f, 0.0f, 1.2f};
/// The model's yaw as authored, degrees: inside the Forward band, so that a quarter and a half
/// turn land inside the Left, Right and Backward bands.
inline constexpr float kPoliceLineupModelYaw = 175.0f;
/// The turn clips' length, seconds (within the turn's busy time after the longest turn delay).
inline constexpr float kPoliceLineupTurnClipSeconds = 0.8f;

/// The level class, the scene, the templates, the check and the shipped scripts.
LevelSystem::MiniGame Registration();

/// A suspect on `root`: the model (`visual`) with its body, box collider, turn clips and the
/// given clue on its back (none when `clueRotations` is empty), the zoom cameras, the
/// selectable and the handler.
void BuildSuspect(engine::GameObject& root, const std::string& characterAsset,
                  const std::vector<CurrentRotation>& clueRotations);

/// What the level's code takes for granted of a level asset, its suspects and its scene; empty
/// when all holds. Call after the content is registered.
std::vector<std::string> CheckPoliceLineupLevel(std::string_view levelAsset);
/// What the handler takes for granted of the scene for a level's settings: an anchor per
/// suspect, the objective lines, the decide and turn buttons with readable tuning.
std::vector<std::string> CheckPoliceLineupScene(const PoliceLineupMiniGameHandler& handler,
                                                const PoliceLineupMiniGame::Settings& settings);

}  // namespace Corvane::MiniGames::PoliceLineup
