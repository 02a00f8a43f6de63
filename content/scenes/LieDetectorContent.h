#pragma once
// The interrogation level's names in the content: its scene, templates, tuning assets, the
// authored level, and the content check of a level and of the scene's conversation.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace Corvane::MiniGames::LieDetector {
class LieDetectorUIHandler;
}

namespace Corvane::Content {

inline constexpr const char* LieDetectorScenePath = "Scenes/LieDetector";
inline constexpr const char* LieDetectorLevelAsset = "Levels/LieDetector01";
inline constexpr const char* LieDetectorSuspectPrefab = "LieDetector/Suspect";
/// Machine models are this prefix followed by their finish ("Classic", "Chrome", "Gold").
inline constexpr const char* LieDetectorMachinePrefix = "LieDetector/Machine/";
inline constexpr const char* LieDetectorSuspectAsset = "LieDetector/Suspect";
inline constexpr const char* LieDetectorMachineAsset = "LieDetector/Machine";
inline constexpr const char* LieDetectorConversationAsset = "LieDetector/Conversation";
/// Where the Lie and Guilty buttons (left) and the Truth and Innocent buttons (right) stand,
/// canvas units from the screen's centre.
inline constexpr glm::vec2 kLieDetectorLeftButton{-250.0f, -450.0f};
inline constexpr glm::vec2 kLieDetectorRightButton{250.0f, -450.0f};

/// The level class, the scene and the suspect and machine templates.
void RegisterLieDetector();
/// What the level's code takes for granted of a level asset, its questions and answers, its
/// suspect and its shop's machine models; empty when all holds. Call after RegisterContent.
std::vector<std::string> CheckLieDetectorLevel(std::string_view levelAsset);
/// What the conversation takes for granted of the scene: the bubbles, the buttons with their
/// labels and at least one object shrunk after a tap.
std::vector<std::string> CheckLieDetectorConversation(const MiniGames::LieDetector::LieDetectorUIHandler& ui);

}  // namespace Corvane::Content
