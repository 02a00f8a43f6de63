/*
 * Fills the two speech bubbles with the question or answer at their own index, reaching the
 * level's data through the references of a parent object. The text and that parent are looked up
 * on first use and again for as long as nothing is found, so a bubble may be asked before its
 * surroundings are complete. `show` runs before the text is written. The question's index moves
 * when it is set from outside, while the answer's advances by itself.
 */
#include "minigames/LieDetector/Bubbles.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiTweens.h"
#include "minigames/LieDetector/GamePlayUIElements.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"

namespace Corvane::MiniGames::LieDetector {

engine::Text* Bubble::BubbleText() {
  if (!text_) text_ = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>(true));
  return text_.Get();
}

GamePlayUIElements* Bubble::Elements() {
  if (!elements_) elements_ = engine::Ref<GamePlayUIElements>(GetComponentInParent<GamePlayUIElements>(true));
  return elements_.Get();
}

LieDetectorMiniGameHandler* Bubble::MiniGameHandler() {
  GamePlayUIElements* elements = Elements();
  return elements ? elements->miniGameHandler.Get() : nullptr;
}

// A reference is returned, so the fallback is static and outlives the call.
const UIHandlerScriptable& Bubble::Tuning() {
  static const UIHandlerScriptable kDefaults;
  GamePlayUIElements* elements = Elements();
  return elements && elements->uiHandlerScriptable ? *elements->uiHandlerScriptable : kDefaults;
}

void Question::Init() {
  questionIndex = 0;
  transform().SetLocalScale(glm::vec3(0.0f));
}

// False also when the entry or the text is missing, but `show` has run by then.
bool Question::GetQuestion(bool isConversationOver, const std::function<void()>& show) {
  if (isConversationOver) return false;
  if (show) show();
  return SetQuestion();
}

bool Question::SetQuestion() {
  LieDetectorMiniGameHandler* handler = MiniGameHandler();
  const LieDetectorQuestionScriptable* entry = handler ? handler->QuestionAt(questionIndex) : nullptr;
  engine::Text* text = QuestionText();
  if (!entry || !text) return false;
  text->text = entry->question;
  return true;
}

void Question::InterrogateQuestion(const std::string& text, const std::function<void()>& show) {
  if (show) show();
  if (engine::Text* label = InterrogateText()) label->text = " " + text;
}

void Answer::Init() {
  answerIndex = -1;
  transform().SetLocalScale(glm::vec3(0.0f));
}

void Answer::GetAnswer(bool isConversationOver, const std::function<void()>& show) {
  // Counted before the check: the first call goes from -1 to 0, the first answer, and a call after
  // the end still moves the index.
  ++answerIndex;
  if (isConversationOver) return;
  if (show) show();
  if (Tuning().enableDynamicText) {
    SetDynamicTextAnswer();
  } else {
    SetStaticTextAnswer();
  }
}

const std::string* Answer::AnswerText() {
  LieDetectorMiniGameHandler* handler = MiniGameHandler();
  const LieDetectorAnswerScriptable* entry = handler ? handler->AnswerAt(answerIndex) : nullptr;
  return entry ? &entry->answer : nullptr;
}

void Answer::SetStaticTextAnswer() {
  const std::string* answer = AnswerText();
  engine::Text* text = BubbleText();
  if (answer && text) text->text = *answer;
}

void Answer::SetDynamicTextAnswer() {
  const std::string* answer = AnswerText();
  engine::Text* text = BubbleText();
  if (!answer || !text) return;
  engine::Tweens::TextAtSpeed(*text, *answer, Tuning().dynamicTextSpeed, true).SetEase(engine::Ease::Linear);
}

void Answer::MakeAnswerTextEmpty() {
  if (engine::Text* text = BubbleText()) text->text.clear();
}

}  // namespace Corvane::MiniGames::LieDetector
