// The content check of a search level: what the level's code takes for granted of its data.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "minigames/FindClues/Clue.h"
#include "minigames/FindClues/FindCluesContent.h"
#include "minigames/FindClues/Room.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::FindClues {

// Collects problems rather than stopping at the first. Only a missing level or room ends the check
// early, because the later rules need their data.
std::vector<std::string> CheckFindCluesLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<FindCluesMiniGame> check(levelAsset, "search level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == ScenePath, "the level does not load the search scene");
  const Room* room = check.Prefab<Room>(level->room, "room");
  if (!room) return std::move(check).Problems();
  const std::size_t holders = room->clueHolders.size();
  check.Require(!level->clues.empty(), "no clues");
  if (level->randomPlacement) {
    // Spare holders are fine: 3 clues in 5 holders pass, 3 clues in 2 do not.
    check.Require(holders >= level->clues.size(), "fewer holders than clues");
  } else {
    check.Require(level->clueHolderIndex.size() == level->clues.size(), "not one holder index per clue");
    for (int index : level->clueHolderIndex) {
      // The sign is tested before the cast, which would turn -1 into a huge number. With 5
      // holders, 0 to 4 pass.
      check.Require(index >= 0 && static_cast<std::size_t>(index) < holders,
                    "holder index " + std::to_string(index) + " is not in the room");
    }
  }
  check.Require(!room->interactables.empty(), "the room has no furniture for the hint");
  for (const std::string& name : level->clues) {
    const Clue* clue = check.Prefab<Clue>(name, "clue");
    if (!clue) continue;
    // Without points Clue's scan compares 0 with 0, so the clue stays hidden and refuses taps.
    check.Require(!clue->points.empty(), "clue '" + name + "' has no sample points");
    // The scan accepts only a hit on the clue's own object, so a collider on a child would not do.
    check.Require(clue->gameObject().GetComponent<engine::Collider>() != nullptr,
                  "clue '" + name + "' has no collider of its own");
    check.Require(SpriteOf(clue->clueType) != nullptr, "clue '" + name + "' has no sprite");
  }
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::FindClues
