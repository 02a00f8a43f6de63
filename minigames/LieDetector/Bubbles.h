#pragma once
// The two speech bubbles of the interrogation: the question bubble (with the final interrogation
// bubble) and the answer bubble. Each reads the level's settings and the conversation's tuning
// through the GamePlayUIElements above it.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "minigames/LieDetector/LieDetectorScriptables.h"

namespace Corvane::MiniGames::LieDetector {

class GamePlayUIElements;
class LieDetectorMiniGameHandler;

/// Shared by both bubbles: their own object, their first text and their parent's references,
/// each looked up once.
class Bubble : public engine::Behaviour {
 public:
  /// The first text among the children; null without one.
  engine::Text* BubbleText();
  /// The nearest GamePlayUIElements above; null without one.
  GamePlayUIElements* Elements();
  LieDetectorMiniGameHandler* MiniGameHandler();
  /// The tuning; defaults when none is authored.
  const UIHandlerScriptable& Tuning();

 protected:
  Bubble() = default;
  Bubble(const Bubble&) = default;

 private:
  engine::Ref<engine::Text> text_;
  engine::Ref<GamePlayUIElements> elements_;
};

class Question : public Bubble {
 public:
  ENGINE_AUTHORED(Question, interrogateBubble, interrogateText)
  engine::Ref<engine::GameObject> interrogateBubble;
  engine::Ref<engine::Text> interrogateText;

  /// The index of the current question; 0 after Init.
  int questionIndex = 0;

  engine::GameObject& QuestionBubble() { return gameObject(); }
  int QuestionIndex() const { return questionIndex; }
  void SetQuestionIndex(int value) { questionIndex = value; }
  engine::Text* QuestionText() { return BubbleText(); }
  engine::GameObject* InterrogateBubble() const { return interrogateBubble.Get(); }
  engine::Text* InterrogateText() const { return interrogateText.Get(); }

  /// Index 0, the bubble shrunk to nothing.
  void Init();
  /// Nothing when the conversation is over; else `show`, then the question at the index. True
  /// when the question's text is shown.
  bool GetQuestion(bool isConversationOver, const std::function<void()>& show);
  /// False (logged) when the level has no question at the index.
  bool SetQuestion();
  /// `show`, then the interrogation text as " " followed by `text`.
  void InterrogateQuestion(const std::string& text, const std::function<void()>& show);
};

class Answer : public Bubble {
 public:
  ENGINE_AUTHORED(Answer)

  /// The index of the answer on show; -1 after Init.
  int answerIndex = -1;

  engine::GameObject& AnswerBubble() { return gameObject(); }
  int AnswerIndex() const { return answerIndex; }
  void SetAnswerIndex(int value) { answerIndex = value; }

  /// Index -1, the bubble shrunk to nothing.
  void Init();
  /// Advances the index in every case; when the conversation is not over, `show`, then the
  /// answer typed out or at once as the tuning says.
  void GetAnswer(bool isConversationOver, const std::function<void()>& show);
  void SetStaticTextAnswer();
  /// From the text as it is to the answer at the tuning's characters per second, linear.
  void SetDynamicTextAnswer();
  void MakeAnswerTextEmpty();

 private:
  /// The answer's text at the index; null (logged) when the level has none there.
  const std::string* AnswerText();
};

}  // namespace Corvane::MiniGames::LieDetector
