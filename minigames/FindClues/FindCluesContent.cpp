#include "template/ui/minigame/MiniGame.h"
#include "minigames/FindClues/FindCluesMiniGame.h"

namespace Corvane::MiniGames::FindClues {

LevelSystem::MiniGame Registration() {
  return LevelSystem::RegisterMiniGame<FindCluesMiniGame>({.name = "FindClues", .defaultLevel = "Levels/FindClues01"});
}

}  // namespace Corvane::MiniGames::FindClues
