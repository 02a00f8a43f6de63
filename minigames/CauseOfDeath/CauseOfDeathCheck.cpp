// The content check of a morgue level: what the level's code takes for granted of its data.
#include <string>
#include <vector>

#include <glm/common.hpp>

#include "engine/json/JsonRecord.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"
#include "minigames/CauseOfDeath/BlackLightSource.h"
#include "minigames/CauseOfDeath/CauseOfDeathContent.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGame.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/shop/InGameShopData.h"

namespace Corvane::MiniGames::CauseOfDeath {

namespace {

// The lamp over the mark (as near as its bounds let it come) casts its ray: does it find the mark?
bool LampReaches(const MorgueLampData& lamp, const std::string& markName) {
  engine::GameObject* copy = engine::Instantiate(markName);
  if (!copy) return false;
  // A mark's template sets its own position, so a fresh copy stands at its authored place.
  const glm::vec3 mark = copy->transform().position();
  glm::vec3 origin = lamp.position + lamp.light;
  // The bounds limit the lamp and not its light, so the light's offset is added after the clamp:
  // with bounds.x 0.6, light.x 0.1 and a mark at x 0.8, the ray starts at x 0.7. Only y is kept
  // from the sum above.
  origin.x = glm::clamp(mark.x, -lamp.bounds.x, lamp.bounds.x) + lamp.light.x;
  origin.z = glm::clamp(mark.z, -lamp.bounds.y, lamp.bounds.y) + lamp.light.z;
  // Both are offsets from the lamp, so their difference is the ray's direction wherever the lamp
  // stands.
  const glm::vec3 direction = lamp.target - lamp.light;
  engine::RaycastHit hit;
  const int mask = 1 << engine::LayerMask::NameToLayer(BlackLightSource::kBlackLightLayer);
  // Hitting another object, or a child of the mark, does not count: the lamp looks for the hint on
  // the very object its ray hits.
  const bool reached = engine::Physics::Raycast(origin, direction, hit, BlackLightSource::kRayLength, mask) &&
                       hit.collider && &hit.collider->gameObject() == copy;
  // Removed at once, so that this copy's collider cannot stop the ray meant for the next mark.
  engine::Object::DestroyImmediate(copy);
  return reached;
}

// The room as the scene reads it, or a problem saying why it does not read.
std::shared_ptr<MorgueData> ReadRoom(LevelSystem::LevelCheck<CauseOfDeathMiniGame>& check) {
  // Reads the JSON directly, so that the reader's own error text can go into the problem.
  auto json = engine::Resources::LoadJson(CauseOfDeathRoomAsset);
  if (!json) {
    check.Problem(std::string("no room data '") + CauseOfDeathRoomAsset + "'");
    return nullptr;
  }
  auto room = std::make_shared<MorgueData>();
  std::string error;
  if (!engine::TryReadJson(*json, *room, &error)) {
    check.Problem(std::string("the room data '") + CauseOfDeathRoomAsset + "' does not read: " + error);
    return nullptr;
  }
  return room;
}

}  // namespace

// Gathers problems rather than stopping at the first; it returns early only when the level or the
// lamp's shop set is missing, since what follows reads from them.
std::vector<std::string> CheckCauseOfDeathLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<CauseOfDeathMiniGame> check(levelAsset, "morgue level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == CauseOfDeathScenePath, "the level does not load the morgue scene");
  check.Require(!level->editMode, "the level is in edit mode and never asks its question");
  check.Require(HintHelper::Load(level->hintHelper) != nullptr, "no verdict asset '" + level->hintHelper + "'");
  check.Require(level->hintPFList.size() >= 2, "fewer than two marks");

  auto room = ReadRoom(check);
  // Tested only when the room was read, so an unreadable room gives one problem and not two.
  // Positive bounds also keep the clamp ranges in LampReaches the right way round.
  const bool lampKnown =
      room && check.Require(room->lamp.bounds.x > 0.0f && room->lamp.bounds.y > 0.0f, "no lamp in the room data");
  bool anyCorrect = false;
  for (const std::string& name : level->hintPFList) {
    const BlackLightHint* mark = check.Prefab<BlackLightHint>(name, "mark");
    if (!mark) continue;
    const engine::GameObject& object = mark->gameObject();
    anyCorrect = anyCorrect || mark->correctChoice;
    check.Require(object.layer() == engine::LayerMask::NameToLayer(BlackLightSource::kBlackLightLayer),
                  "mark '" + name + "' is not on the BlackLight layer");
    check.Require(object.GetComponent<engine::Collider>() != nullptr, "mark '" + name + "' has no collider of its own");
    check.Require(static_cast<bool>(mark->hintProgress), "mark '" + name + "' has no ring");
    check.Require(mark->meshRenderer && mark->meshRenderer->materialCount() > 0, "mark '" + name + "' has no material");
    check.Require(!mark->shortDescription.empty(), "mark '" + name + "' has no short description");
    if (lampKnown) check.Require(LampReaches(room->lamp, name), "the lamp's ray cannot reach mark '" + name + "'");
  }
  // An empty list has already been reported as too short.
  if (!level->hintPFList.empty()) check.Require(anyCorrect, "no mark is a correct choice");

  // The level's first shop set is taken as the lamp's.
  auto lamps = level->inGameShopDataSet.empty() ? nullptr : InGameShopData::Load(level->inGameShopDataSet.front());
  if (!check.Require(lamps != nullptr, "no shop set for the lamp")) return std::move(check).Problems();
  // The pointers reach into lamps, so it has to outlive the loop.
  std::vector<const UpgradeableObject*> variants{&lamps->defaultObject};
  for (const auto& v : lamps->buyableObjects) variants.push_back(&v);
  for (const auto& v : lamps->rewardedObjects) variants.push_back(&v);
  for (const UpgradeableObject* v : variants) {
    // Only the first template is looked at; the empty test has to come before front().
    check.Require(!v->objectTemplates.empty() && engine::PrefabRegistry::Has(v->objectTemplates.front()),
                  "lamp variant '" + v->objectID + "' has no model");
  }
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::CauseOfDeath
