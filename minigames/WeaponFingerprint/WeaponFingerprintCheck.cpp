// The content check of a dusting level: what the level's code takes for granted of its scene
// data, its weapon and its shop set.
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "minigames/WeaponFingerprint/WeaponFingerprintContent.h"
#include "minigames/WeaponFingerprint/WeaponFingerprintMiniGame.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::WeaponFingerprint {

namespace {

using Check = LevelSystem::LevelCheck<WeaponFingerprintMiniGame>;

// Parses the JSON itself instead of calling LoadScene, so that the parser's own error text can go
// into the problem; LoadScene would give only a null. Each way to fail records one problem and
// returns null, and the caller then leaves out the scene rules.
std::shared_ptr<WeaponSceneData> ReadScene(Check& check) {
  auto json = engine::Resources::LoadJson(WeaponFingerprintSceneAsset);
  if (!json) {
    check.Problem(std::string("no scene data '") + WeaponFingerprintSceneAsset + "'");
    return nullptr;
  }
  auto scene = std::make_shared<WeaponSceneData>();
  std::string error;
  if (!engine::TryReadJson(*json, *scene, &error)) {
    check.Problem(std::string("the scene data '") + WeaponFingerprintSceneAsset + "' does not read: " + error);
    return nullptr;
  }
  return scene;
}

// No rule stops the run, so one pass goes through them all, print by print at the end. That is
// also why nothing here may index into the lists it finds empty.
void CheckScene(Check& check, const WeaponSceneData& scene) {
  // The brush goes to its nearest rest point and turns its dust on and off without looking.
  check.Require(!scene.idlePositions.empty(), "the brush has no rest point (idlePositions)");
  check.Require(!scene.dustParticles.empty(), "the brush has no dust particle system");
  check.Require(!scene.sides.empty(), "the weapon has no side");
  check.Require(!scene.prints.empty(), "the weapon has no print");
  // A path needs a start and an end, so a single point is refused just as an empty list is.
  check.Require(scene.outroPath.size() >= 2, "the weapon has no path into the bag");
  check.Require(scene.bagPath.size() >= 2, "the bag has no path");
  check.Require(scene.strokeRadius > 0.0f, "the brush lays no powder (strokeRadius)");
  for (const PrintData& print : scene.prints) {
    const std::string where = "the print '" + print.name + "'";
    // Sides count from zero: with two sides, 0 and 1 pass and 2 fails. The sign is tested before
    // the cast, which would turn -1 into a huge index.
    check.Require(print.side >= 0 && static_cast<std::size_t>(print.side) < scene.sides.size(),
                  where + " lies on no side (" + std::to_string(print.side) + ")");
    check.Require(print.size.x > 0.0f && print.size.y > 0.0f && print.texels > 0, where + " has no area");
    // A threshold of 0 is refused, while 1 is still allowed.
    check.Require(print.targetRatio > 0.0f && print.targetRatio <= 1.0f,
                  where + " has a threshold outside (0, 1] (targetRatio)");
  }
}

}  // namespace

std::vector<std::string> CheckWeaponFingerprintLevel(std::string_view levelAsset) {
  Check check(levelAsset, "dusting level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == WeaponFingerprintScenePath, "the level does not load the dusting scene");
  check.Require(engine::PrefabRegistry::Has(level->weaponControllerPrefab),
                "the weapon '" + level->weaponControllerPrefab + "' is not there");
  // The scene data is one fixed asset, the same for whichever level is being checked.
  if (auto scene = ReadScene(check)) CheckScene(check, *scene);
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::WeaponFingerprint
