// The content check of a test-tube level: what the level's code takes for granted of its data,
// its rack row's assets and prefabs, and its scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "minigames/LabStack/LabStackContent.h"
#include "minigames/LabStack/LabStackMiniGame.h"
#include "minigames/LabStack/LabStackMiniGameHandler.h"
#include "minigames/LabStack/LabStackRacks.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::LabStack {

namespace {

using Check = LevelSystem::LevelCheck<LabStackMiniGame>;

// Follows the names from the row asset to its racks, tube assets, gaps and loose tubes. Require
// hands back its condition, so a failed lookup is noted and only what depends on it is skipped;
// the rest of the row is still checked.
void CheckRackRow(Check& check, const std::string& name) {
  const auto row = engine::Resources::Load<RackScriptable>(name);
  if (!check.Require(row != nullptr, "no rack asset '" + name + "'")) return;
  check.Require(!row->rackPrefab.empty(), "the rack asset '" + name + "' has no racks");
  // RegisterContent registers the numbered rack and loose tube prefabs only up to this same limit.
  check.Require(row->rackPrefab.size() <= static_cast<std::size_t>(kLabStackMaxRacks),
                "more racks than the " + std::to_string(kLabStackMaxRacks) + " orders");
  check.Require(row->playableTubes.size() <= row->rackPrefab.size(), "more loose tubes than racks");
  for (std::size_t i = 0; i < row->rackPrefab.size(); ++i) {
    // Problems count racks from 1, while the lists are read from 0.
    const std::string what = "rack " + std::to_string(i + 1);
    check.Prefab<Rack>(row->rackPrefab[i], what);
    // Racks and tube assets are paired by index, so the size is tested before the element is read
    // on the next line.
    if (!check.Require(i < row->tubeScriptables.size(), what + " has no tube asset")) continue;
    const auto tubes = engine::Resources::Load<TubeScriptable>(row->tubeScriptables[i]);
    if (!check.Require(tubes != nullptr, "no tube asset '" + row->tubeScriptables[i] + "'")) continue;
    // The removed tube is an index into the rack's line: with 5 per line, 0 to 4 pass and 5 is
    // reported.
    check.Require(tubes->deletedTubeIndex >= 0 && tubes->deletedTubeIndex < row->rackPerLine,
                  what + "'s removed tube " + std::to_string(tubes->deletedTubeIndex) + " is outside 0 to " +
                      std::to_string(row->rackPerLine - 1));
    check.Require(engine::PrefabRegistry::Has(tubes->tubePrefab), "no tube prefab '" + tubes->tubePrefab + "'");
    if (auto* gap = check.Prefab<EmptyTubeColliderChecker>(tubes->emptyTubeCollider, what + "'s gap")) {
      // The type asked for is the base collider, so a gap of another shape than BuildGap's box
      // would pass as long as it is a trigger.
      const auto* box = gap->GetComponent<engine::Collider>();
      check.Require(box && box->isTrigger, what + "'s gap has no trigger collider");
    }
  }
  for (std::size_t i = 0; i < row->playableTubes.size(); ++i) {
    const std::string what = "loose tube " + std::to_string(i + 1);
    auto* tube = check.Prefab<PlayableTube>(row->playableTubes[i], what);
    if (!tube) continue;
    // These are parts BuildLooseTube adds; one message covers all three, whichever is lacking.
    check.Require(tube->GetComponent<engine::BoxCollider>() && tube->GetComponent<engine::SelectableObject>() &&
                      tube->GetComponent<engine::WorldDrag>(),
                  what + " lacks its box collider, selectable or drag");
    // The asset's name comes from the prefab's own component, not from the row, so this needs the
    // prefab found above.
    const auto asset = engine::Resources::Load<PlayableTubeScriptable>(tube->scriptable);
    if (check.Require(asset != nullptr, what + " has no asset '" + tube->scriptable + "'")) {
      check.Require(engine::PrefabRegistry::Has(asset->tubePrefab), "no tube prefab '" + asset->tubePrefab + "'");
    }
  }
}

}  // namespace

// Looks at a handler already in a scene, with references that a level asset alone can't show, so
// it stands apart from CheckLabStackLevel. It gathers every problem it finds instead of stopping
// at the first.
std::vector<std::string> CheckLabStackScene(const LabStackMiniGameHandler& handler,
                                            const LabStackMiniGame::MiniGameSettings& settings) {
  std::vector<std::string> problems;
  const bool four = settings.Count() == PlayableCount::Four;
  // The handler holds both layouts, but only the one these settings choose is checked.
  const auto& places = four ? handler.fourRackPositions : handler.fiveRackPositions;
  const auto row = engine::Resources::Load<RackScriptable>(
      engine::PrefabRegistry::Has(settings.levelPrefab)
          ? engine::PrefabRegistry::Prototype(settings.levelPrefab)->GetComponent<RackTubesGenerator>()->rackScriptables
          : std::string());
  // Without a row there is nothing to compare, so the count is passed over here;
  // CheckLabStackLevel reports a missing row. With one, 4 places for 5 loose tubes is a problem,
  // while spare places are fine.
  if (row && places.size() < row->playableTubes.size()) {
    problems.push_back("fewer resting places (" + std::to_string(places.size()) + ") than loose tubes (" +
                       std::to_string(row->playableTubes.size()) + ")");
  }
  if (!(four ? handler.fourRackFrigdePos : handler.fiveRackFrigdePos)) problems.push_back("no fridge position");
  // The scene builder fills this list with the five-rack camera first and the four-rack camera
  // second, and both are wanted whichever layout is played.
  if (handler.fridgeCams.size() < 2) problems.push_back("fewer than two fridge cameras");
  if (!handler.fridgeDegree) problems.push_back("no temperature display");
  if (!handler.fridge) problems.push_back("no fridge door");
  return problems;
}

std::vector<std::string> CheckLabStackLevel(std::string_view levelAsset) {
  Check check(levelAsset, "test-tube level");
  const auto& level = check.level();
  // All further checks read the level, so without one the problems found so far are the answer.
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == LabStackScenePath, "the level does not load the test-tube scene");
  const auto& settings = level->miniGameSettings;
  // The setting is a plain number in the data and can hold a value outside the enum, so it is
  // compared with both choices before anything relies on it.
  check.Require(settings.playableCount == static_cast<int>(PlayableCount::Five) ||
                    settings.playableCount == static_cast<int>(PlayableCount::Four),
                "playableCount " + std::to_string(settings.playableCount) + " is neither 0 (five) nor 1 (four)");
  check.Require(settings.completeMiniGameDelay >= 0.0f, "completeMiniGameDelay is negative");
  check.Require(settings.tutorialHandStart.size() == 2 && settings.tutorialHandEnd.size() == 2,
                "the drag hint's points are not two numbers each");
  // The row's name is held by the generator on the level prefab, so the row can be followed only
  // when that prefab passes.
  if (auto* generator = check.Prefab<RackTubesGenerator>(settings.levelPrefab, "rack row")) {
    CheckRackRow(check, generator->rackScriptables);
  }
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::LabStack
