/*
 * Runs the interrogation as coroutines that share the tap flags and the question index. A tap sets
 * its flag, advances the index and at once starts the next exchange or the ending, while the
 * exchange that was waiting for it wakes to play the reaction and shrink the buttons. Two
 * exchanges therefore overlap for a while after a tap. The end of a shrink clears the flags, which
 * has to happen before the next exchange begins to wait for its own tap. The suspect, machine and
 * settings are reached through the level's handler.
 */
#include "minigames/LieDetector/LieDetectorUIHandler.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"

namespace Corvane::MiniGames::LieDetector {

void LieDetectorUIHandler::Awake() {
  // The level's handler is looked up on this component's own object. Without it the settings,
  // suspect and machine all read as null, and IsConversationOver stays false.
  handler_ = engine::Ref<LieDetectorMiniGameHandler>(GetComponent<LieDetectorMiniGameHandler>());
}

LieDetectorMiniGameHandler* LieDetectorUIHandler::miniGameHandler() { return handler_.Get(); }

const LieDetectorMiniGame::MiniGameSettings* LieDetectorUIHandler::miniGameSettings() {
  LieDetectorMiniGameHandler* handler = miniGameHandler();
  return handler ? handler->MiniGameSettings() : nullptr;
}

LieDetectorCharacterHandler* LieDetectorUIHandler::characterHandler() {
  LieDetectorMiniGameHandler* handler = miniGameHandler();
  return handler ? handler->SuspectCharacter() : nullptr;
}

const UIHandlerScriptable& LieDetectorUIHandler::Tuning() const {
  // Static, so the reference returned without a scriptable stays valid for as long as a caller
  // keeps it.
  static const UIHandlerScriptable kDefaults;
  return scriptable ? *scriptable : kDefaults;
}

engine::Text* LieDetectorUIHandler::LabelOf(const engine::Ref<engine::Button>& button) {
  engine::Button* b = button.Get();
  return b ? b->GetComponentInChildren<engine::Text>(true) : nullptr;
}

engine::Text* LieDetectorUIHandler::guiltyText() const { return LabelOf(guiltyButton); }
engine::Text* LieDetectorUIHandler::innocentText() const { return LabelOf(innocentButton); }

void LieDetectorUIHandler::Init() { StartRoutine(InitRoutine()); }

engine::Routine LieDetectorUIHandler::InitRoutine() {
  co_await engine::routine::NextFrame();
  if (Question* q = question.Get()) q->Init();
  if (Answer* a = answer.Get()) a->Init();
  if (const auto* settings = miniGameSettings()) {
    if (engine::Text* label = guiltyText()) label->text = " " + settings->guiltyButtonText;
    if (engine::Text* label = innocentText()) label->text = " " + settings->innocentButtonText;
  }
  PlayConversation();
}

void LieDetectorUIHandler::PlayConversation() { StartRoutine(ConversationRoutine()); }

engine::Routine LieDetectorUIHandler::ConversationRoutine() {
  co_await engine::routine::Seconds(Tuning().startQuestionDelay);
  if (Question* q = question.Get()) {
    if (q->GetQuestion(IsConversationOver(), [this, q] { ScaleUp(q->QuestionBubble()); })) {
      OnQuestionAsked(q->questionIndex);
    }
  }
  co_await engine::routine::Seconds(Tuning().startAnswerDelay);
  OnTalkFace();
  if (Answer* a = answer.Get()) {
    // Read once, so that the call and the event below agree on whether this exchange still has an
    // answer.
    const bool over = IsConversationOver();
    a->GetAnswer(over, [this, a] { ScaleUp(a->AnswerBubble()); });
    if (!over) OnAnswerGiven(a->answerIndex);
  }
  // Comes after GetAnswer because it judges the answer at the current answerIndex.
  ManageHeartbeat(true);
  LieDetectorMiniGameHandler* handler = miniGameHandler();
  if (LieDetectorMachineHandler* machine = handler ? handler->MachineHandler() : nullptr) {
    GetParticle(*machine, kReadingDelay);
  }
  co_await engine::routine::Seconds(Tuning().appearButtonDelay);
  GetLieTruthButtons();
  std::function<bool()> tapped = [this] { return isLieClicked || isTruthClicked; };
  co_await engine::routine::Until(std::move(tapped));

  // Fetched again because the wait for a tap has no time limit, and a pointer held across it could
  // be stale.
  handler = miniGameHandler();
  LieDetectorMachineHandler* machine = handler ? handler->MachineHandler() : nullptr;
  if (machine) machine->SetIsLive(false);
  ManageHeartbeat(false);
  if (machine) machine->ResetEmission();
  StopParticle();
  if (LieDetectorCharacterHandler* suspect = characterHandler()) suspect->ResetEmission(kGlowResetSeconds);
  // Has to come before the shrinks below: it reads the tap flags, and the end of a shrink clears
  // them.
  FindOutCharacterStress();
  // At least one live entry is needed, or the flags stay set and the next question's wait passes
  // at once. The shrink also has to end before that wait starts. With the default tuning it ends
  // about 0.2 s after the tap, and the next wait starts at about 1.5 s (0.5 for the question, 0.5
  // for the answer, 0.5 for the buttons).
  for (const auto& ref : scaleDownButtons) {
    if (engine::GameObject* target = ref.Get()) ScaleDown(*target);
  }
  co_await engine::routine::Seconds(Tuning().returnIdleDelay);
  OnCharacterIdle();
}

void LieDetectorUIHandler::LieButton() {
  // The first tap locks both buttons until a finished shrink clears the flags, so a question takes
  // one tap.
  if (isLieClicked || isTruthClicked) return;
  isLieClicked = true;
  OnTapped(true);
  CallButtonActions();
}

void LieDetectorUIHandler::TruthButton() {
  if (isLieClicked || isTruthClicked) return;
  isTruthClicked = true;
  OnTapped(false);
  CallButtonActions();
}

void LieDetectorUIHandler::CallButtonActions() {
  engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  // The index moves on before CheckGameCondition compares it with the count. With three questions,
  // the third tap takes it from 2 to 3 and the ending starts. The latch is released only when
  // another question follows, so after the last tap the index stays equal to the count.
  if (!isQuestionIndexIncreased) {
    if (Question* q = question.Get()) ++q->questionIndex;
    isQuestionIndexIncreased = true;
  }
  CheckGameCondition();
  OnDisappearTutorial();
}

void LieDetectorUIHandler::CheckGameCondition() {
  if (IsConversationOver()) {
    EndGame();
    return;
  }
  isQuestionIndexIncreased = false;
  PlayConversation();
}

bool LieDetectorUIHandler::IsConversationOver() {
  const Question* q = question.Get();
  LieDetectorMiniGameHandler* handler = miniGameHandler();
  // An exact match, so an index past the count would not read as over. A level without questions
  // is over from the start, and a missing question or handler reads as not over.
  return q && handler && q->questionIndex == handler->QuestionCount();
}

void LieDetectorUIHandler::EndGame() { StartRoutine(EndGameRoutine()); }

engine::Routine LieDetectorUIHandler::EndGameRoutine() {
  // Already true when CheckGameCondition starts this routine; if started earlier, it holds the
  // ending back until the last question is tapped.
  std::function<bool()> over = [this] { return IsConversationOver(); };
  co_await engine::routine::Until(std::move(over));
  co_await engine::routine::Seconds(kInterrogateDelay);
  if (Question* q = question.Get()) {
    const auto* settings = miniGameSettings();
    const std::string text = settings ? settings->interrogateText : std::string();
    q->InterrogateQuestion(text, [this, q] {
      if (engine::GameObject* bubble = q->InterrogateBubble()) ScaleUp(*bubble);
    });
  }
  co_await engine::routine::Seconds(kVerdictButtonsDelay);
  if (engine::Button* guilty = guiltyButton.Get()) ScaleUp(guilty->gameObject());
  if (engine::Button* innocent = innocentButton.Get()) ScaleUp(innocent->gameObject());
}

void LieDetectorUIHandler::GuiltyButton() {
  if (isDecisionButtonClicked) return;
  engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  isDecisionButtonClicked = true;
  OnVerdict(true);
  // Raised for a Guilty verdict whether or not the suspect is guilty.
  OnCharacterCry();
  LieDetectorCharacterHandler* suspect = characterHandler();
  // A missing suspect counts as innocent, so Guilty then fails the level and Innocent wins it.
  // With isGuilty true, this gives false here and true in InnocentButton.
  isFail = !(suspect && suspect->IsGuilty());
  if (engine::Button* guilty = guiltyButton.Get()) ScaleDown(guilty->gameObject());
  if (engine::Button* innocent = innocentButton.Get()) ScaleDown(innocent->gameObject());
  if (LieDetectorMiniGameHandler* handler = miniGameHandler()) handler->CompleteMiniGameDelay(isFail);
}

void LieDetectorUIHandler::InnocentButton() {
  if (isDecisionButtonClicked) return;
  engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact);
  isDecisionButtonClicked = true;
  OnVerdict(false);
  LieDetectorCharacterHandler* suspect = characterHandler();
  isFail = suspect && suspect->IsGuilty();
  if (engine::Button* guilty = guiltyButton.Get()) ScaleDown(guilty->gameObject());
  if (engine::Button* innocent = innocentButton.Get()) ScaleDown(innocent->gameObject());
  if (LieDetectorMiniGameHandler* handler = miniGameHandler()) handler->CompleteMiniGameDelay(isFail);
}

