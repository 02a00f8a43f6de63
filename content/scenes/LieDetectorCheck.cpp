// The content check of an interrogation level: what the level's code takes for granted of its
// data, its templates and its scene.
#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/LieDetectorContent.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Animator.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"
#include "minigames/LieDetector/LieDetectorMiniGame.h"
#include "minigames/LieDetector/LieDetectorScriptables.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "template/core/levels/BaseLevel.h"
#include "template/ui/shop/InGameShopData.h"

namespace Corvane::Content {

using namespace MiniGames::LieDetector;

namespace {

// Asks whether the name is registered before fetching, so an unknown name gives null and the
// caller can report it in its own words.
engine::GameObject* Prototype(const std::string& name) {
  return engine::PrefabRegistry::Has(name) ? engine::PrefabRegistry::Prototype(name) : nullptr;
}

// A renderer passes only with a filled slot 1. The count is tested before the index, so a null
// renderer or one with a single material gives false instead of reading past the end.
bool HasGlowSlot(const engine::MeshRenderer* renderer) {
  return renderer && renderer->materialCount() > 1 && renderer->sharedMaterials()[1];
}

// Adds to the caller's list. The first three tests return at once because the later ones
// dereference what they found; from there on each fault is recorded and the check goes on, so one
// run shows them together.
void CheckSuspect(const std::string& name, std::vector<std::string>& problems) {
  engine::GameObject* object = Prototype(name);
  auto* suspect = object ? object->GetComponent<LieDetectorCharacterHandler>() : nullptr;
  if (!suspect) return problems.push_back("no suspect '" + name + "'");
  if (!suspect->scriptable) return problems.push_back("the suspect has no character asset");
  auto* animator = object->GetComponentInChildren<engine::Animator>(true);
  if (!animator) return problems.push_back("the suspect has no animator");
  const SuspectCharacterScriptable& s = *suspect->scriptable;
  for (const std::string* trigger : {&s.idleAnimation, &s.angryAnimation, &s.relaxAnimation, &s.panicAnimation,
                                     &s.cryAnimation, &s.panicShortAnimation, &s.relaxShortAnimation,
                                     &s.panicFaceAnimation, &s.idleFaceAnimation, &s.relaxFaceAnimation}) {
    // An empty name counts as missing even if the animator has a parameter so named. A name used
    // for two moods is reported twice when absent.
    if (trigger->empty() || !animator->HasParameter(*trigger)) {
      problems.push_back("the suspect's animator has no trigger '" + *trigger + "'");
    }
  }
  // The index counts from zero: with three layers, 2 passes and 3 is reported.
  if (suspect->topMaskLayerIndex >= animator->layerCount()) {
    problems.push_back("the suspect's animator has no layer " + std::to_string(suspect->topMaskLayerIndex));
  }
  if (!HasGlowSlot(suspect->headMeshRenderer.Get())) problems.push_back("the suspect's head has no material 1");
  if (!suspect->truthMat || !suspect->lieMat) problems.push_back("the suspect lacks a truth or lie material");
  if (!suspect->headTruthParticle || !suspect->headLieParticle) problems.push_back("the suspect lacks a head particle");
}

// Checks one shop variant by the first of its templates; further entries are not looked at. The
// messages start with the variant's ID, since one shop set can bring in many variants.
void CheckMachineModel(const UpgradeableObject& variant, std::vector<std::string>& problems) {
  const std::string what = "the shop variant '" + variant.objectID + "'";
  if (variant.objectTemplates.empty()) return problems.push_back(what + " has no machine model");
  engine::GameObject* model = Prototype(variant.objectTemplates[0]);
  if (!model) return problems.push_back(what + " names no model '" + variant.objectTemplates[0] + "'");
  auto* graph = model->GetComponentInChildren<engine::Animator>(true);
  // Only the first animator found in the model is tested, so an extra animator placed ahead of the
  // graph would make this fail.
  if (!graph || !graph->HasParameter(LieDetectorMachineHandler::kGraphSpeed)) {
    problems.push_back(what + "'s model has no graph with \"" + LieDetectorMachineHandler::kGraphSpeed + "\"");
  }
  auto* truth = model->GetComponentInChildren<TruthLamp>(true);
  auto* lie = model->GetComponentInChildren<LieLamp>(true);
  // A missing lamp, glass slot or particle gives the same message, so look at all three when it
  // appears.
  if (!truth || !HasGlowSlot(truth->truthMeshRenderer.Get()) || !truth->truthParticle) {
    problems.push_back(what + "'s model has no truth lamp with material 1 and a particle");
  }
  if (!lie || !HasGlowSlot(lie->lieMeshRenderer.Get()) || !lie->lieParticle) {
    problems.push_back(what + "'s model has no lie lamp with material 1 and a particle");
  }
}

}  // namespace

// Follows the level's data from asset to scene name, questions, answers, suspect and shop. It
// stops early only where nothing further can be followed: no level, no shop set named, or a set
// that does not load.
std::vector<std::string> CheckLieDetectorLevel(std::string_view levelAsset) {
  std::vector<std::string> problems;
  LevelSystem::LevelAssets::Cache cache;
  // The cast gives null both when the asset does not load and when it is another kind of level, so
  // the two share one message.
  auto level = std::dynamic_pointer_cast<LieDetectorMiniGame>(LevelSystem::LevelAssets::Load(levelAsset, cache));
  if (!level) return {"'" + std::string(levelAsset) + "' is no interrogation level"};
  if (level->scene != LieDetectorScenePath) problems.push_back("the level does not load the interrogation scene");
  const auto& settings = level->miniGameSettings;
  if (settings.questionScriptables.empty()) problems.push_back("no questions");
  // Spare answers are allowed: five questions with six answers pass, with four they are reported.
  if (settings.answerScriptables.size() < settings.questionScriptables.size()) {
    problems.push_back("fewer answers than questions");
  }
  // Every name is loaded, not just the first, so all missing questions turn up in a single run.
  for (const std::string& name : settings.questionScriptables) {
    if (!engine::Resources::Load<LieDetectorQuestionScriptable>(name)) problems.push_back("no question '" + name + "'");
  }
  for (const std::string& name : settings.answerScriptables) {
    if (!engine::Resources::Load<LieDetectorAnswerScriptable>(name)) problems.push_back("no answer '" + name + "'");
  }
  CheckSuspect(settings.suspectCharacter, problems);
  // The comma adds the message first and then yields the list as the return value, because
  // push_back itself returns nothing.
  if (level->inGameShopDataSet.empty()) return problems.push_back("no shop set for the machine"), problems;
  // Only the first shop set is checked, and it stands for the machine.
  auto shop = InGameShopData::Load(level->inGameShopDataSet[0]);
  if (!shop) return problems.push_back("no shop set '" + level->inGameShopDataSet[0] + "'"), problems;
  CheckMachineModel(shop->defaultObject, problems);
  // Buyable and rewarded variants get the same test as the default, since a player may end up with
  // any of them.
  for (const auto& variant : shop->buyableObjects) CheckMachineModel(variant, problems);
  for (const auto& variant : shop->rewardedObjects) CheckMachineModel(variant, problems);
  return problems;
}

// Works on the handler of a scene already built and never stops early. Each test checks a
// reference before reaching through it, so an incomplete scene gives messages, not a crash.
std::vector<std::string> CheckLieDetectorConversation(const LieDetectorUIHandler& ui) {
  std::vector<std::string> problems;
  if (!ui.scriptable) problems.push_back("the conversation has no tuning");
  if (!ui.gameplayElements) problems.push_back("the conversation has no gameplay elements");
  if (!ui.question || !ui.question->QuestionText()) problems.push_back("no question bubble with a text");
  if (!ui.answer || !ui.answer->BubbleText()) problems.push_back("no answer bubble with a text");
  // Runs only when the question exists; a missing question has already been reported above.
  if (ui.question && (!ui.question->interrogateBubble || !ui.question->interrogateText)) {
    problems.push_back("no interrogation bubble with a text");
  }
  if (!ui.lieButton || !ui.truthButton) problems.push_back("no Lie or Truth button");
  if (!ui.guiltyText() || !ui.innocentText()) problems.push_back("no Guilty or Innocent button with a label");
  bool shrinks = false;
  // One live reference is enough. An empty list, or one with only empty references, leaves the
  // flag false.
  for (const auto& object : ui.scaleDownButtons) shrinks = shrinks || static_cast<bool>(object);
  // The tap flags are cleared only when a shrink ends: without one no second tap counts.
  if (!shrinks) problems.push_back("nothing is shrunk after a tap");
  return problems;
}

}  // namespace Corvane::Content
