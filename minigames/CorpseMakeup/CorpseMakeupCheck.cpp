// The content check of a corpse make-up level: what the level's code takes for granted of its data.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "minigames/CorpseMakeup/CorpseMakeupContent.h"
#include "minigames/CorpseMakeup/CorpseMakeupMiniGame.h"
#include "minigames/CorpseMakeup/CorpseMakeupMiniGameHandler.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/shop/InGameShopData.h"

namespace Corvane::MiniGames::CorpseMakeup {

namespace {

using Check = LevelSystem::LevelCheck<CorpseMakeupMiniGame>;

// Loads the raw JSON and parses it here instead of calling LoadScene, so that a missing asset and
// one that does not parse are reported as different problems. Null in both cases.
std::shared_ptr<CorpseMakeupSceneData> ReadScene(Check& check) {
  auto json = engine::Resources::LoadJson(CorpseMakeupSceneAsset);
  if (!json) {
    check.Problem(std::string("no scene data '") + CorpseMakeupSceneAsset + "'");
    return nullptr;
  }
  auto scene = std::make_shared<CorpseMakeupSceneData>();
  std::string error;
  if (!engine::TryReadJson(*json, *scene, &error)) {
    check.Problem(std::string("the scene data '") + CorpseMakeupSceneAsset + "' does not read: " + error);
    return nullptr;
  }
  return scene;
}

// The point's y is measured along the world's z, as the head is seen from above. Both comparisons
// are strict: with the centre at 0 and a width of 0.4, x = 0.19 is over the head and x = 0.2 is
// not.
bool OverHead(const CorpseMakeupSceneData& scene, glm::vec2 at) {
  return std::abs(at.x - scene.headCenter.x) < scene.headSize.x / 2 && std::abs(at.y - scene.headCenter.z) < scene.headSize.z / 2;
}

void CheckTool(Check& check, const CorpseMakeupSceneData& scene, const MakeupToolData& tool, const std::string& name) {
  // A ratio above 1 is never reached: the level could never end.
  check.Require(tool.higherRatio > 0.0f && tool.higherRatio <= 1.0f && tool.lowerRatio >= 0.0f && tool.lowerRatio <= 1.0f,
                "a ratio of the " + name + " lies outside 0 to 1");
  check.Require(tool.radius > 0.0f, "the " + name + " paints nothing (radius)");
  check.Require(tool.moveSpeedX > 0.0f && tool.moveSpeedY > 0.0f, "the " + name + " does not move");
  // Off the head its first move would be undone: it could never move.
  check.Require(OverHead(scene, tool.start), "the " + name + " starts off the head");
}

// A failed Require is noted and the checks go on, so LipFractionUnder may be called with a texel
// count of 0; its own guard covers that.
void CheckScene(Check& check, const CorpseMakeupSceneData& scene) {
  check.Require(scene.headSize.x > 0.0f && scene.headSize.y > 0.0f && scene.headSize.z > 0.0f, "the head has no size");
  check.Require(scene.faceTexels > 0 && scene.faceSize.x > 0.0f && scene.faceSize.y > 0.0f, "the face cannot be painted");
  check.Require(scene.lipTexels > 0 && scene.lipSize.x > 0.0f && scene.lipSize.y > 0.0f, "the lips cannot be painted");
  CheckTool(check, scene, scene.lipstick, "lipstick");
  CheckTool(check, scene, scene.foundation, "foundation");
  // The lipstick paints where it rests; resting, it must not end its stage.
  check.Require(LipFractionUnder(scene, scene.lipstick.start, scene.lipstick.radius) < scene.lipstick.higherRatio,
                "the resting lipstick paints the lips to their ratio");
  check.Require(scene.puffFrequency >= 0.0f, "a negative puff frequency");
  // The camera looks straight down, so it has to stand higher than the top of the head, which is
  // the plane of the face and lips.
  check.Require(scene.paintCamera.y > scene.headCenter.y + scene.headSize.y / 2, "the paint camera is not over the face");
  check.Require(scene.sliderFillMaxWidth > 0.0f, "the slider has no width");
}

// Entry is the set's index in the level's list. An index past the end and a set that fails to load
// are reported alike, and the variants are then skipped.
void CheckShop(Check& check, const std::vector<std::string>& sets, std::size_t entry, const std::string& tool,
               const std::array<const char*, 3>& ids) {
  auto shop = entry < sets.size() ? InGameShopData::Load(sets[entry]) : nullptr;
  if (!check.Require(shop != nullptr, "no shop set " + std::to_string(entry) + " for the " + tool)) return;
  // The pointers lead into the shop data, which the local shop pointer keeps alive until the
  // function returns.
  std::vector<const UpgradeableObject*> variants{&shop->defaultObject};
  for (const auto& v : shop->buyableObjects) variants.push_back(&v);
  for (const auto& v : shop->rewardedObjects) variants.push_back(&v);
  for (const char* id : ids) {
    bool found = false;
    // Found is set anew for each id, so every missing variant gets its own problem.
    for (const UpgradeableObject* v : variants) found = found || v->objectID == id;
    check.Require(found, "the " + tool + " shop set lacks '" + id + "'");
  }
  for (const UpgradeableObject* v : variants) {
    // The empty test must come first, as front() on an empty list is undefined. Has knows
    // registered templates only, so the tool models must be registered before this check runs.
    check.Require(!v->objectTemplates.empty() && engine::PrefabRegistry::Has(v->objectTemplates.front()),
                  tool + " variant '" + v->objectID + "' has no model");
  }
}

}  // namespace

std::vector<std::string> CheckCorpseMakeupLevel(std::string_view levelAsset) {
  Check check(levelAsset, "corpse make-up level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == CorpseMakeupScenePath, "the level does not load the corpse make-up scene");
  // An unreadable scene skips only the scene checks; the shop sets are still looked at, so one run
  // reports problems of both kinds.
  if (auto scene = ReadScene(check)) CheckScene(check, *scene);
  using H = CorpseMakeupMiniGameHandler;
  CheckShop(check, level->inGameShopDataSet, H::kLipstick, "lipstick",
            {H::kLipstickDefault, H::kLipstickUnlockable, H::kLipstickRewarded});
  CheckShop(check, level->inGameShopDataSet, H::kFoundation, "foundation",
            {H::kFoundationDefault, H::kFoundationUnlockable, H::kFoundationRewarded});
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::CorpseMakeup
