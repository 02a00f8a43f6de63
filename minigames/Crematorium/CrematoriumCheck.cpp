// The content check of a crematorium level: what the level's code takes for granted of its data.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "minigames/Crematorium/CrematoriumContent.h"
#include "minigames/Crematorium/CrematoriumMiniGame.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::Crematorium {

namespace {

using Check = LevelSystem::LevelCheck<CrematoriumMiniGame>;

// Null means the reason has already been noted as a problem, either a missing asset or data that
// does not parse, so the caller only has to skip the scene checks.
std::shared_ptr<CrematoriumSceneData> ReadScene(Check& check) {
  auto json = engine::Resources::LoadJson(CrematoriumSceneAsset);
  if (!json) {
    check.Problem(std::string("no scene data '") + CrematoriumSceneAsset + "'");
    return nullptr;
  }
  auto scene = std::make_shared<CrematoriumSceneData>();
  std::string error;
  if (!engine::TryReadJson(*json, *scene, &error)) {
    check.Problem(std::string("the scene data '") + CrematoriumSceneAsset + "' does not read: " + error);
    return nullptr;
  }
  return scene;
}

// No check returns early, so one pass goes through them all. The comparisons are written as what
// must hold, so a NaN fails them too.
void CheckScene(Check& check, const CrematoriumSceneData& scene) {
  // No coffin, and the level could never end.
  check.Require(!scene.coffins.empty(), "no coffin to burn");
  check.Require(scene.dragMultiplier > 0.0f, "a drag does not carry the coffin (dragMultiplier)");
  check.Require(scene.throwRange.y > 0.0f, "every touch would launch at once (throwRange)");
  check.Require(scene.deltaSmoothing > 0.0f, "the finger's speed never builds up (deltaSmoothing)");
  check.Require(scene.throwTimeTotal > 0.0f, "a launch takes no time (throwTimeTotal)");
  // Zero is allowed here, unlike in the checks above: an unlit furnace does not stop the level.
  check.Require(scene.furnaceIntensity >= 0.0f, "a negative furnace light (furnaceIntensity)");
}

}  // namespace

std::vector<std::string> CheckCrematoriumLevel(std::string_view levelAsset) {
  Check check(levelAsset, "crematorium level");
  const auto& level = check.level();
  // Without a level there is nothing to compare, so the problems gathered so far are the answer.
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == CrematoriumScenePath, "the level does not load the crematorium scene");
  // A named template that is not there would leave the row empty: nothing to burn.
  if (!level->coffinPrefab.empty()) {
    // An empty name is accepted and skips this test; only a name that is given must be registered.
    check.Require(engine::PrefabRegistry::Has(level->coffinPrefab),
                  "the coffin template '" + level->coffinPrefab + "' is not there (coffinPrefab)");
  }
  // Runs even if the checks above failed, so faults of the level and of its scene data come back
  // together.
  if (auto scene = ReadScene(check)) CheckScene(check, *scene);
  // Moving `check` gives it up, so this has to be the last use of it.
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::Crematorium
