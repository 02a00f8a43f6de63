/*
 * Plays one booted level and turns what changes in it into a list of named events with their
 * frames. Session::Step advances the level by one frame and then calls Look, which takes over new
 * reports first and then compares the game, bubbles, buttons, machine and suspect with what it
 * kept from the look before. Tests ask for events by name, and RunUntilNoted steps until the
 * wanted one is there. Stepping the level without going through Session skips the looks, so a
 * change that comes and goes in between is never noted.
 */
#include "tests/minigames/LieDetector/LieDetectorGame.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorContent.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::LieDetector::Testing {

namespace {

GameSystem::GameService* Game() {
  return Tesk::HasService<GameSystem::GameService>() ? Tesk::GetService<GameSystem::GameService>() : nullptr;
}

// Grown in at all: a show tween lifts the scale off zero at its first step, a hide ends on zero.
bool Shown(const engine::GameObject* object) { return object && object->transform().localScale().x > 0.0f; }

// A null material reads as Color::Clear, so a machine lacking a lamp material can still be
// compared each frame.
engine::Color Emission(const engine::Material* material) {
  return material ? material->GetColor(engine::Material::kEmissionColor) : engine::Color::Clear();
}

}  // namespace

void Observer::Note(const std::string& what) { events.push_back({frame_, what}); }

// Only a change is noted. The flags start false, so the values false, true, true, false for "won"
// give "won" and later "not won", and nothing for the first false.
void Observer::Flag(const std::string& what, bool now, bool& was) {
  if (now == was) return;
  was = now;
  Note(now ? what : "not " + what);
}

void Observer::Look() {
  frame_ = engine::Time::frameCount();
  const auto& reports = session_.reports;
  // The cursor outlives the call, so each report is taken once. It keeps the frame it was raised
  // at, which need not be the frame of this look.
  for (; reports_ < reports.Count(); ++reports_) {
    const std::string& kind = reports.Arg<0>(reports_);
    const std::string& text = reports.Arg<1>(reports_);
    const bool ours = kind == LieDetectorMiniGameHandler::kReportKind;
    events.push_back({reports.FrameAt(reports_), ours ? text : kind + " " + text});
  }
  GameSystem::GameService* game = Game();
  Flag("playing", game && game->IsGamePlaying(), playing_);
  Flag("won", game && game->IsGameWon(), won_);
  Flag("failed", game && game->IsGameFailed(), failed_);
  LieDetectorMiniGameHandler* handler = session_.Handler<LieDetectorMiniGameHandler>();
  LieDetectorUIHandler* ui = handler ? handler->UIHandler() : nullptr;
  // Without a UI nothing below is looked at, and the kept values stay as they were, so no "not
  // ..." event is noted for it.
  if (!ui) return;
  if (Question* q = ui->question.Get()) Flag("interrogation", Shown(q->InterrogateBubble()), interrogating_);
  if (Answer* a = ui->answer.Get()) {
    const engine::Text* text = a->BubbleText();
    const std::string shown = text ? text->text : std::string();
    if (shown != answer_) {
      answer_ = shown;
      const int index = a->answerIndex;
      // The range check comes before AnswerAt, so an index outside the questions gives no entry. A
      // half-typed text only updates the kept string; "answer 1 typed" is noted when the bubble at
      // index 0 holds the whole answer.
      const auto* entry = index >= 0 && index < handler->QuestionCount() ? handler->AnswerAt(index) : nullptr;
      if (entry && shown == entry->answer) Note("answer " + std::to_string(index + 1) + " typed");
      if (shown.empty()) Note("answer empty");
    }
  }
  // Both buttons have to be shown, so the event falls on the frame the later one appears, and its
  // "not" on the frame the first one goes.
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
      graph.emplace_back(frame_, graphAnimator->GetFloat(LieDetectorMachineHandler::kGraphSpeed));
    }
  }
  LieDetectorCharacterHandler* suspect = handler->SuspectCharacter();
  // Another suspect brings its own trigger list, so the cursor goes back to 0; the old count would
  // skip its first triggers. The kept pointer is only compared, never followed.
  if (suspect != suspect_) {
    suspect_ = suspect;
    triggers_ = 0;
  }
  if (engine::Animator* animator = suspect ? suspect->CharacterAnimator() : nullptr) {
    const auto set = animator->triggersSet();
    for (; triggers_ < set.size(); ++triggers_) Note("suspect " + set[triggers_]);
  }
}

std::int64_t Observer::FrameOf(const std::string& what, int n) const {
  for (const auto& e : events) {
    // The count goes down on a matching name only, because && stops before it otherwise. With n =
    // 1 the first match lowers it to 0 and the second is returned.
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

Session::Session(const std::function<void(engine::ordered_json&)>& edit) : level(LieDetectorLevelAsset, edit) {
  playing = RunUntilNoted("playing", Content::Testing::kSessionStartSeconds);
}

void Session::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    level.Step();
    observer.Look();
  }
}

bool Session::RunUntilNoted(const std::string& what, double seconds, int n) {
  const int frames = static_cast<int>(seconds / level.dt);
  // The event is looked for before each step, so one noted earlier ends the wait at once without a
  // frame passing. To wait for a repeat, pass a higher n.
  for (int i = 0; i < frames && observer.FrameOf(what, n) < 0; ++i) Step();
  return observer.FrameOf(what, n) >= 0;
}

void Session::Tap(engine::GameObject& object) {
  level.Tap(object);
  // The tap takes its frame inside the level, so the look has to follow here as it does in Step.
  observer.Look();
}

}  // namespace Corvane::MiniGames::LieDetector::Testing
