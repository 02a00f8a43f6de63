#pragma once
// The interrogation as the content knows it: its scene, templates, tuning assets, shop set and
// authored level, the builders of the suspect and of a machine model (which tests build too), its
// registration and the content checks of a level and of the scene's conversation.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/GameObject.h"
#include "minigames/LieDetector/LieDetectorScriptables.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::LieDetector {

class LieDetectorUIHandler;

inline constexpr const char* LieDetectorScenePath = "Scenes/LieDetector";
inline constexpr const char* LieDetectorLevelAsset = "Levels/LieDetector01";
inline constexpr const char* LieDetectorSuspectPrefab = "LieDetector/Suspect";
/// Machine models are this prefix followed by their finish, one of kLieDetectorMachineFinishes.
inline constexpr const char* LieDetectorMachinePrefix = "LieDetector/Machine/";
inline constexpr const char* kLieDetectorMachineFinishes[] = {"Classic", "Chrome", "Gold"};
inline constexpr const char* LieDetectorSuspectAsset = "LieDetector/Suspect";
inline constexpr const char* LieDetectorMachineAsset = "LieDetector/Machine";
inline constexpr const char* LieDetectorConversationAsset = "LieDetector/Conversation";
/// The shop set of the machine models.
inline constexpr const char* LieDetectorShopSet = "Shop/LieDetectorMachines";
/// Where the Lie and Guilty buttons (left) and the Truth and Innocent buttons (right) stand,
/// canvas units from the screen's centre.
inline constexpr glm::vec2 kLieDetectorLeftButton{-250.0f, -450.0f};
inline constexpr glm::vec2 kLieDetectorRightButton{250.0f, -450.0f};

/// The level class, the scene, the templates, the shop set, the check and the shipped scripts.
LevelSystem::MiniGame Registration();

/// A suspect on `root`: its animator with a trigger per animation `tuning` names and the three
/// layers, its head with the glowing slot 1 and the two head particles, and its handler.
void BuildSuspect(engine::GameObject& root, std::shared_ptr<const SuspectCharacterScriptable> tuning);
/// A machine model on `root`: the graph animator and the two lamps, each lamp's glass in slot 1
/// over a body material named after `finish`.
void BuildMachineModel(engine::GameObject& root, const std::string& finish);

/// What the level's code takes for granted of a level asset, its questions and answers, its
/// suspect and its shop's machine models; empty when all holds. Call after the content is
/// registered.
std::vector<std::string> CheckLieDetectorLevel(std::string_view levelAsset);
/// What the conversation takes for granted of the scene: the bubbles, the buttons with their
/// labels and at least one object shrunk after a tap.
std::vector<std::string> CheckLieDetectorConversation(const LieDetectorUIHandler& ui);

}  // namespace Corvane::MiniGames::LieDetector
