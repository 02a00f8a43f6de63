// The content check of a fingernail level: what the level's code takes for granted of its data.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "minigames/FingernailScrape/Dish.h"
#include "minigames/FingernailScrape/FingernailScrapeContent.h"
#include "minigames/FingernailScrape/FingernailScrapeMiniGame.h"
#include "minigames/FingernailScrape/Nails.h"
#include "minigames/FingernailScrape/Scraper.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/shop/InGameShopData.h"

namespace Corvane::MiniGames::FingernailScrape {

namespace {

// Looks the finger up in the same name table the JSON side uses, so a problem text spells it as
// the level asset does. The argument to JsonEnumNames only picks the overload. A value outside the
// table gives "?".
const char* FingerName(Finger finger) {
  for (const auto& entry : JsonEnumNames(finger)) {
    if (entry.value == finger) return entry.name.data();
  }
  return "?";
}

}  // namespace

// Gathers problems instead of stopping at the first, so one run can list several. Only a missing
// level or a missing shop entry ends it early, because the lines after those tests dereference the
// pointers.
std::vector<std::string> CheckFingernailScrapeLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<FingernailScrapeMiniGame> check(levelAsset, "fingernail level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == FingernailScrapeScenePath, "the level does not load the fingernail scene");
  // The handler starts from entry 0 of this list, so an empty list would leave it no first nail.
  check.Require(!level->fingers.empty(), "the level lists no finger to scrape");
  // The hand's nails, as the shipped scene lays them out.
  const std::vector<Finger> nails{Finger::Index, Finger::Middle, Finger::Ring};
  // Finger::Other is a valid enum value but has no nail: a list of Index and Other adds one
  // problem, for 'Other'. This list of nails has to be kept in step with kNails in the content
  // file.
  for (const Finger finger : level->fingers) {
    check.Require(std::find(nails.begin(), nails.end(), finger) != nails.end(),
                  std::string("the finger '") + FingerName(finger) + "' has no nail on the hand");
  }
  check.Prefab<NailScraperController>(FingernailScrapeScraperPrefab, "scraper");
  check.Prefab<PetriDishController>(FingernailScrapeDishPrefab, "petri dish");
  if (const DropperController* dropper = check.Prefab<DropperController>(FingernailScrapeDropperPrefab, "dropper")) {
    // The drop's prefab name is read from the dropper template, so it can be checked only once the
    // dropper itself was found.
    check.Prefab<Droplet>(dropper->droplet, "drop");
    check.Require(static_cast<bool>(dropper->skinnedMesh), "the dropper has no squeezing mesh");
  }
  if (const DirtController* dirt = check.Prefab<DirtController>(FingernailScrapeDirtPrefab, "dirt")) {
    check.Require(static_cast<bool>(dirt->trigger), "the dirt has no trigger");
  }
  const auto scrapers = level->inGameShopDataSet.empty() ? nullptr : InGameShopData::Load(level->inGameShopDataSet.front());
  if (!check.Require(scrapers != nullptr, "no shop entry 0 for the scraper")) return std::move(check).Problems();
  // These pointers refer into the loaded shop data, so scrapers must stay alive and unchanged
  // until the loop below ends.
  std::vector<const UpgradeableObject*> variants{&scrapers->defaultObject};
  for (const auto& v : scrapers->buyableObjects) variants.push_back(&v);
  for (const auto& v : scrapers->rewardedObjects) variants.push_back(&v);
  for (const UpgradeableObject* v : variants) {
    // The emptiness test comes first because front() on an empty vector is undefined. Only the
    // first template is looked at, as it is the one the handler instantiates.
    check.Require(!v->objectTemplates.empty() && engine::PrefabRegistry::Has(v->objectTemplates.front()),
                  "scraper variant '" + v->objectID + "' has no model");
  }
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::FingernailScrape
