#pragma once
// Every mini-game module of the build, each as it registers itself (its level class, scene,
// prefabs, shop sets, content check and shipped scripts). The list is made by the build from the
// modules in minigames/CMakeLists.txt.
#include <vector>

#include "template/ui/minigame/MiniGame.h"

namespace Corvane::MiniGames {

/// In the order of their modules.
std::vector<LevelSystem::MiniGame> AllMiniGames();

}  // namespace Corvane::MiniGames
