#pragma once
// The phone chat's level asset: nothing of its own, the chat is authored in the scene.
#include <tuple>

#include "template/core/levels/SceneLevel.h"

namespace Corvane::MiniGames::ChatMaster {

class ChatMasterMiniGame : public LevelSystem::SceneLevel {
 public:
  static constexpr const char* ClassName = "ChatMasterMiniGame";

  static constexpr auto JsonMembers() { return SceneLevelMembers<ChatMasterMiniGame>(); }
};

}  // namespace Corvane::MiniGames::ChatMaster