bool LieDetectorUIHandler::CurrentAnswerIsLie() {
  const Answer* a = answer.Get();
  LieDetectorMiniGameHandler* handler = miniGameHandler();
  // Without an entry the result is false, so the machine and the suspect react as they would to a
  // truth.
  const LieDetectorAnswerScriptable* entry = a && handler ? handler->AnswerAt(a->answerIndex) : nullptr;
  return entry && entry->isLie;
}

void LieDetectorUIHandler::ManageHeartbeat(bool whileAnswering) {
  const bool lie = CurrentAnswerIsLie();
  if (lie) {
    if (whileAnswering) {
      OnLie();
    } else {
      OnReturnIncrease();
    }
  } else if (whileAnswering) {
    OnTruth();
  } else {
    OnReturnDecrease();
  }
}

void LieDetectorUIHandler::GetParticle(LieDetectorMachineHandler& machine, float delay) {
  machine.SetIsLive(true);
  // Passed as a Ref because the routine may sleep before it uses the machine.
  StartRoutine(ParticleRoutine(engine::Ref<LieDetectorMachineHandler>(machine), delay));
}

engine::Routine LieDetectorUIHandler::ParticleRoutine(engine::Ref<LieDetectorMachineHandler> machineRef, float delay) {
  // A model swap asks for the reading again at once, not a frame later.
  if (delay > 0.0f) co_await engine::routine::Seconds(delay);
  // The machine, the suspect and the answer are all read after the delay, so the reading follows
  // what is present then. Either object may be null, and the other still shows its part.
  LieDetectorMachineHandler* machine = machineRef.Get();
  LieDetectorCharacterHandler* suspect = characterHandler();
  if (CurrentAnswerIsLie()) {
    if (engine::ParticleSystem* p = machine ? machine->LieParticle() : nullptr) p->Play();
    if (engine::ParticleSystem* p = suspect ? suspect->HeadLieParticle() : nullptr) p->Play();
    if (suspect) suspect->SetMaterial(suspect->lieMat, kLieGlow);
    if (machine) machine->ChangEmission(true);
  } else {
    if (engine::ParticleSystem* p = machine ? machine->TruthParticle() : nullptr) p->Play();
    if (suspect) suspect->SetMaterial(suspect->truthMat, kTruthGlow);
    if (machine) machine->ChangEmission(false);
    if (engine::ParticleSystem* p = suspect ? suspect->HeadTruthParticle() : nullptr) p->Play();
  }
}

