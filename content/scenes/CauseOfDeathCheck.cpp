// The content check of a morgue level: what the level's code takes for granted of its data.
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "content/Content.h"
#include "content/scenes/CauseOfDeath.h"
#include "content/scenes/CauseOfDeathData.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"
#include "minigames/CauseOfDeath/BlackLightSource.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGame.h"
#include "template/core/levels/BaseLevel.h"
#include "template/ui/shop/InGameShopData.h"

namespace Corvane::Content {

using namespace MiniGames::CauseOfDeath;

namespace {

// Checks a morgue level's data against what the level's code relies on and returns the problems as
// readable lines. CheckCauseOfDeathLevel goes through the level asset, the room's lamp, each mark
// and the first shop set, and gathers everything it finds instead of stopping at the first fault;
// only an asset that is not a morgue level ends it early. For each mark it also calls LampReaches,
// which puts a temporary copy in the world and casts the lamp's ray at it. A vector of the wrong
// length reads as zero in At, where the scene builder would throw.
glm::vec3 At(const std::vector<float>& v) { return v.size() == 3 ? glm::vec3(v[0], v[1], v[2]) : glm::vec3(0.0f); }

// The lamp over the mark (as near as its bounds let it come) casts its ray: does it find the mark?
bool LampReaches(const MorgueLampData& lamp, const std::string& markName) {
  // The ray needs a collider that is really in the world, so the test works on a copy and not on
  // the registered prototype.
  engine::GameObject* copy = engine::Instantiate(markName);
  if (!copy) return false;
  const glm::vec3 mark = copy->transform().position();
  glm::vec3 origin = At(lamp.position) + At(lamp.light);
  // Puts the lamp over the mark but no further than its bounds. With a bound of 1.0 and no light
  // offset, a mark at x 1.4 is tested from x 1.0. The height stays that of the lamp plus its
  // light.
  origin.x = glm::clamp(mark.x, -lamp.bounds[0], lamp.bounds[0]) + At(lamp.light).x;
  origin.z = glm::clamp(mark.z, -lamp.bounds[1], lamp.bounds[1]) + At(lamp.light).z;
  const glm::vec3 direction = At(lamp.target) - At(lamp.light);
  engine::RaycastHit hit;
  // Asks only the marks' layer, so colliders on other layers cannot stop the ray.
  const int mask = 1 << engine::LayerMask::NameToLayer(BlackLightSource::kBlackLightLayer);
  // Hitting something is not enough: another mark lying in front would also give a hit, so the
  // collider must belong to this very copy.
  const bool reached = engine::Physics::Raycast(origin, direction, hit, BlackLightSource::kRayLength, mask) &&
                       hit.collider && &hit.collider->gameObject() == copy;
  // Removed at once and not at the end of the frame, otherwise this copy could still catch the ray
  // cast for the next mark.
  engine::Object::DestroyImmediate(copy);
  return reached;
}

}  // namespace

std::vector<std::string> CheckCauseOfDeathLevel(std::string_view levelAsset) {
  std::vector<std::string> problems;
  LevelSystem::LevelAssets::Cache cache;
  auto level = std::dynamic_pointer_cast<CauseOfDeathMiniGame>(LevelSystem::LevelAssets::Load(levelAsset, cache));
  // The cast gives null both for an asset that did not load and for a level of another class, so
  // the two share one message.
  if (!level) return {"'" + std::string(levelAsset) + "' is no morgue level"};
  if (level->scene != CauseOfDeathScenePath) problems.push_back("the level does not load the morgue scene");
  if (level->editMode) problems.push_back("the level is in edit mode and never asks its question");
  if (!HintHelper::Load(level->hintHelper)) problems.push_back("no verdict asset '" + level->hintHelper + "'");
  if (level->hintPFList.size() < 2) problems.push_back("fewer than two marks");

  auto room = CauseOfDeathData::LoadRoom();
  // LampReaches reads both bounds by index, so the ray tests below run only when this holds.
  const bool lampKnown = room && room->lamp.bounds.size() == 2 && room->lamp.position.size() == 3;
  if (!lampKnown) problems.push_back("no lamp in the room data");
  bool anyCorrect = false;
  for (const std::string& name : level->hintPFList) {
    engine::GameObject* object = engine::PrefabRegistry::Has(name) ? engine::PrefabRegistry::Prototype(name) : nullptr;
    const BlackLightHint* mark = object ? object->GetComponent<BlackLightHint>() : nullptr;
    if (!mark) {
      problems.push_back("no mark '" + name + "'");
      // The checks that follow all read the mark, so a name without one is reported once and
      // passed over.
      continue;
    }
    anyCorrect = anyCorrect || mark->correctChoice;
    if (object->layer() != engine::LayerMask::NameToLayer(BlackLightSource::kBlackLightLayer)) {
      problems.push_back("mark '" + name + "' is not on the BlackLight layer");
    }
    if (!object->GetComponent<engine::Collider>()) problems.push_back("mark '" + name + "' has no collider of its own");
    if (!mark->hintProgress) problems.push_back("mark '" + name + "' has no ring");
    if (!mark->meshRenderer || mark->meshRenderer->materialCount() == 0) {
      problems.push_back("mark '" + name + "' has no material");
    }
    if (mark->shortDescription.empty()) problems.push_back("mark '" + name + "' has no short description");
    if (lampKnown && !LampReaches(room->lamp, name)) problems.push_back("the lamp's ray cannot reach mark '" + name + "'");
  }
  // An empty list is left out here because it has already been reported as fewer than two marks.
  if (!anyCorrect && !level->hintPFList.empty()) problems.push_back("no mark is a correct choice");

  auto lamps = level->inGameShopDataSet.empty() ? nullptr : InGameShopData::Load(level->inGameShopDataSet.front());
  if (!lamps) {
    problems.push_back("no shop set for the lamp");
  } else {
    // These point into the loaded set, which `lamps` keeps alive until the loop is done. The
    // default object counts as a variant, so it needs a model too.
    std::vector<const UpgradeableObject*> variants{&lamps->defaultObject};
    for (const auto& v : lamps->buyableObjects) variants.push_back(&v);
    for (const auto& v : lamps->rewardedObjects) variants.push_back(&v);
    for (const UpgradeableObject* v : variants) {
      if (v->objectTemplates.empty() || !engine::PrefabRegistry::Has(v->objectTemplates.front())) {
        problems.push_back("lamp variant '" + v->objectID + "' has no model");
      }
    }
  }
  return problems;
}

}  // namespace Corvane::Content
