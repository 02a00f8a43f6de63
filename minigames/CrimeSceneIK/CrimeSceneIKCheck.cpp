// The content check of a crime reconstruction: what the level's code takes for granted of its
// scenario, the crime animation and the posable characters.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/resources/Resources.h"
#include "engine/scene/Prefab.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKContent.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKMiniGame.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKScenario.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::CrimeSceneIK {

// Gathers the problems as text and carries on past each one, so a single run lists them together;
// an empty list is a pass. A missing object skips just the checks that would have to read through
// it.
std::vector<std::string> CheckCrimeSceneIKScenario(const Scenario& scenario) {
  std::vector<std::string> problems;
  const TimelineController* timeline = scenario.timelineController.Get();
  // Null when the controller is missing as well as when its director is, so both cases give the
  // one message below, and the else branch can read `timeline` without testing it again.
  const engine::PlayableDirector* director = timeline ? timeline->playableDirector.Get() : nullptr;
  if (!director) {
    problems.push_back("the scenario has no timeline");
  } else {
    // The slider's start value and the scrubbed time divide by it.
    if (!(director->duration > 0.0)) problems.push_back("the timeline's duration is not above 0");
    const auto& a = timeline->authored;
    // Written as a negated `>` so that a NaN is reported too; `<= 0` would let it through.
    if (!(a.startDuration > 0.0f)) problems.push_back("startDuration is not above 0");
    // Both ends are allowed: with a duration of 10, the values 0 and 10 pass and 10.5 is reported.
    if (a.targetDuration < 0.0f || static_cast<double>(a.targetDuration) > director->duration) {
      problems.push_back("targetDuration " + std::to_string(a.targetDuration) + " lies outside the timeline");
    }
    for (std::size_t i = 0; i < director->tracks.size(); ++i) {
      // BuildScenario leaves a track unbound when its path names no object below the scenario
      // root. The number in the message counts from 1.
      if (!director->tracks[i].target) problems.push_back("timeline track " + std::to_string(i + 1) + " is bound to nothing");
    }
  }
  const auto& characters = scenario.Characters();
  if (!scenario.startCamera || !scenario.completeCamera) problems.push_back("the scenario lacks its start or complete camera");
  // Playback follows the last group only when the groups are 0 .. n - 1, one character each.
  std::vector<int> indices;
  for (const Character& c : characters) indices.push_back(c.index);
  // Sorted first, so the order of the list is free: 1, 0 passes, while 0, 0 and 0, 2 both fail at
  // position 1. An empty list passes here and is caught by the last check.
  std::sort(indices.begin(), indices.end());
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] != static_cast<int>(i)) {
      problems.push_back("the character indices are not 0 to " + std::to_string(characters.size()) + " - 1, one each");
      break;
    }
  }
  bool firstHasTargets = false;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const Character& c = characters[i];
    const std::string what = "character " + std::to_string(i + 1);
    const CharacterHandler* handler = c.characterHandler.Get();
    if (!handler) {
      problems.push_back(what + " has no character handler");
      continue;
    }
    if (!c.virtualCamera) problems.push_back(what + " has no camera");
    // Counted before the targets themselves are looked at, so a list holding just missing entries
    // still counts as having targets; those entries get their own messages below.
    if (c.index == 0 && !handler->IKTargets().empty()) firstHasTargets = true;
    for (std::size_t k = 0; k < handler->IKTargets().size(); ++k) {
      const IKTarget* target = handler->IKTargets()[k].Get();
      const std::string which = what + "'s target " + std::to_string(k + 1);
      if (!target) {
        problems.push_back(which + " is missing");
        continue;
      }
      if (!target->AttachedBone()) problems.push_back(which + " has no bone");
      // The name is looked up in the registry, so the indicator's prefab has to be registered
      // before this runs. RegisterContent does that for the name BuildIKTarget assigns.
      if (!engine::PrefabRegistry::Has(target->authored.targetIndicator)) {
        problems.push_back(which + " has no indicator '" + target->authored.targetIndicator + "'");
      }
      const IKTargetDestination* destination = target->TargetDestination();
      if (!destination) {
        problems.push_back(which + " has no destination");
        continue;
      }
      // Its proximity divides by this start distance.
      if (glm::length(destination->transform().position() - target->transform().position()) <= 0.0f) {
        problems.push_back(which + " is saved at its destination");
      }
    }
  }
  if (!firstHasTargets) problems.push_back("no character of index 0 has IK targets");
  return problems;
}

// Checks the level asset first and then the scenario it names, adding the scenario's problems to
// those of the level.
std::vector<std::string> CheckCrimeSceneIKLevel(std::string_view levelAsset) {
  LevelSystem::LevelCheck<CrimeSceneIKMiniGame> check(levelAsset, "crime reconstruction level");
  const auto& level = check.level();
  // Without a level there is no scene or scenario name to go on with.
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == CrimeSceneIKScenePath, "the level does not load the crime reconstruction scene");
  if (auto* scenario = check.Prefab<Scenario>(level->Scenario(), "scenario")) {
    for (std::string& problem : CheckCrimeSceneIKScenario(*scenario)) check.Problem(std::move(problem));
  }
  // BuildScenario is the one builder here that reads this asset, so a level with another scenario
  // is not held to it. When the load fails the builder goes on with an empty timeline, and this
  // message names the cause.
  if (level->Scenario() == CrimeSceneIKScenarioPrefab) {
    check.Require(engine::Resources::Load<CrimeTimeline>(CrimeSceneIKTimelineAsset) != nullptr,
                  "no crime animation '" + std::string(CrimeSceneIKTimelineAsset) + "'");
  }
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::CrimeSceneIK
