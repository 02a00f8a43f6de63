// The content check of a line-up level: what the level's code takes for granted of its data, its
// suspect templates and its scene.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Animator.h"
#include "minigames/PoliceLineup/PoliceLineupCameraHandler.h"
#include "minigames/PoliceLineup/PoliceLineupCharacterHandler.h"
#include "minigames/PoliceLineup/PoliceLineupContent.h"
#include "minigames/PoliceLineup/PoliceLineupMiniGame.h"
#include "minigames/PoliceLineup/PoliceLineupMiniGameHandler.h"
#include "minigames/PoliceLineup/PoliceLineupUIHandler.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::PoliceLineup {

namespace {

using Check = LevelSystem::LevelCheck<PoliceLineupMiniGame>;

// Adds to a plain list so that both the scene check and the level check can use it. One tuning can
// give up to four problems, three for its eases and one for its loop type.
void CheckButtonTuning(std::vector<std::string>& problems, const ButtonBaseScriptable& s, const std::string& what) {
  for (const std::string* ease : {&s.appearEase, &s.disappearEase, &s.scaleEase}) {
    if (!EaseNamed(*ease)) problems.push_back(what + " names no ease '" + *ease + "'");
  }
  if (!LoopTypeNamed(s.loopType)) problems.push_back(what + " names no loop type '" + s.loopType + "'");
}

// Checks one suspect template; number counts from 1 and serves only the messages. Most failures
// are recorded and the checks go on, so a single run shows as many problems as it can. Where a
// later test would read through a missing object, the result of Require guards it.
void CheckSuspect(Check& check, const std::string& name, int number) {
  const std::string what = "suspect " + std::to_string(number);
  auto* suspect = check.Prefab<PoliceLineupCharacterHandler>(name, what);
  if (!suspect) return;
  if (check.Require(suspect->scriptable != nullptr, what + " has no character asset")) {
    const float delay = suspect->scriptable->turnDelay;
    // PreventSpawn waits for the delay and then for kTurnSeconds minus the delay, so a value
    // outside this range would make one of the two waits negative.
    check.Require(delay >= 0.0f && delay <= kTurnSeconds,
                  what + "'s turn delay " + std::to_string(delay) + " is outside 0 to " + std::to_string(kTurnSeconds));
  }
  check.Require(suspect->visual != nullptr, what + " has no model to read its facing from");
  const auto* animator = suspect->GetComponentInChildren<engine::Animator>(true);
  if (check.Require(animator != nullptr, what + " has no animator")) {
    // The same constants are passed to SetTrigger for turns and end faces, so a renamed trigger
    // shows up here.
    for (const char* trigger : {PoliceLineupCharacterHandler::kTurnLeft, PoliceLineupCharacterHandler::kTurnRight,
                                PoliceLineupCharacterHandler::kVictory, PoliceLineupCharacterHandler::kDefeat}) {
      check.Require(animator->HasParameter(trigger), what + "'s animator has no trigger '" + std::string(trigger) + "'");
    }
  }
  const auto* body = suspect->baseBodyRenderer.Get();
  // The sad shape has index 3, so the body needs at least four shapes; that covers the happy shape
  // at index 2 as well.
  check.Require(body && body->blendShapeCount() > PoliceLineupCharacterHandler::kSadBlendShape,
                what + " has no body with the happy and sad shapes");
  // ActivateFingerSelectable skips a missing selectable or collider without a word, so their
  // absence would otherwise show only as a suspect that does not respond.
  check.Require(suspect->GetComponent<engine::SelectableObject>() != nullptr, what + " is not selectable");
  check.Require(suspect->GetComponentInChildren<engine::BoxCollider>(true) != nullptr, what + " has no box collider");
  for (const auto& clueRef : suspect->clues) {
    const Clue* clue = clueRef.Get();
    // Goes on to the next clue, since the tests below read through this one.
    if (!check.Require(clue != nullptr, what + " lists a missing clue")) continue;
    // Clue's Update looks for the current facing in this list, so with an empty one it could never
    // be touched.
    check.Require(!clue->selectableRotations.empty(), what + " has a clue without selectable rotations");
    // Without its asset or its mesh the clue returns early from TattooColorChange and does not
    // pulse.
    check.Require(clue->clueScriptable != nullptr, what + " has a clue without its asset");
    check.Require(clue->skinned != nullptr, what + " has a clue without its mesh");
    check.Require(clue->GetComponent<engine::SelectableObject>() && clue->GetComponent<engine::Collider>(),
                  what + " has a clue without a selectable and a collider");
  }
  const auto* cameras = suspect->GetComponent<PoliceLineupCameraHandler>();
  if (!check.Require(cameras != nullptr, what + " has no zoom cameras")) return;
  // Without tuning the camera drag does nothing and the choice between upper and lower falls back
  // to a threshold of 0.
  check.Require(cameras->scriptable != nullptr, what + "'s zoom cameras have no tuning");
  // ZoomCamera gives null for a short list and for an empty entry, so both cases end in this
  // message.
  check.Require(cameras->ZoomCamera(PoliceLineupCameraHandler::kUpperCamera) &&
                    cameras->ZoomCamera(PoliceLineupCameraHandler::kLowerCamera),
                what + " has fewer than two zoom cameras");
}

}  // namespace

