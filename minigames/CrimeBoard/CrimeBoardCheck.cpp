// The content check of an evidence board level: what the level's code takes for granted of its
// board template, its items and tasks, and its rope and task-row templates.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "minigames/CrimeBoard/CableComponent.h"
#include "minigames/CrimeBoard/CrimeBoardBoard.h"
#include "minigames/CrimeBoard/CrimeBoardContent.h"
#include "minigames/CrimeBoard/CrimeBoardMiniGame.h"
#include "minigames/CrimeBoard/Rope.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::CrimeBoard {

namespace {

using Check = LevelSystem::LevelCheck<CrimeBoardMiniGame>;

// Direct children only, as EvidenceManager::Init looks no deeper: an item further down would not
// be set up. A missing parent makes every item fail.
bool IsItemOf(const Evidence& evidence, const engine::Transform* parent) {
  return parent && evidence.transform().parent() == parent;
}

void CheckItems(Check& check, const EvidenceManager& manager, const engine::Transform* board) {
  const engine::Transform* parent = manager.evidenceParent.Get();
  if (!check.Require(parent != nullptr, "the evidence manager has no item parent")) return;
  // The string end is clamped to the board: every pin must lie inside, as the board stands once
  // it has slid in.
  const glm::vec3 slid = board ? glm::vec3(board->localPosition().x, 0.0f, 0.0f) : glm::vec3(0.0f);
  // Children that are no items are passed over, as they are in EvidenceManager::Init.
  for (int i = 0; i < parent->childCount(); ++i) {
    const Evidence* evidence = parent->GetChild(i).gameObject().GetComponent<Evidence>();
    if (!evidence) continue;
    const std::string what = "the item '" + evidence->gameObject().name() + "'";
    const engine::Transform* pin = evidence->ropeTarget.Get();
    if (!check.Require(pin != nullptr, what + " has no pin")) continue;
    // The template is checked before the slide, so the board's x offset is taken off: with the
    // board at local x 5, a pin at x 5.35 counts as 0.35. This holds while the template's root
    // stands unscaled and unturned at the origin.
    const glm::vec3 at = pin->position() - slid;
    check.Require(at.x >= InputManager::kMinX && at.x <= InputManager::kMaxX && at.y >= InputManager::kMinY &&
                      at.y <= InputManager::kMaxY,
                  what + "'s pin lies outside the board's bounds");
    // SelectEvidence and MoveEndRope find an item from the object of the collider they hit, so the
    // collider has to sit on the item itself.
    const engine::Collider* collider = evidence->GetComponent<engine::Collider>();
    check.Require(collider != nullptr, what + " has no collider");
    check.Require(!evidence->evidenceTypes.empty(), what + " is of no kind");
    // The kinds are cast from the layout's plain numbers without a range check, so a value outside
    // the enum can get this far. The list holds pointers to avoid copying both vectors.
    for (const auto* kinds : {&evidence->evidenceTypes, &evidence->matchableTypes}) {
      for (EvidenceType type : *kinds) {
        check.Require(type == EvidenceType::Map || type == EvidenceType::Suspects || type == EvidenceType::Evidence,
                      what + " names the unknown kind " + std::to_string(static_cast<int>(type)));
      }
    }
  }
  // The win is tested only when a task is completed, so an empty list would start at 0 tasks left
  // and still never raise it.
  if (!check.Require(!manager.allEvidenceTask.empty(), "the board has no tasks, so it could never be won")) return;
  for (std::size_t t = 0; t < manager.allEvidenceTask.size(); ++t) {
    const EvidenceTask& task = manager.allEvidenceTask[t];
    const std::string what = "task " + std::to_string(t + 1);
    check.Require(task.evidences.size() >= 2, what + " joins fewer than two items");
    for (const auto& ref : task.evidences) {
      const Evidence* evidence = ref.Get();
      // An empty entry stands for a name the layout has no item for; it fails here instead of
      // being skipped.
      check.Require(evidence && IsItemOf(*evidence, parent), what + " names an item that is not on the board");
    }
    check.Require(!task.clueInfo.clueMessage.empty(), what + " has no text");
  }
}

void CheckRope(Check& check, const std::string& name) {
  const Rope* rope = check.Prefab<Rope>(name, "rope template");
  if (!rope) return;
  const CableComponent* cable = rope->startRope.Get();
  if (check.Require(cable != nullptr, "the rope template has no cable")) {
    check.Require(cable->line.Get() != nullptr, "the rope's cable has no line");
    // MoveEndRope moves the rope's end, so the cable must hang on that same object to follow. Two
    // empty ends compare equal here and are caught by the check of the end below.
    check.Require(cable->endPoint.Get() == rope->endRope.Get(), "the rope's cable does not end at its end");
    check.Require(cable->GetComponent<engine::Rigidbody>() != nullptr, "the rope's start has no rigid body");
  }
  const engine::Transform* end = rope->endRope.Get();
  if (check.Require(end != nullptr, "the rope template has no end")) {
    check.Require(end->gameObject().GetComponent<RopeEnd>() && end->gameObject().GetComponent<engine::Rigidbody>(),
                  "the rope's end lacks its pin or its rigid body");
  }
}

}  // namespace

// Gathers as many problems as it can instead of stopping at the first. It ends early only where
// nothing is left to look into: without the level, or without the board template.
std::vector<std::string> CheckCrimeBoardLevel(std::string_view levelAsset) {
  Check check(levelAsset, "evidence board level");
  const auto& level = check.level();
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == CrimeBoardScenePath, "the level does not load the evidence board scene");
  check.Require(engine::Resources::Load<BoardLayoutData>(CrimeBoardLayoutAsset) != nullptr,
                std::string("no board layout '") + CrimeBoardLayoutAsset + "'");
  const Levels* levels = check.Prefab<Levels>(level->levelPrefab, "board template");
  if (!levels) return std::move(check).Problems();
  const EvidenceManager* manager = levels->evidenceManager.Get();
  const InputManager* input = levels->inputManager.Get();
  const ClueManager* clues = levels->clueManager.Get();
  check.Require(levels->board.Get() != nullptr, "the board template has no board");
  if (check.Require(manager != nullptr, "the board template has no evidence manager")) {
    CheckItems(check, *manager, levels->board.Get());
  }
  if (check.Require(clues != nullptr, "the board template has no task list")) {
    check.Require(clues->clueParent.Get() != nullptr, "the task list has no parent for its rows");
    if (const ClueButton* row = check.Prefab<ClueButton>(clues->clueButtonPrefab, "task row")) {
      check.Require(row->text.Get() && row->checkImage.Get(), "the task row lacks its text or its tick");
    }
  }
  if (check.Require(input != nullptr, "the board template has no input")) {
    // A mask of 0 has no layer in it, so the rays would hit neither items nor surface.
    check.Require(input->rayLayerForSelectEvidence != 0 && input->rayLayerForRope != 0,
                  "the input's layer masks select nothing");
    CheckRope(check, input->ropePrefab);
  }
  return std::move(check).Problems();
}

}  // namespace Corvane::MiniGames::CrimeBoard
