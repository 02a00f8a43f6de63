#include "template/ui/minigame/MiniGame.h"
#include "minigames/LieDetector/LieDetectorMiniGame.h"

namespace Corvane::MiniGames::LieDetector {

LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<LieDetectorMiniGame>({.name = "LieDetector", .defaultLevel = "Levels/LieDetector01"});
}

}  // namespace Corvane::MiniGames::LieDetector
