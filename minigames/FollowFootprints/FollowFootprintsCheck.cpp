// The content check of a footprints level: what the level's code takes for granted of its data.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "minigames/FollowFootprints/FollowFootprintsContent.h"
#include "minigames/FollowFootprints/FollowFootprintsMiniGame.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::FollowFootprints {

namespace {

// Loads the JSON and reads it in two steps, so that a missing asset and one that does not parse
// into the record are reported as different problems. A null result has already been reported, and
// the caller can simply stop.
std::shared_ptr<FootprintsSceneData> ReadScene(LevelSystem::LevelCheck<FollowFootprintsMiniGame>& check) {
  auto json = engine::Resources::LoadJson(SceneAsset);
  if (!json) {
    check.Problem(std::string("no scene data '") + SceneAsset + "'");
    return nullptr;
  }
  auto scene = std::make_shared<FootprintsSceneData>();
  std::string error;
  if (!engine::TryReadJson(*json, *scene, &error)) {
    check.Problem(std::string("the scene data '") + SceneAsset + "' does not read: " + error);
    return nullptr;
  }
  return scene;
}

// The standing detective's opening fan (straight ahead along +z) reaches the target's centre.
bool InOpeningFan(const WalkerData& walker, const TargetData& target) {
  // The y of this vector holds the world z offset; height is left out of the test.
  const glm::vec2 to{target.position.x - walker.position.x, target.position.z - walker.position.z};
  const float distance = glm::length(to);
  // Written as a negation so that a NaN distance is rejected as well.
  if (!(distance <= walker.footprintGaze)) return false;
  // The cosine against +z is clamped because rounding could push it past 1, where acos gives NaN;
  // a target right on the walker counts as straight ahead. With fov 60, an offset of x 1, z 2 is
  // 26.6 degrees off and within the 30 allowed, while x 1.5, z 2 is 36.9 off and outside.
  const float off = distance > 0.0f ? glm::degrees(std::acos(glm::clamp(to.y / distance, -1.0f, 1.0f))) : 0.0f;
  return off <= walker.fov / 2.0f;
}

}  // namespace

// Gathers problems instead of stopping at the first, and returns early only without a level or
// scene data, since the remaining tests read from them.
std::vector<std::string> CheckFollowFootprintsLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<FollowFootprintsMiniGame> check(levelAsset, "footprints level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == ScenePath, "the level does not load the footprints scene");
  auto scene = ReadScene(check);
  if (!scene) return std::move(check).Problems();
  const WalkerData& walker = scene->walker;
  check.Require(walker.rayCount >= 2, "the detective's fan needs at least two rays");
  check.Require(walker.fov > 0.0f && walker.fov < 360.0f, "the detective's fan spans no angle");
  check.Require(walker.footprintGaze > 0.0f, "the detective's sight rays reach nowhere");
  check.Require(walker.walkSpeedMultiplier > 0.0f, "a joystick step does not move the detective");
  check.Require(walker.waitingAnimationTime > 0.0f, "the idle animation has no period");

  std::set<std::string> names;
  int bodies = 0, hints = 0, inFan = 0;
  for (const TargetData& target : scene->targets) {
    const std::string what = "target '" + target.name + "'";
    // The insert fails for a repeated name, and an empty name is refused before it gets into the
    // set.
    check.Require(!target.name.empty() && names.insert(target.name).second, what + " has no name of its own");
    const bool body = target.type == "Body";
    check.Require(body || target.type == "Hint", what + " is neither a body nor a hint");
    (body ? bodies : hints) += 1;
    check.Require(target.size.x > 0.0f && target.size.y > 0.0f && target.size.z > 0.0f, what + " has no size");
    // Reaching half the height exactly already fails: a target 0.3 high must lie less than 0.15
    // above or below the walker.
    check.Require(std::abs(target.position.y - walker.position.y) < target.size.y / 2,
                  what + " lies off the height the sight rays run at");
    check.Require(target.visibilityCutoff > 0.0f, what + " never shows");
    inFan += InOpeningFan(walker, target) ? 1 : 0;
  }
  check.Require(!scene->targets.empty(), "no targets");
  // An empty list passes here, since 0 < 0 would otherwise add a second complaint to the one
  // above.
  check.Require(scene->targets.empty() || inFan < static_cast<int>(scene->targets.size()),
                "the opening fan finds every target, which wins the level untouched");
  for (const BoxData& print : scene->footprints) {
    // For a print of the default height 0.05 this leaves less than 0.025 either way.
    check.Require(std::abs(print.position.y - walker.position.y) < print.size.y / 2,
                  "footprint '" + print.name + "' lies off the height the sight rays run at");
  }
  for (const BoxData& obstacle : scene->obstacles) {
    check.Require(obstacle.size.x > 0.0f && obstacle.size.y > 0.0f && obstacle.size.z > 0.0f,
                  "obstacle '" + obstacle.name + "' has no size");
  }
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::FollowFootprints
