/*
 * Turns the running interrogation into a list of named events stamped with their frame, which
 * tests then search by name and occurrence. A session sets up the level, boots the engine and
 * looks once after each step or tap; each look compares what is on screen with what the last one
 * saw and notes the differences. What happens between two looks is seen only by its end state, so
 * frames should be run through the session and not on the engine directly.
 */
#include "tests/content/LieDetectorGame.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/testing/Touches.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"

namespace Corvane::Content::LieDetectorTesting {

using namespace MiniGames::LieDetector;

namespace {

// Grown in at all: a show tween lifts the scale off zero at its first step, a hide ends on zero.
bool Shown(const engine::GameObject* object) { return object && object->transform().localScale().x > 0.0f; }

// A missing material reads as the clear colour, so callers can compare without a null check.
engine::Color Emission(const engine::Material* material) {
  return material ? material->GetColor(engine::Material::kEmissionColor) : engine::Color::Clear();
}

}  // namespace

void Observer::Note(const std::string& what) { events.push_back({frame_, what}); }

// Notes edges only. As each `was` starts false, something off from the beginning gives no event:
// the states off, on, on, off give "playing" and then "not playing".
void Observer::Flag(const std::string& what, bool now, bool& was) {
  if (now == was) return;
  was = now;
  Note(now ? what : "not " + what);
}

void Observer::Look() {
  // Set before anything is noted, since Note stamps events with it.
  frame_ = engine::Time::frameCount();
  GameSystem::GameService* game = Game();
  Flag("playing", game && game->IsGamePlaying(), playing_);
  Flag("won", game && game->IsGameWon(), won_);
  Flag("failed", game && game->IsGameFailed(), failed_);
  LieDetectorMiniGameHandler* handler = Handler();
  LieDetectorUIHandler* ui = handler ? handler->UIHandler() : nullptr;
  // The game's result is already noted by now. Without a UI the remembered state stays as it was,
  // so a level going away adds no "not ..." events for its buttons or lamps.
  if (!ui) return;
  if (Question* q = ui->question.Get()) {
    const engine::Text* text = q->QuestionText();
    const std::string shown = text ? text->text : std::string();
    // An emptied bubble is remembered but not noted, so the same question shown again after it
    // counts as a new event.
    if (shown != question_) {
      question_ = shown;
      if (!shown.empty()) Note("question " + std::to_string(q->questionIndex + 1));
    }
    Flag("interrogation", Shown(q->InterrogateBubble()), interrogating_);
  }
  if (Answer* a = ui->answer.Get()) {
    // The remembered index starts at -1, so the first answer, index 0, is noted as "answer 1" on
    // the first look that finds it.
    if (a->answerIndex != answerIndex_) {
      answerIndex_ = a->answerIndex;
      const auto* entry = answerIndex_ < handler->QuestionCount() ? handler->AnswerAt(answerIndex_) : nullptr;
      if (entry) Note("answer " + std::to_string(answerIndex_ + 1) + (entry->isLie ? " lie" : " truth"));
    }
    const engine::Text* text = a->BubbleText();
    const std::string shown = text ? text->text : std::string();
    if (shown != answer_) {
      answer_ = shown;
      const auto* entry = answerIndex_ >= 0 && answerIndex_ < handler->QuestionCount() ? handler->AnswerAt(answerIndex_)
                                                                                       : nullptr;
      // Text that is still growing passes silently: for the answer "No." the states "N" and "No"
      // give nothing, and only the full text gives "typed".
      if (entry && shown == entry->answer) Note("answer " + std::to_string(answerIndex_ + 1) + " typed");
      if (shown.empty()) Note("answer empty");
    }
  }
  // Both buttons of a pair must show; hiding either one already gives "not buttons".
  Flag("buttons", Shown(ui->lieButton ? &ui->lieButton->gameObject() : nullptr) &&
                      Shown(ui->truthButton ? &ui->truthButton->gameObject() : nullptr),
       buttons_);
  Flag("verdicts", Shown(ui->guiltyButton ? &ui->guiltyButton->gameObject() : nullptr) &&
                       Shown(ui->innocentButton ? &ui->innocentButton->gameObject() : nullptr),
       verdicts_);
  if (LieDetectorMachineHandler* machine = handler->MachineHandler()) {
    Flag("live", machine->IsLive(), live_);
    Flag("lie lamp lit", Emission(machine->lieMaterial()) == LieDetectorMachineHandler::kLieLit, lieLit_);
    Flag("truth lamp lit", Emission(machine->truthMaterial()) == LieDetectorMachineHandler::kTruthLit, truthLit_);
    if (engine::Animator* graphAnimator = machine->GraphAnimator()) {
      // Sampled on every look that finds the animator, changed or not, so a test can follow the
      // speed frame by frame.
      graph.emplace_back(frame_, graphAnimator->GetFloat(LieDetectorMachineHandler::kGraphSpeed));
    }
  }
  const engine::GameObject* model = handler->SpawnedObject();
  const std::string machine = model ? model->name() : std::string();
  // The loss of a model is noted too, as "machine " with an empty name.
  if (machine != machine_) {
    machine_ = machine;
    Note("machine " + machine);
  }
  LieDetectorCharacterHandler* suspect = handler->SuspectCharacter();
  // The pointer serves only to tell one suspect from the next. A new suspect has its own trigger
  // list, so counting starts again from zero.
  if (suspect != suspect_) {
    suspect_ = suspect;
    triggers_ = 0;
  }
  if (engine::Animator* animator = suspect ? suspect->CharacterAnimator() : nullptr) {
    const auto set = animator->triggersSet();
    // `triggers_` is the number already noted. With 2 noted and 4 in the list, entries 2 and 3 are
    // added in order, so several triggers set in one frame each get an event.
    for (; triggers_ < set.size(); ++triggers_) Note("suspect " + set[triggers_]);
  }
}

std::int64_t Observer::FrameOf(const std::string& what, int n) const {
  for (const auto& e : events) {
    // `n` drops only on a matching name, because && stops at the first false. With n = 1 the first
    // match lowers it to 0 and the second is returned.
    if (e.what == what && n-- == 0) return e.frame;
  }
  return -1;
}

int Observer::Count(const std::string& what) const {
  int count = 0;
  for (const auto& e : events) count += e.what == what ? 1 : 0;
  return count;
}

std::string Observer::Dump() const {
  std::string out;
  for (const auto& e : events) out += std::to_string(e.frame) + " " + e.what + "\n";
  return out;
}

Session::Session(const std::function<void(engine::ordered_json&)>& edit) {
  // The level set has to be in place before Boot starts the game. A start that runs out of time
  // doesn't throw; it leaves `playing` false for the test to check.
  PlayOnlyTheInterrogation(edit);
  RegisterContent(engine);
  engine::SceneManager::Boot();
  playing = RunUntilNoted("playing", kStartSeconds);
}

void Session::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    engine.Step(kDt);
    observer.Look();
  }
}

bool Session::RunUntilNoted(const std::string& what, double seconds, int n) {
  const int frames = static_cast<int>(seconds / kDt);
  // An event noted earlier satisfies this at once, without a step; pass a higher `n` to wait for a
  // later occurrence. The time limit becomes whole frames, so 2 seconds allow about 120.
  for (int i = 0; i < frames && observer.FrameOf(what, n) < 0; ++i) Step();
  return observer.FrameOf(what, n) >= 0;
}

void Session::Tap(engine::GameObject& object) {
  // The tap runs the engine's frame itself, so only a look follows; calling Step here would add
  // another frame.
  engine::testing::Tap(engine, object, kDt);
  observer.Look();
}

std::int64_t Session::Frame() const { return engine::Time::frameCount(); }

}  // namespace Corvane::Content::LieDetectorTesting
