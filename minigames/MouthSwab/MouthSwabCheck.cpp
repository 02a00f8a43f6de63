// The content check of a mouth swab level: what the level's code takes for granted of its data
// and its zones.
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "minigames/MouthSwab/MouthSwabContent.h"
#include "minigames/MouthSwab/MouthSwabMiniGame.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::MouthSwab {

// Collects problems and returns them together, so one run can report several. It returns early
// only when the level or the zones cannot be read, since the later checks need both.
std::vector<std::string> CheckMouthSwabLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<MouthSwabMiniGame> check(levelAsset, "mouth swab level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == MouthSwabScenePath, "the level does not load the mouth swab scene");
  check.Require(!level->mouthSalivaControllers.empty(), "the level has no zones");

  auto json = engine::Resources::LoadJson(MouthSwabZonesAsset);
  if (!json) {
    check.Problem(std::string("no zones '") + MouthSwabZonesAsset + "'");
    return std::move(check).Problems();
  }
  SalivaZones zones;
  std::string error;
  if (!engine::TryReadJson(*json, zones, &error)) {
    check.Problem(std::string("the zones '") + MouthSwabZonesAsset + "' do not read: " + error);
    return std::move(check).Problems();
  }
  for (const std::string& name : level->mouthSalivaControllers) {
    const SalivaZone* zone = nullptr;
    for (const SalivaZone& z : zones.zones) {
      // A level names a zone by its prefab, the prefix followed by the zone's own name. The loop
      // does not stop at a match, so of two zones with the same name the last is checked.
      if (std::string(MouthSwabZonePrefix) + z.name == name) zone = &z;
    }
    // The name needs both an entry in the zones' data and a registered prefab. Skipping to the
    // next name also keeps the lines below from using a null zone.
    if (!check.Require(zone != nullptr && engine::PrefabRegistry::Has(name), "no zone '" + name + "'")) continue;
    check.Require(!zone->patches.empty(), "the zone '" + zone->name + "' has no patches");
    check.Require(zone->camera.has_value(), "the zone '" + zone->name + "' has no virtual camera");
    for (std::size_t i = 0; i < zone->patches.size(); ++i) {
      const SalivaPatch& patch = zone->patches[i];
      const std::string which = "patch " + std::to_string(i) + " of the zone '" + zone->name + "'";
      check.Require(patch.renderer, "the " + which + " has no renderer");
      check.Require(patch.collider, "the " + which + " has no mesh collider");
      check.Require(patch.salivaChangeSpeed > 0.0f, "the " + which + " is never wiped");
      // The target has to be exceeded, not just reached, so 0 and 99.5 pass while 100 is refused.
      check.Require(patch.targetSalivaRatio >= 0.0f && patch.targetSalivaRatio < 100.0f,
                    "the " + which + " has a target it cannot exceed");
    }
  }
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::MouthSwab
