// The content check of a body-fitting level: what the level's code takes for granted of its data.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "minigames/IKMorgue/IKMorgueContent.h"
#include "minigames/IKMorgue/IKMorgueMiniGame.h"
#include "minigames/IKMorgue/IKMorgueMiniGameHandler.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::IKMorgue {

namespace {

using Check = LevelSystem::LevelCheck<IKMorgueMiniGame>;

// Reads the JSON itself so that the reader's error text ends up in the problem. Either failure
// returns null, and the caller then skips CheckScene.
std::shared_ptr<IKMorgueSceneData> ReadScene(Check& check) {
  auto json = engine::Resources::LoadJson(IKMorgueSceneAsset);
  if (!json) {
    check.Problem(std::string("no scene data '") + IKMorgueSceneAsset + "'");
    return nullptr;
  }
  auto scene = std::make_shared<IKMorgueSceneData>();
  std::string error;
  if (!engine::TryReadJson(*json, *scene, &error)) {
    check.Problem(std::string("the scene data '") + IKMorgueSceneAsset + "' does not read: " + error);
    return nullptr;
  }
  return scene;
}

void CheckScene(Check& check, const IKMorgueSceneData& scene) {
  // The animator's pose parameter picks one of these by index.
  check.Require(scene.poses.size() == static_cast<std::size_t>(kPoseCount),
                "the character needs " + std::to_string(kPoseCount) + " start poses");
  for (std::size_t i = 0; i < scene.poses.size(); ++i) {
    // Each number becomes the turn of one limb's pivot, so a pose of another length would not
    // match the pivots.
    check.Require(scene.poses[i].size() == static_cast<std::size_t>(kPosedBones),
                  "start pose " + std::to_string(i) + " does not turn every posed bone");
  }
  check.Require(scene.innerSize.x > 0.0f && scene.innerSize.y > 0.0f && scene.innerSize.z > 0.0f,
                "the fitting area has no size");
  // This is the thickness of the four bands around the fitting area; at zero they would enclose
  // nothing.
  check.Require(scene.around > 0.0f, "the area around the fitting area has no size (around)");
  check.Require(scene.tableSize.x > 0.0f && scene.tableSize.y > 0.0f && scene.tableSize.z > 0.0f, "the table has no size");
  check.Require(scene.force > 0.0f, "a held limb is not pulled (force)");
  // Zero is allowed here and for the muscle spring, unlike the force.
  check.Require(scene.damping >= 0.0f, "a negative damping");
  check.Require(scene.muscleSpring >= 0.0f, "a negative muscle spring");
  // Holds only once RegisterIKMorgueContent has run, since that registers the template.
  check.Require(engine::PrefabRegistry::Has(IKMorgueMiniGameHandler::kIndicatorPrefab), "no indicator template");
}

void CheckLevelAsset(Check& check, const IKMorgueMiniGame& level) {
  // The index is tested only when the level does not pick its pose at random.
  check.Require(level.isRandom || (level.poseIndex >= 0 && level.poseIndex < kPoseCount),
                "poseIndex " + std::to_string(level.poseIndex) + " is not a start pose (0 to 9)");
  // Other layers may be in the mask too; only the corpse bit, the layer BuildBody puts the limbs
  // on, has to be set.
  check.Require((level.layerMask & (1 << engine::LayerMask::kCorpse)) != 0, "no limb can be grabbed (layerMask)");
  // A held limb must show apart from one that fits, or holding it would count.
  check.Require(level.selectedColor != level.fitColor, "the selected colour is the fit colour");
  check.Require(level.unfitColor != level.fitColor, "the unfit colour is the fit colour");
}

}  // namespace

// Without a level there is nothing to test, so the problems gathered so far are returned at once.
// Otherwise the level's own settings and the shared scene data are tested one after the other, and
// unreadable scene data does not hide problems with the level.
std::vector<std::string> CheckIKMorgueLevel(std::string_view levelAsset) {
  Check check(levelAsset, "body-fitting level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == IKMorgueScenePath, "the level does not load the body-fitting scene");
  CheckLevelAsset(check, *level);
  if (auto scene = ReadScene(check)) CheckScene(check, *scene);
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::IKMorgue
