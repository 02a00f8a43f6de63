#pragma once
// The interrogation's conversation: one exchange per question (the question bubble, the
// suspect's answer, the machine's reading, the Lie and Truth buttons, the suspect's reaction to
// the tap), then the interrogation bubble and the Guilty and Innocent verdict. The taps are not
// scored; only the verdict wins or fails the level.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/LieDetector/Bubbles.h"
#include "minigames/LieDetector/LieDetectorMiniGame.h"
#include "minigames/LieDetector/LieDetectorScriptables.h"

namespace Corvane::MiniGames::LieDetector {

class LieDetectorCharacterHandler;
class LieDetectorMachineHandler;
class LieDetectorMiniGameHandler;

class LieDetectorUIHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(LieDetectorUIHandler, scriptable, gameplayElements, question, answer, scaleDownButtons, lieButton,
                  truthButton, guiltyButton, innocentButton)

  /// Seconds from the last tap to the interrogation bubble, and from it to the verdict buttons.
  static constexpr float kInterrogateDelay = 1.5f;
  static constexpr float kVerdictButtonsDelay = 0.5f;
  /// Seconds from an answer to the machine's reading.
  static constexpr float kReadingDelay = 1.0f;
  /// Seconds of the head glow's return to rest after a tap.
  static constexpr float kGlowResetSeconds = 0.2f;
  /// Emission intensities of the head glow: a lie burns red, the truth goes dark.
  static constexpr engine::Color kLieGlow{255.0f, 0.0f, 0.0f, 1.0f};
  static constexpr engine::Color kTruthGlow{0.0f, 0.0f, 0.0f, 1.0f};

  std::shared_ptr<const UIHandlerScriptable> scriptable;
  /// The parent of every bubble and button.
  engine::Ref<engine::GameObject> gameplayElements;
  engine::Ref<Question> question;
  engine::Ref<Answer> answer;
  /// Shrunk after each Lie or Truth tap; the first shrink to end lets the next tap count.
  std::vector<engine::Ref<engine::GameObject>> scaleDownButtons;
  engine::Ref<engine::Button> lieButton;
  engine::Ref<engine::Button> truthButton;
  engine::Ref<engine::Button> guiltyButton;
  engine::Ref<engine::Button> innocentButton;

  engine::Event<> OnLie;
  engine::Event<> OnTruth;
  engine::Event<> OnReturnIncrease;
  engine::Event<> OnReturnDecrease;
  engine::Event<> OnSmile;
  engine::Event<> OnPanicShort;
  engine::Event<> OnTalkFace;
  engine::Event<> OnCharacterIdle;
  engine::Event<> OnCharacterPanic;
  engine::Event<> OnCharacterRelax;
  engine::Event<> OnCharacterCry;
  engine::Event<> OnAppearTutorial;
  engine::Event<> OnDisappearTutorial;
  /// The conversation's progress, for the level's handler: a question's index as its text shows,
  /// an answer's index as it is given, an accepted Lie (true) or Truth tap, the Guilty (true) or
  /// Innocent verdict.
  engine::Event<int> OnQuestionAsked;
  engine::Event<int> OnAnswerGiven;
  engine::Event<bool> OnTapped;
  engine::Event<bool> OnVerdict;

  bool isLieClicked = false;
  bool isTruthClicked = false;
  bool isFail = false;
  bool isDecisionButtonClicked = false;
  bool isQuestionIndexIncreased = false;

  // Bound to the buttons' clicks in the scene.
  void LieButton();
  void TruthButton();
  void GuiltyButton();
  void InnocentButton();

  /// Starts the conversation one frame later.
  void Init();
  /// Starts one exchange.
  void PlayConversation();
  void CallButtonActions();
  void CheckGameCondition();
  /// Every question has been answered.
  bool IsConversationOver();
  void EndGame();
  /// By the answer on show: a lie raises OnLie while answering and OnReturnIncrease after the
  /// tap; the truth OnTruth and OnReturnDecrease.
  void ManageHeartbeat(bool whileAnswering);
  /// Marks the machine live at once and shows the answer's reading on it and on the suspect
  /// after `delay` seconds (at once for 0).
  void GetParticle(LieDetectorMachineHandler& machine, float delay);
  void StopParticle();
  /// The suspect's reaction to the tapped button, by the answer on show.
  void FindOutCharacterStress();
  void ScaleUp(engine::GameObject& target);
  void ScaleDown(engine::GameObject& target, float delay = 0.0f);
  /// Every direct child of gameplayElements at scale zero.
  void DisappearGameplayUI();
  void PreInit() { DisappearGameplayUI(); }
  /// The Lie and Truth buttons grow in, unless the conversation is over.
  void GetLieTruthButtons();

  LieDetectorMiniGameHandler* miniGameHandler();
  /// Null before the level is initialised.
  const LieDetectorMiniGame::MiniGameSettings* miniGameSettings();
  LieDetectorCharacterHandler* characterHandler();
  /// The tuning delays, seconds.
  float startQuestion() const { return Tuning().startQuestionDelay; }
  float startAnswer() const { return Tuning().startAnswerDelay; }
  float appearButton() const { return Tuning().appearButtonDelay; }
  float returnIdleAnimation() const { return Tuning().returnIdleDelay; }
  engine::Text* guiltyText() const;
  engine::Text* innocentText() const;

 protected:
  void Awake() override;

 private:
  engine::Routine InitRoutine();
  engine::Routine ConversationRoutine();
  engine::Routine EndGameRoutine();
  engine::Routine ParticleRoutine(engine::Ref<LieDetectorMachineHandler> machine, float delay);
  const UIHandlerScriptable& Tuning() const;
  /// The answer on show is a lie; false (logged) when there is none at the index.
  bool CurrentAnswerIsLie();
  static engine::Text* LabelOf(const engine::Ref<engine::Button>& button);

  engine::Ref<LieDetectorMiniGameHandler> handler_;
};

}  // namespace Corvane::MiniGames::LieDetector
