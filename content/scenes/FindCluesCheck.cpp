// The content check of a search level: what the level's code takes for granted of its data.
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "minigames/FindClues/Clue.h"
#include "minigames/FindClues/FindCluesMiniGame.h"
#include "minigames/FindClues/Room.h"
#include "template/core/levels/BaseLevel.h"

namespace Corvane::Content {

using namespace MiniGames::FindClues;

// Loads a level and compares it with the room and clue templates it names, gathering problems as
// sentences; an empty list means that none was found. Only a level of another type or a missing
// room ends the check early, since the later tests need both. Templates are examined as registry
// prototypes, so they have to be registered before this is called.
std::vector<std::string> CheckFindCluesLevel(std::string_view levelAsset) {
  std::vector<std::string> problems;
  LevelSystem::LevelAssets::Cache cache;
  auto level = std::dynamic_pointer_cast<FindCluesMiniGame>(LevelSystem::LevelAssets::Load(levelAsset, cache));
  if (!level) return {"'" + std::string(levelAsset) + "' is no search level"};
  if (level->scene != FindCluesScenePath) problems.push_back("the level does not load the search scene");
  // Has is asked first, so an unregistered name becomes a listed problem without Prototype being
  // called for it.
  engine::GameObject* roomObject =
      engine::PrefabRegistry::Has(level->room) ? engine::PrefabRegistry::Prototype(level->room) : nullptr;
  Room* room = roomObject ? roomObject->GetComponent<Room>() : nullptr;
  // The comma appends the message and then returns the list. A prototype without a Room component
  // counts as no room too.
  if (!room) return problems.push_back("no room '" + level->room + "'"), problems;
  const std::size_t holders = room->clueHolders.size();
  if (level->clues.empty()) problems.push_back("no clues");
  if (level->randomPlacement) {
    if (holders < level->clues.size()) problems.push_back("fewer holders than clues");
  } else {
    if (level->clueHolderIndex.size() != level->clues.size()) problems.push_back("not one holder index per clue");
    for (int index : level->clueHolderIndex) {
      // With 4 holders, 0 to 3 pass while 4 and -1 are reported.
      if (index < 0 || static_cast<std::size_t>(index) >= holders) {
        problems.push_back("holder index " + std::to_string(index) + " is not in the room");
      }
    }
  }
  if (room->interactables.empty()) problems.push_back("the room has no furniture for the hint");
  for (const std::string& name : level->clues) {
    engine::GameObject* clueObject = engine::PrefabRegistry::Has(name) ? engine::PrefabRegistry::Prototype(name) : nullptr;
    Clue* clue = clueObject ? clueObject->GetComponent<Clue>() : nullptr;
    if (!clue) {
      problems.push_back("no clue '" + name + "'");
      // The tests below dereference the clue.
      continue;
    }
    if (clue->points.empty()) problems.push_back("clue '" + name + "' has no sample points");
    // Asks the clue's root object, so a collider on a child does not count.
    if (!clueObject->GetComponent<engine::Collider>()) problems.push_back("clue '" + name + "' has no collider of its own");
    if (!FindCluesSpriteOf(static_cast<int>(clue->clueType))) problems.push_back("clue '" + name + "' has no sprite");
  }
  return problems;
}

}  // namespace Corvane::Content