// Compares a scene's handler and interface with the level's settings. The result holds one
// sentence per problem and is empty when none was found.
std::vector<std::string> CheckPoliceLineupScene(const PoliceLineupMiniGameHandler& handler,
                                                const PoliceLineupMiniGame::Settings& settings) {
  std::vector<std::string> problems;
  // Spare anchors are accepted; only too few are a problem, such as 3 anchors for 4 suspects.
  if (handler.characterTransforms.size() < settings.characters.size()) {
    problems.push_back("fewer anchors (" + std::to_string(handler.characterTransforms.size()) + ") than suspects (" +
                       std::to_string(settings.characters.size()) + ")");
  }
  const PoliceLineupUIHandler* ui = handler.UIHandler();
  if (!ui) {
    problems.push_back("no interface");
    // The remaining tests all read the interface, so the check ends with what it has found.
    return problems;
  }
  // A negative count is raised to 0 before the cast; cast directly, -1 would become the largest
  // size_t and every list would look too short.
  const auto count = static_cast<std::size_t>(std::max(0, settings.objectiveCount));
  // One message covers the three parallel lists, as an objective line needs an entry in each.
  if (ui->objectives.size() < count || ui->objectiveScriptables.size() < count || ui->objectiveTexts.size() < count) {
    problems.push_back("the objective lines are fewer than " + std::to_string(settings.objectiveCount));
  }
  // Stops at the shorter of the two lengths: with a count of 3 and only 2 assets listed, entries 0
  // and 1 are read and the shortage has already been reported above.
  for (std::size_t i = 0; i < std::min(count, ui->objectiveScriptables.size()); ++i) {
    if (!ui->objectiveScriptables[i]) problems.push_back("objective " + std::to_string(i + 1) + " has no asset");
  }
  // Empty lists are reported here because checkButtons loops over the entries and would find
  // nothing to say about them.
  if (ui->decideButtons.empty()) problems.push_back("no decide button");
  if (ui->turnButtons.empty()) problems.push_back("no turn button");
  // The branches go from the missing button to the missing tuning to the tuning's content, so
  // nothing is read through a null and a button is reported at its first failing stage.
  const auto checkButtons = [&](const std::vector<engine::Ref<ButtonHandler>>& buttons, const std::string& kind) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const std::string what = kind + " button " + std::to_string(i + 1);
      const ButtonHandler* button = buttons[i].Get();
      if (!button) {
        problems.push_back(what + " is missing");
      } else if (!button->scriptable) {
        problems.push_back(what + " has no tuning");
      } else {
        CheckButtonTuning(problems, *button->scriptable, what);
      }
    }
  };
  checkButtons(ui->turnButtons, "turn");
  checkButtons(ui->decideButtons, "decide");
  return problems;
}

// Checks a level's data before any scene is involved: its settings, its suspect templates, its
// objectives and the two shared button tunings.
std::vector<std::string> CheckPoliceLineupLevel(std::string_view levelAsset) {
  Check check(levelAsset, "line-up level");
  const auto& level = check.level();
  // Without a level there are no settings to read, so only the problems recorded so far are
  // returned.
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == PoliceLineupScenePath, "the level does not load the line-up scene");
  const auto& settings = level->settings;
  check.Require(!settings.characters.empty(), "no suspects");
  // Measured against the constant for the scene; CheckPoliceLineupScene compares the suspects with
  // the anchors that are really there.
  check.Require(settings.characters.size() <= static_cast<std::size_t>(kPoliceLineupSuspects),
                "more suspects than the scene's " + std::to_string(kPoliceLineupSuspects) + " anchors");
  check.Require(settings.objectiveCount >= 0 && settings.objectiveCount <= kPoliceLineupObjectiveLines,
                "objectiveCount " + std::to_string(settings.objectiveCount) + " is outside 0 to the scene's " +
                    std::to_string(kPoliceLineupObjectiveLines) + " lines");
  // The second bound keeps an oversized count, already reported above, from adding a missing
  // objective for every number beyond the scene's lines. Asset names count from 1, so i = 0 looks
  // for the prefix followed by "1".
  for (int i = 0; i < settings.objectiveCount && i < kPoliceLineupObjectiveLines; ++i) {
    const std::string name = std::string(PoliceLineupObjectivePrefix) + std::to_string(i + 1);
    check.Require(engine::Resources::Load<ObjectiveScriptable>(name) != nullptr, "no objective '" + name + "'");
  }
  bool anyGuilty = false;
  for (std::size_t i = 0; i < settings.characters.size(); ++i) {
    CheckSuspect(check, settings.characters[i], static_cast<int>(i) + 1);
    // Has is asked before Prototype, so a name without a registered prefab gives null here and
    // simply does not count as guilty.
    const auto* suspect = engine::PrefabRegistry::Has(settings.characters[i])
                              ? engine::PrefabRegistry::Prototype(settings.characters[i])->GetComponent<PoliceLineupCharacterHandler>()
                              : nullptr;
    // One guilty suspect is enough, and several are not reported. A suspect without its character
    // asset counts as innocent, because IsGuilty tests for the asset first.
    anyGuilty = anyGuilty || (suspect && suspect->IsGuilty());
  }
  // An empty list of suspects leads here too, so it gives this problem as well as the one about
  // having no suspects.
  check.Require(anyGuilty, "no suspect is guilty, so the level cannot be won");
  for (const char* tuning : {PoliceLineupButtonAsset, PoliceLineupGuiltyButtonAsset}) {
    const auto loaded = engine::Resources::Load<ButtonBaseScriptable>(tuning);
    // A tuning that fails to load is reported and skipped, and the other one is still checked.
    if (!check.Require(loaded != nullptr, "no button tuning '" + std::string(tuning) + "'")) continue;
    // CheckButtonTuning fills a plain list, so its sentences are gathered here and then handed
    // over to the check one by one.
    std::vector<std::string> problems;
    CheckButtonTuning(problems, *loaded, "the button tuning '" + std::string(tuning) + "'");
    for (std::string& problem : problems) check.Problem(std::move(problem));
  }
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::PoliceLineup
