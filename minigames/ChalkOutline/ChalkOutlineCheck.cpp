// The content check of a chalk-outline level: what the level's code takes for granted of its data.
#include <cmath>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "minigames/ChalkOutline/ChalkOutlineContent.h"
#include "minigames/ChalkOutline/ChalkOutlineMiniGame.h"
#include "minigames/ChalkOutline/ChalkOutlineMiniGameHandler.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/shop/InGameShopData.h"

namespace Corvane::MiniGames::ChalkOutline {

namespace {

// Collects the problems of a level asset, its scene data and its chalk shop set as texts, so that
// one run can report several. The scene is read first and, if that works, its numbers are tested;
// a scene that fails to read does not stop the shop test after it. A missing level or shop set
// ends the run early with what was gathered so far. The chalk models are looked up in the prefab
// registry, so they must be registered before the check runs.
std::shared_ptr<ChalkSceneData> ReadScene(LevelSystem::LevelCheck<ChalkOutlineMiniGame>& check) {
  auto json = engine::Resources::LoadJson(ChalkOutlineSceneAsset);
  if (!json) {
    check.Problem(std::string("no scene data '") + ChalkOutlineSceneAsset + "'");
    return nullptr;
  }
  auto scene = std::make_shared<ChalkSceneData>();
  std::string error;
  // Read here and not through LoadScene, which gives just null on failure, so that the reason can
  // go into the problem text.
  if (!engine::TryReadJson(*json, *scene, &error)) {
    check.Problem(std::string("the scene data '") + ChalkOutlineSceneAsset + "' does not read: " + error);
    return nullptr;
  }
  return scene;
}

void CheckScene(LevelSystem::LevelCheck<ChalkOutlineMiniGame>& check, const ChalkSceneData& scene) {
  check.Require(scene.outline.size() >= 2, "the outline path has fewer than two points");
  // A path of no length is done at once; one off the floor paints nothing.
  float length = 0.0f;
  for (std::size_t i = 1; i < scene.outline.size(); ++i) {
    const glm::vec3 step = scene.outline[i] - scene.outline[i - 1];
    length += std::sqrt(step.x * step.x + step.y * step.y + step.z * step.z);
  }
  // With fewer than two points the length is 0 and the first requirement has already failed, so
  // this one passes and adds no second problem.
  check.Require(scene.outline.size() < 2 || length > 0.0f, "the outline path has no length");
  for (const glm::vec3& point : scene.outline) {
    // The floor is centred on the origin and floorSize.y is its extent along z: a 4 by 6 floor
    // allows x from -2 to 2 and z from -3 to 3, edges included. The loop stops at the first point
    // outside, so a misplaced path gives one problem and not one per point.
    if (!check.Require(std::abs(point.x) <= scene.floorSize.x / 2 && std::abs(point.z) <= scene.floorSize.y / 2,
                       "an outline point lies off the floor")) {
      break;
    }
  }
  check.Require(scene.chalkMoveSpeed > 0.0f, "the chalk does not move (chalkMoveSpeed)");
  check.Require(scene.gameStartDelay >= 0.0f && scene.lightCloseDuration >= 0.0f, "a negative wait");
  check.Require(scene.floorTexels > 0 && scene.strokeRadius > 0.0f, "the floor cannot be painted");
  check.Require(scene.photoWidth > 0 && scene.photoHeight > 0, "the photo has no size");
  check.Require(scene.sliderFillMaxWidth > 0.0f, "the bar has no width");
}

}  // namespace

std::vector<std::string> CheckChalkOutlineLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<ChalkOutlineMiniGame> check(levelAsset, "chalk-outline level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == ChalkOutlineScenePath, "the level does not load the chalk-outline scene");
  if (auto scene = ReadScene(check)) CheckScene(check, *scene);

  // The first set is the one that counts, as the handler also takes its chalks from entry 0.
  auto chalks = level->inGameShopDataSet.empty() ? nullptr : InGameShopData::Load(level->inGameShopDataSet.front());
  if (!check.Require(chalks != nullptr, "no shop set for the chalk")) return std::move(check).Problems();
  std::vector<const UpgradeableObject*> variants{&chalks->defaultObject};
  for (const auto& v : chalks->buyableObjects) variants.push_back(&v);
  for (const auto& v : chalks->rewardedObjects) variants.push_back(&v);
  bool green = false, gold = false;
  // LineColor paints white for an id it does not know, so a misspelt green or gold id would raise
  // no error in play; it shows up here.
  for (const UpgradeableObject* v : variants) {
    green = green || v->objectID == ChalkOutlineMiniGameHandler::kGreenChalk;
    gold = gold || v->objectID == ChalkOutlineMiniGameHandler::kGoldChalk;
    check.Require(!v->objectTemplates.empty() && engine::PrefabRegistry::Has(v->objectTemplates.front()),
                  "chalk variant '" + v->objectID + "' has no model");
  }
  check.Require(green && gold, "the shop set lacks the green or the gold chalk");
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::ChalkOutline
