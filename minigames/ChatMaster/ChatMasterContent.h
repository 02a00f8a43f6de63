#pragma once
// The phone chat as the content knows it: its scene, its bubble templates, its conversation
// asset, its registration and its content check.
#include <string>
#include <string_view>
#include <vector>

#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames::ChatMaster {

class ChatMasterMiniGameHandler;

inline constexpr const char* ChatMasterScenePath = "Scenes/ChatMaster";
inline constexpr const char* ChatMasterLevelAsset = "Levels/ChatMaster01";
inline constexpr const char* ChatMasterConversationAsset = "ChatMaster/Conversation";
inline constexpr const char* ChatMasterVovudiPrefab = "ChatMaster/VovudiMessage";
inline constexpr const char* ChatMasterResponsePrefab = "ChatMaster/ResponseMessage";
inline constexpr const char* ChatMasterTypingPrefab = "ChatMaster/TypingMessage";
/// The bubbles' text: its size and the width at which its lines break.
inline constexpr float kChatMasterTextSize = 36.0f;
inline constexpr float kChatMasterTextWidth = 480.0f;
/// Where the first bubble stands, canvas units below the chat area's top.
inline constexpr float kChatMasterInitialHeight = -30.0f;

/// The level class, the scene, the templates, the check and the shipped scripts.
LevelSystem::MiniGame Registration();

/// What the chat's code takes for granted of a level asset and its scene; empty when all holds.
/// Call after the content is registered.
std::vector<std::string> CheckChatMasterLevel(std::string_view levelAsset);
/// What the chat takes for granted of its handler: the holder, the bar with both buttons and
/// markers, the templates and the messages (CheckMessages).
std::vector<std::string> CheckChatMasterHandler(const ChatMasterMiniGameHandler& handler);

}  // namespace Corvane::MiniGames::ChatMaster
