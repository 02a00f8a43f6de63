// The content check of a coffin level: what the level's code takes for granted of its data.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "minigames/CoffinRagdoll/CoffinRagdollContent.h"
#include "minigames/CoffinRagdoll/CoffinRagdollMiniGame.h"
#include "minigames/CoffinRagdoll/CoffinRagdollMiniGameHandler.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/shop/InGameShopData.h"

namespace Corvane::MiniGames::CoffinRagdoll {

namespace {

using Check = LevelSystem::LevelCheck<CoffinRagdollMiniGame>;

// Reads the record itself instead of through LoadScene, so that a missing asset and an unreadable
// one give separate problems, the latter with the reader's message. Null means a problem has been
// recorded.
std::shared_ptr<CoffinRagdollSceneData> ReadScene(Check& check) {
  auto json = engine::Resources::LoadJson(CoffinRagdollSceneAsset);
  if (!json) {
    check.Problem(std::string("no scene data '") + CoffinRagdollSceneAsset + "'");
    return nullptr;
  }
  auto scene = std::make_shared<CoffinRagdollSceneData>();
  std::string error;
  if (!engine::TryReadJson(*json, *scene, &error)) {
    check.Problem(std::string("the scene data '") + CoffinRagdollSceneAsset + "' does not read: " + error);
    return nullptr;
  }
  return scene;
}

// Records a broken rule and carries on, so one run lists them together.
void CheckScene(Check& check, const CoffinRagdollSceneData& scene) {
  // No body, and the level could never end.
  check.Require(!scene.bodies.empty(), "no body to coffin");
  check.Require(scene.dragMultiplier > 0.0f, "a drag does not carry the body (dragMultiplier)");
  // Drag settles the throw as soon as the flick reports true against throwRange.y, so this value
  // must leave room to aim.
  check.Require(scene.throwRange.y > 0.0f, "every touch would launch at once (throwRange)");
  check.Require(scene.speedCutoff >= 0.0f, "a flick down the screen would count (speedCutoff)");
  check.Require(scene.divergenceCutoff > 0.0f, "no flick is straight enough (divergenceCutoff)");
  check.Require(scene.deltaSmoothing > 0.0f, "the flick's speed never builds up (deltaSmoothing)");
  check.Require(scene.throwTimeTotal > 0.0f, "a throw takes no time (throwTimeTotal)");
  check.Require(scene.muscleSpring >= 0.0f, "a negative muscle spring");
  check.Require(scene.tableSize.x > 0.0f && scene.tableSize.y > 0.0f && scene.tableSize.z > 0.0f, "the table has no size");
}

void CheckShop(Check& check, const std::vector<std::string>& sets) {
  using H = CoffinRagdollMiniGameHandler;
  // The handler indexes the level's shop sets with the same constant; a level with too few sets
  // leaves shop null and takes the path of a set that fails to load.
  const auto entry = static_cast<std::size_t>(H::kCoffinShop);
  auto shop = entry < sets.size() ? InGameShopData::Load(sets[entry]) : nullptr;
  if (!check.Require(shop != nullptr, "no shop set 0 for the coffins")) return;
  // The pointers reach into the shop object, which has to stay alive while they are used; the
  // default variant is stored apart from the two lists and is added by hand.
  std::vector<const UpgradeableObject*> variants{&shop->defaultObject};
  for (const auto& v : shop->buyableObjects) variants.push_back(&v);
  for (const auto& v : shop->rewardedObjects) variants.push_back(&v);
  for (const char* id : {H::kCoffinDefault, H::kCoffinUnlockable, H::kCoffinRewarded}) {
    bool found = false;
    for (const UpgradeableObject* v : variants) found = found || v->objectID == id;
    check.Require(found, std::string("the coffin shop set lacks '") + id + "'");
  }
  // A variant without a model places no coffin: no throw could ever succeed.
  for (const UpgradeableObject* v : variants) {
    // Only the front template is looked up, as ChangeCoffin places that one; the emptiness test
    // comes first because front() on an empty vector is undefined.
    check.Require(!v->objectTemplates.empty() && engine::PrefabRegistry::Has(v->objectTemplates.front()),
                  "coffin variant '" + v->objectID + "' has no model");
  }
}

}  // namespace

// Without a level there is nothing to compare, so the problems gathered so far are returned at
// once. A bad scene record does not stop the shop from being checked.
std::vector<std::string> CheckCoffinRagdollLevel(std::string_view levelAsset) {
  Check check(levelAsset, "coffin level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == CoffinRagdollScenePath, "the level does not load the coffin scene");
  if (auto scene = ReadScene(check)) CheckScene(check, *scene);
  CheckShop(check, level->inGameShopDataSet);
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::CoffinRagdoll