void LieDetectorUIHandler::StopParticle() {
  LieDetectorMiniGameHandler* handler = miniGameHandler();
  LieDetectorMachineHandler* machine = handler ? handler->MachineHandler() : nullptr;
  LieDetectorCharacterHandler* suspect = characterHandler();
  // Stops both kinds without asking which one the answer started.
  if (engine::ParticleSystem* p = machine ? machine->LieParticle() : nullptr) p->Stop();
  if (engine::ParticleSystem* p = machine ? machine->TruthParticle() : nullptr) p->Stop();
  if (engine::ParticleSystem* p = suspect ? suspect->HeadLieParticle() : nullptr) p->Stop();
  if (engine::ParticleSystem* p = suspect ? suspect->HeadTruthParticle() : nullptr) p->Stop();
}

// A Lie tap brings panic if the answer was a lie and the short panic if it was true. A Truth tap
// brings a smile if the answer was a lie and relief if it was true. With neither flag set nothing
// is raised.
void LieDetectorUIHandler::FindOutCharacterStress() {
  const bool lie = CurrentAnswerIsLie();
  if (isLieClicked) {
    if (lie) {
      OnCharacterPanic();
    } else {
      OnPanicShort();
    }
  } else if (isTruthClicked) {
    if (lie) {
      OnSmile();
    } else {
      OnCharacterRelax();
    }
  }
}

