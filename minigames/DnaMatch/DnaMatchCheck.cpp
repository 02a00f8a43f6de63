// The content check of a DNA level: what the level's code takes for granted of its data, its
// templates and its scene.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "minigames/DnaMatch/DnaMatchContent.h"
#include "minigames/DnaMatch/DnaMatchDna.h"
#include "minigames/DnaMatch/DnaMatchMiniGameHandler.h"
#include "minigames/DnaMatch/DnaMatchUIHandler.h"
#include "template/ui/minigame/MiniGameKit.h"

namespace Corvane::MiniGames::DnaMatch {

namespace {

using Check = LevelSystem::LevelCheck<DnaMatchMiniGame>;

// Checks a fragment template for the parts BuildFragment puts on it. The number counts from 1 and
// serves only to name the fragment in the messages. If the template cannot be had, the other
// checks are skipped, as there is nothing to look at.
void CheckFragment(Check& check, const std::string& name, int number) {
  const std::string what = "fragment " + std::to_string(number);
  auto* dna = check.Prefab<PlayableDna>(name, what);
  if (!dna) return;
  check.Require(dna->child != nullptr, what + " has no visible child");
  check.Require(dna->GetComponent<engine::SelectableObject>() != nullptr, what + " is not selectable");
  const auto* box = dna->GetComponent<engine::BoxCollider>();
  // The fragment's box must be solid and the slot's a trigger; CheckSlot asks for the other half
  // of the pair.
  check.Require(box != nullptr && !box->isTrigger, what + " has no solid box collider");
  check.Require(dna->GetComponent<engine::Rigidbody>() != nullptr, what + " has no body to meet the slots with");
}

// The slot's counterpart: its references to snap point, bottom point, ghost and spin must be set,
// and its box must be a trigger so that a fragment can pass into it.
void CheckSlot(Check& check, const std::string& name, int number) {
  const std::string what = "slot " + std::to_string(number);
  auto* slot = check.Prefab<StaticDna>(name, what);
  if (!slot) return;
  check.Require(slot->snapTransform != nullptr, what + " has no snap point");
  check.Require(slot->bottomTransform != nullptr, what + " has no bottom point");
  check.Require(slot->transparent != nullptr, what + " has no ghost");
  check.Require(slot->rotateAnim != nullptr, what + " has no spin");
  const auto* box = slot->GetComponent<engine::BoxCollider>();
  check.Require(box != nullptr && box->isTrigger, what + " has no trigger collider");
}

}  // namespace

// Collects the problems of the level's data and templates in one pass instead of stopping at the
// first, so one run shows them together.
std::vector<std::string> CheckDnaMatchLevel(std::string_view levelAsset) {
  Check check(levelAsset, "DNA level");
  // Without a level there are no settings to read, so only what the check has noted so far is
  // returned.
  if (!check.level()) return std::move(check).Problems();
  const auto& settings = check.level()->miniGameSettings;
  const auto fragments = settings.playableDnaDatas.size();
  const auto slots = settings.staticDnaDatas.size();
  check.Require(slots >= DnaMatchMiniGameHandler::kStackSlots,
                "has " + std::to_string(slots) + " slots, the stack needs " +
                    std::to_string(DnaMatchMiniGameHandler::kStackSlots));
  // Fragments and slots pair up by number: three fragments with two slots fail, since fragment 3
  // has no slot 3, while two fragments with three slots pass.
  check.Require(fragments <= slots, "has " + std::to_string(fragments) + " fragments for " + std::to_string(slots) +
                                        " slots: each fragment needs the slot of its number");
  // Counted from 1 in the messages, like the template names: entry 0 is reported as "fragment 1".
  for (std::size_t i = 0; i < fragments; ++i) CheckFragment(check, settings.playableDnaDatas[i], static_cast<int>(i) + 1);
  for (std::size_t i = 0; i < slots; ++i) CheckSlot(check, settings.staticDnaDatas[i], static_cast<int>(i) + 1);
  return std::move(check).Problems();
}

// The same kind of check for a built scene, held against the settings of the level it is to play.
std::vector<std::string> CheckDnaMatchScene(const DnaMatchMiniGameHandler& handler,
                                            const DnaMatchMiniGame::MiniGameSettings& settings) {
  std::vector<std::string> problems;
  auto require = [&problems](bool holds, const std::string& problem) {
    if (!holds) problems.push_back(problem);
  };
  // Only too few points is a problem: four points for three fragments pass.
  require(handler.dnaCreateTransform.size() >= settings.playableDnaDatas.size(),
          "the scene has " + std::to_string(handler.dnaCreateTransform.size()) + " fragment spawn points for " +
              std::to_string(settings.playableDnaDatas.size()) + " fragments");
  require(handler.staticDnaCreateTransform.size() >= settings.staticDnaDatas.size(),
          "the scene has " + std::to_string(handler.staticDnaCreateTransform.size()) + " slot spawn points for " +
              std::to_string(settings.staticDnaDatas.size()) + " slots");
  require(handler.microscopeCamera != nullptr, "the scene has no microscope camera");
  require(handler.stackDnaCamera != nullptr, "the scene has no stack camera");
  require(handler.stackParent != nullptr, "the scene has no stack parent");
  const DnaMatchUIHandler* ui = handler.uiHandler.Get();
  // The checks below read through the screen, so without one the list ends here with what was
  // found before.
  if (!ui) {
    problems.push_back("the scene has no scanner screen");
    return problems;
  }
  require(ui->scanner != nullptr, "the scene has no scanner");
  require(ui->fillerImage != nullptr, "the scene has no gauge");
  require(ui->fadeImage != nullptr, "the scene has no fade image");
  require(ui->scanText != nullptr && ui->dnaMatchedText != nullptr, "the scene lacks the scan or match text");
  // Counts the arrows that are set, not the length of the list, so an empty entry shows up as a
  // missing arrow. The count must match exactly; one too many is reported as well.
  int arrows = 0;
  for (const auto& arrow : ui->arrows) arrows += arrow != nullptr ? 1 : 0;
  require(arrows == DnaMatchUIHandler::kArrowCount,
          "the scanner has " + std::to_string(arrows) + " arrows, it needs " +
              std::to_string(DnaMatchUIHandler::kArrowCount));
  return problems;
}

}  // namespace Corvane::MiniGames::DnaMatch
