/*
 * Compares the level's present state with what the previous look remembered and says a line only
 * for what changed, so a look that finds nothing new stays silent. A different mini-game handler
 * wipes that memory first, so a new level starts from nothing. The machine, question, answers, tap
 * and verdict are then checked in that order, which is also the order of lines found in the same
 * look.
 */
#include "app/LieDetectorWatcher.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"

namespace Corvane::App {

using MiniGames::LieDetector::LieDetectorMiniGameHandler;
using MiniGames::LieDetector::LieDetectorUIHandler;

void LieDetectorWatcher::Look() {
  auto* handler = engine::Object::FindFirstObjectByType<LieDetectorMiniGameHandler>();
  if (handler != handler_.Get()) {
    handler_ = engine::Ref<LieDetectorMiniGameHandler>(handler);
    question_.clear();
    answerIndex_ = -1;
    tapped_ = decided_ = false;
    machine_.clear();
  }
  LieDetectorUIHandler* ui = handler ? handler->UIHandler() : nullptr;
  if (!ui) return;
  const engine::GameObject* model = handler->SpawnedObject();
  const std::string machine = model ? model->name() : std::string();
  // An empty name is remembered but not said, so a machine that goes away and comes back is said
  // again.
  if (machine != machine_) {
    machine_ = machine;
    if (!machine.empty()) Say("machine " + machine);
  }
  if (auto* question = ui->question.Get()) {
    const engine::Text* text = question->QuestionText();
    const std::string shown = text ? text->text : std::string();
    if (shown != question_) {
      question_ = shown;
      if (!shown.empty()) Say("question " + std::to_string(question->questionIndex + 1) + " asked");
    }
  }
  if (auto* answer = ui->answer.Get()) {
    // Catches up on each answer passed since the last look: from -1 to an index of 1 it reads
    // entries 0 and 1 and says answers 1 and 2. An index with no entry is stepped over silently.
    for (; answerIndex_ < answer->answerIndex; ++answerIndex_) {
      const auto* entry = answerIndex_ + 1 < handler->QuestionCount() ? handler->AnswerAt(answerIndex_ + 1) : nullptr;
      if (entry) Say("answer " + std::to_string(answerIndex_ + 2) + (entry->isLie ? " lie" : " truth"));
    }
  }
  const bool tapped = ui->isLieClicked || ui->isTruthClicked;
  // Only the change from no tap to a tap is said; both flags must be seen clear before another tap
  // counts.
  if (tapped && !tapped_) Say(ui->isLieClicked ? "tap lie" : "tap truth");
  tapped_ = tapped;
  if (ui->isDecisionButtonClicked && !decided_) {
    const auto* suspect = handler->SuspectCharacter();
    // A missing suspect counts as innocent. For a guilty suspect, no fail means the verdict was
    // guilty, and a fail means it was innocent.
    const bool guilty = suspect && suspect->IsGuilty();
    // A wrong verdict fails: the choice is told by the result and the suspect's guilt.
    Say(std::string("verdict ") + (ui->isFail != guilty ? "guilty" : "innocent"));
  }
  decided_ = ui->isDecisionButtonClicked;
}

}  // namespace Corvane::App
