// The content check of an interrogation level: what the level's code takes for granted of its
// data, its templates and its scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Animator.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorContent.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"
#include "minigames/LieDetector/LieDetectorMiniGame.h"
#include "minigames/LieDetector/LieDetectorScriptables.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "template/ui/minigame/MiniGameKit.h"
#include "template/ui/shop/InGameShopData.h"

namespace Corvane::MiniGames::LieDetector {

namespace {

using Check = LevelSystem::LevelCheck<LieDetectorMiniGame>;

// The count is tested before the list is indexed: a renderer with one material fails there, and
// one with two entries fails at the last test if the second is null.
bool HasGlowSlot(const engine::MeshRenderer* renderer) {
  return renderer && renderer->materialCount() > 1 && renderer->sharedMaterials()[1];
}

// Returns early where the next step would follow a null pointer: no prefab, no asset, no animator.
// The requirements after that do not depend on each other, so one run can report several of them.
void CheckSuspect(Check& check, const std::string& name) {
  auto* suspect = check.Prefab<LieDetectorCharacterHandler>(name, "suspect");
  if (!suspect) return;
  if (!check.Require(suspect->scriptable != nullptr, "the suspect has no character asset")) return;
  auto* animator = suspect->GetComponentInChildren<engine::Animator>(true);
  if (!check.Require(animator != nullptr, "the suspect has no animator")) return;
  const SuspectCharacterScriptable& s = *suspect->scriptable;
  // The same ten names that BuildSuspect turns into animator parameters. A trigger added to the
  // asset has to be added to both lists, or it is either not created or not checked.
  for (const std::string* trigger : {&s.idleAnimation, &s.angryAnimation, &s.relaxAnimation, &s.panicAnimation,
                                     &s.cryAnimation, &s.panicShortAnimation, &s.relaxShortAnimation,
                                     &s.panicFaceAnimation, &s.idleFaceAnimation, &s.relaxFaceAnimation}) {
    check.Require(!trigger->empty() && animator->HasParameter(*trigger),
                  "the suspect's animator has no trigger '" + *trigger + "'");
  }
  // Layers count from 0, so the default index 2 needs an animator with at least three layers.
  check.Require(suspect->topMaskLayerIndex < animator->layerCount(),
                "the suspect's animator has no layer " + std::to_string(suspect->topMaskLayerIndex));
  check.Require(HasGlowSlot(suspect->headMeshRenderer.Get()), "the suspect's head has no material 1");
  check.Require(suspect->truthMat && suspect->lieMat, "the suspect lacks a truth or lie material");
  check.Require(suspect->headTruthParticle && suspect->headLieParticle, "the suspect lacks a head particle");
}

// Looks at the first template of the variant, and starts every message with the variant's
// objectID, so that problems of several variants can be told apart.
void CheckMachineModel(Check& check, const UpgradeableObject& variant) {
  const std::string what = "the shop variant '" + variant.objectID + "'";
  if (!check.Require(!variant.objectTemplates.empty(), what + " has no machine model")) return;
  const std::string& name = variant.objectTemplates[0];
  // The prototype is asked for once the registry is known to have the name; an unknown name
  // becomes null and is reported below.
  engine::GameObject* model = engine::PrefabRegistry::Has(name) ? engine::PrefabRegistry::Prototype(name) : nullptr;
  if (!check.Require(model != nullptr, what + " names no model '" + name + "'")) return;
  auto* graph = model->GetComponentInChildren<engine::Animator>(true);
  // A model without an animator and one whose animator lacks the parameter give the same message.
  check.Require(graph && graph->HasParameter(LieDetectorMachineHandler::kGraphSpeed),
                what + "'s model has no graph with \"" + LieDetectorMachineHandler::kGraphSpeed + "\"");
  auto* truth = model->GetComponentInChildren<TruthLamp>(true);
  auto* lie = model->GetComponentInChildren<LieLamp>(true);
  // Tested from left to right, so a model without the lamp fails before the lamp's fields are
  // read.
  check.Require(truth && HasGlowSlot(truth->truthMeshRenderer.Get()) && truth->truthParticle,
                what + "'s model has no truth lamp with material 1 and a particle");
  check.Require(lie && HasGlowSlot(lie->lieMeshRenderer.Get()) && lie->lieParticle,
                what + "'s model has no lie lamp with material 1 and a particle");
}

}  // namespace

std::vector<std::string> CheckLieDetectorLevel(std::string_view levelAsset) {
  Check check(levelAsset, "interrogation level");
  const auto& level = check.level();
  // Without the level there is nothing further to read, so the problems found so far are handed
  // back.
  if (!level) return std::move(check).Problems();
  check.Require(level->scene == LieDetectorScenePath, "the level does not load the interrogation scene");
  const auto& settings = level->miniGameSettings;
  check.Require(!settings.questionScriptables.empty(), "no questions");
  // Questions and answers are both picked by an index that counts from 0, so each question needs
  // an answer at its place. Three questions with four answers pass; three with two do not.
  check.Require(settings.answerScriptables.size() >= settings.questionScriptables.size(),
                "fewer answers than questions");
  for (const std::string& name : settings.questionScriptables) {
    check.Require(engine::Resources::Load<LieDetectorQuestionScriptable>(name) != nullptr,
                  "no question '" + name + "'");
  }
  for (const std::string& name : settings.answerScriptables) {
    check.Require(engine::Resources::Load<LieDetectorAnswerScriptable>(name) != nullptr, "no answer '" + name + "'");
  }
  CheckSuspect(check, settings.suspectCharacter);
  // The first entry is read next, which an empty list does not have. Further sets in the list are
  // not looked at here.
  if (!check.Require(!level->inGameShopDataSet.empty(), "no shop set for the machine")) {
    return std::move(check).Problems();
  }
  auto shop = InGameShopData::Load(level->inGameShopDataSet[0]);
  if (!check.Require(shop != nullptr, "no shop set '" + level->inGameShopDataSet[0] + "'")) {
    return std::move(check).Problems();
  }
  // The default variant goes through the same check as the buyable and the rewarded ones, so a
  // broken model is found without having to be bought or won first.
  CheckMachineModel(check, shop->defaultObject);
  for (const auto& variant : shop->buyableObjects) CheckMachineModel(check, variant);
  for (const auto& variant : shop->rewardedObjects) CheckMachineModel(check, variant);
  return std::move(check).Problems();
}

// Works on a conversation that has been built, not on assets. Each condition tests the holder
// before its parts, so a missing bubble and a bubble without a text end in one message.
std::vector<std::string> CheckLieDetectorConversation(const LieDetectorUIHandler& ui) {
  std::vector<std::string> problems;
  if (!ui.scriptable) problems.push_back("the conversation has no tuning");
  if (!ui.gameplayElements) problems.push_back("the conversation has no gameplay elements");
  if (!ui.question || !ui.question->QuestionText()) problems.push_back("no question bubble with a text");
  if (!ui.answer || !ui.answer->BubbleText()) problems.push_back("no answer bubble with a text");
  // Skipped without a question bubble, which has been reported above.
  if (ui.question && (!ui.question->interrogateBubble || !ui.question->interrogateText)) {
    problems.push_back("no interrogation bubble with a text");
  }
  if (!ui.lieButton || !ui.truthButton) problems.push_back("no Lie or Truth button");
  if (!ui.guiltyText() || !ui.innocentText()) problems.push_back("no Guilty or Innocent button with a label");
  bool shrinks = false;
  // One filled reference is enough: a list of one empty and one filled entry passes, while an
  // empty list or one of empty references does not.
  for (const auto& object : ui.scaleDownButtons) shrinks = shrinks || static_cast<bool>(object);
  // The tap flags are cleared only when a shrink ends: without one no second tap counts.
  if (!shrinks) problems.push_back("nothing is shrunk after a tap");
  return problems;
}

}  // namespace Corvane::MiniGames::LieDetector