void LieDetectorUIHandler::ScaleUp(engine::GameObject& target) {
  const UIHandlerScriptable& tuning = Tuning();
  // The haptic plays as each target finishes growing, so a pair of buttons gives two.
  engine::Tweens::Scale(target.transform(), tuning.buttonScaleUpAmount, tuning.buttonScaleUpDuration)
      .SetDelay(tuning.buttonScaleUpDelay)
      .SetEase(tuning.ScaleUpEase())
      .OnComplete([] { engine::Haptics::PlayPreset(engine::HapticPreset::MediumImpact); });
}

void LieDetectorUIHandler::ScaleDown(engine::GameObject& target, float delay) {
  const UIHandlerScriptable& tuning = Tuning();
  // The tween may outlive this component, so its callback holds a Ref and checks it instead of
  // capturing this.
  engine::Ref<LieDetectorUIHandler> self(*this);
  engine::Tweens::Scale(target.transform(), tuning.buttonScaleDownAmount, tuning.buttonScaleDownDuration)
      .SetDelay(delay)
      .SetEase(tuning.ScaleDownEase())
      .OnComplete([self] {
        LieDetectorUIHandler* ui = self.Get();
        if (!ui) return;
        // Runs at the end of every shrink, the verdict buttons' included, so with several targets
        // the flags and the answer text are cleared several times.
        ui->isLieClicked = false;
        ui->isTruthClicked = false;
        if (Answer* a = ui->answer.Get()) a->MakeAnswerTextEmpty();
        engine::Haptics::PlayPreset(engine::HapticPreset::SoftImpact);
      });
}

void LieDetectorUIHandler::DisappearGameplayUI() {
  engine::GameObject* elements = gameplayElements.Get();
  if (!elements) return;
  engine::Transform& parent = elements->transform();
  // The children are scaled to zero, not deactivated, which lets ScaleUp bring each one back by
  // its scale alone. Deeper descendants vanish with their parents.
  for (int i = 0; i < parent.childCount(); ++i) parent.GetChild(i).SetLocalScale(glm::vec3(0.0f));
}

void LieDetectorUIHandler::GetLieTruthButtons() {
  if (IsConversationOver()) return;
  if (engine::Button* lie = lieButton.Get()) ScaleUp(lie->gameObject());
  if (engine::Button* truth = truthButton.Get()) ScaleUp(truth->gameObject());
  // Raised for each question; limiting the hint to the first time is left to the level's handler.
  OnAppearTutorial();
}

}  // namespace Corvane::MiniGames::LieDetector
