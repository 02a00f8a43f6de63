#pragma once
// The carousel level as the content knows it: its scene, tuning assets, suspect templates and
// authored level, its registration and the content check of a level.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/GameObject.h"
#include "minigames/Photofit/PhotofitScriptables.h"
#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::Photofit {

inline constexpr const char* PhotofitScenePath = "Scenes/Photofit";
inline constexpr const char* PhotofitLevelAsset = "Levels/Photofit01";
inline constexpr const char* PhotofitSettingsAsset = "Photofit/Settings";
inline constexpr const char* PhotofitUIAsset = "Photofit/UI";
/// The suspects' templates with their ring links, and the carousel's list of them.
inline constexpr const char* PhotofitCarouselAsset = "Photofit/Carousel";
/// Canvas units from the screen's centre.
inline constexpr glm::vec2 kPhotofitPrevButton{-330.0f, -650.0f};
inline constexpr glm::vec2 kPhotofitGuiltyButton{0.0f, -650.0f};
inline constexpr glm::vec2 kPhotofitNextButton{330.0f, -650.0f};
/// World position of the carousel's centre.
inline constexpr glm::vec3 kPhotofitCentre{0.0f, 0.0f, 3.0f};

/// The level class, the scene, the suspect templates, the check and the shipped scripts.
LevelSystem::MiniGame Registration();

/// A suspect template on `root` as `suspect` describes it: its animator (with the "Sad", "Angry"
/// and idle triggers when it has a controller, none otherwise), its body and head, the grow's
/// particle and its handler.
void BuildSuspect(engine::GameObject& root, const PhotofitSuspect& suspect);

/// What the level's code takes for granted of a level asset, its tuning and its carousel; empty
/// when all holds. Call after the content is registered.
std::vector<std::string> CheckPhotofitLevel(std::string_view levelAsset);

}  // namespace Corvane::MiniGames::Photofit
