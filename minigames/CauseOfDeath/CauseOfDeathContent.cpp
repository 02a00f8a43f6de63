#include "template/ui/minigame/MiniGame.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGame.h"

namespace Corvane::MiniGames::CauseOfDeath {

LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<CauseOfDeathMiniGame>({.name = "CauseOfDeath", .defaultLevel = "Levels/CauseOfDeath01"});
}

}  // namespace Corvane::MiniGames::CauseOfDeath
