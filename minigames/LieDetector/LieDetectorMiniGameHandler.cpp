/*
 * Runs one interrogation level: it loads the questions and answers, places the suspect and passes
 * the UI's events on to the suspect, the machine and the report log. Init has to come first,
 * because LevelStarted wires the suspect spawned there and the machine needs its handler before
 * its own Init. LevelStarted then follows the shop's machine model, starts the UI and connects the
 * events, which stay connected until LevelCompleted. Questions and answers are kept in lists
 * parallel to the level's asset names, so one index serves both the asset and its name in an
 * error.
 */
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::LieDetector {
namespace {

// Names the mini-game in its errors.
constexpr const char* kOwner = "LieDetector";

// Keeps one entry per name, in order, even when an asset fails to load and its entry is null.
// Skipping such entries would shift the later ones and pair questions with the wrong answers.
template <class T>
std::vector<std::shared_ptr<const T>> LoadAll(const std::vector<std::string>& names) {
  std::vector<std::shared_ptr<const T>> loaded;
  loaded.reserve(names.size());
  for (const std::string& name : names) loaded.push_back(engine::Resources::Load<T>(name));
  return loaded;
}

}  // namespace

void LieDetectorMiniGameHandler::Init(std::shared_ptr<LevelSystem::SceneLevel> level) {
  BaseSceneLevelHandler<LieDetectorMiniGame>::Init(std::move(level));
  const auto current = CurrentLevel();
  // Leaving here keeps miniGameSettings empty and both lists without entries;
  // CompleteMiniGameDelay allows for that by falling back to 0 seconds.
  if (!current) return;
  miniGameSettings = current->miniGameSettings;
  questions_ = LoadAll<LieDetectorQuestionScriptable>(miniGameSettings->questionScriptables);
  answers_ = LoadAll<LieDetectorAnswerScriptable>(miniGameSettings->answerScriptables);
  LieDetectorCharacterHandler* character = LevelSystem::SpawnAs<LieDetectorCharacterHandler>(
      kOwner, current.get(), miniGameSettings->suspectCharacter, instantiateCharacterTransform.Get());
  if (character) {
    // The reference is stored and the pose reset before the suspect's own Init runs. The
    // quaternion is given as w, x, y, z, so (1, 0, 0, 0) means no rotation.
    suspectCharacter = engine::Ref<LieDetectorCharacterHandler>(*character);
    character->transform().SetLocalPosition(glm::vec3(0.0f));
    character->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    character->Init();
  }
  if (LieDetectorUIHandler* ui = uiHandler.Get()) ui->DisappearGameplayUI();
  // The machine reads this handler in the routine its Init starts, and LevelStarted triggers that
  // Init through the model callback, so it is handed over now.
  if (LieDetectorMachineHandler* machine = machineHandler.Get()) machine->SetMiniGameHandler(*this);
}

int LieDetectorMiniGameHandler::QuestionCount() const { return static_cast<int>(questions_.size()); }

// Null has two causes: CheckedAt gives no entry for the index, or the entry is there but its asset
// did not load. The second is logged here with the asset's name, found under the same index;
// callers have to handle null in both cases.
const LieDetectorQuestionScriptable* LieDetectorMiniGameHandler::QuestionAt(int index) const {
  const auto* entry = LevelSystem::CheckedAt(questions_, index, kOwner, Level().get(), "question");
  if (entry && !*entry) {
    engine::Debug::LogError("LieDetector: the level '" + Level()->ID() + "' names the question '" +
                            miniGameSettings->questionScriptables[static_cast<std::size_t>(index)] +
                            "', which does not load");
  }
  return entry ? entry->get() : nullptr;
}

// Works as QuestionAt does, on the answer list. The lists are checked separately, so an index can
// be good for a question and have no answer.
const LieDetectorAnswerScriptable* LieDetectorMiniGameHandler::AnswerAt(int index) const {
  const auto* entry = LevelSystem::CheckedAt(answers_, index, kOwner, Level().get(), "answer");
  if (entry && !*entry) {
    engine::Debug::LogError("LieDetector: the level '" + Level()->ID() + "' names the answer '" +
                            miniGameSettings->answerScriptables[static_cast<std::size_t>(index)] +
                            "', which does not load");
  }
  return entry ? entry->get() : nullptr;
}

void LieDetectorMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<LieDetectorMiniGame>::LevelStarted();
  const auto& shop = CurrentInGameShopDataSet();
  LieDetectorMachineHandler* machine = machineHandler.Get();
  // The first shop entry supplies the model, or null when the shop set is empty. Each reported
  // model makes the machine look up its lamps and animator again, since the old references belong
  // to the earlier model.
  machineModel_.Follow(kOwner, Level().get(), shop.empty() ? nullptr : shop[0].get(),
                       machine ? &machine->transform() : nullptr, [this](engine::GameObject& model) {
                         Report(kReportKind, "machine " + model.name());
                         if (LieDetectorMachineHandler* m = machineHandler.Get()) m->Init();
                       });
  if (LieDetectorUIHandler* ui = uiHandler.Get()) ui->Init();
  Wire();
}

// Needs the suspect from Init: the references are copied at this point, so a suspect assigned
// later would not receive these events.
void LieDetectorMiniGameHandler::Wire() {
  wired_.clear();
  LieDetectorUIHandler* ui = uiHandler.Get();
  if (!ui) return;
  const engine::Ref<LieDetectorCharacterHandler> suspect = suspectCharacter;
  const engine::Ref<LieDetectorMachineHandler> machine = machineHandler;
  // The helper itself captures by reference because it is used only inside Wire. The stored
  // callback outlives Wire, so it copies the reference and the method pointer and checks that the
  // target still exists at each event.
  const auto onSuspect = [&](engine::Event<>& event, void (LieDetectorCharacterHandler::*call)()) {
    wired_.push_back(engine::Connect(event, [suspect, call] {
      if (LieDetectorCharacterHandler* s = suspect.Get()) (s->*call)();
    }));
  };
  const auto onMachine = [&](engine::Event<>& event, void (LieDetectorMachineHandler::*call)()) {
    wired_.push_back(engine::Connect(event, [machine, call] {
      if (LieDetectorMachineHandler* m = machine.Get()) (m->*call)();
    }));
  };
  // Event and method names differ here: the panic event plays Angry, while PanicShort has an event
  // of its own.
  onSuspect(ui->OnCharacterPanic, &LieDetectorCharacterHandler::Angry);
  onSuspect(ui->OnCharacterRelax, &LieDetectorCharacterHandler::Relax);
  onSuspect(ui->OnCharacterIdle, &LieDetectorCharacterHandler::Idle);
  onSuspect(ui->OnCharacterCry, &LieDetectorCharacterHandler::Cry);
  onSuspect(ui->OnTalkFace, &LieDetectorCharacterHandler::Talk);
  onSuspect(ui->OnPanicShort, &LieDetectorCharacterHandler::PanicShort);
  onSuspect(ui->OnSmile, &LieDetectorCharacterHandler::Smile);
  wired_.push_back(engine::Connect(ui->OnAppearTutorial, [this] { ShowDragTutorial(); }));
  wired_.push_back(engine::Connect(ui->OnDisappearTutorial, [this] { HideDragTutorial(); }));
  // A lie speeds the graph up and a truth slows it down. Each return event must reach its own
  // method, because the two returns move different control values.
  onMachine(ui->OnLie, &LieDetectorMachineHandler::Increase);
  onMachine(ui->OnTruth, &LieDetectorMachineHandler::Decrease);
  onMachine(ui->OnReturnDecrease, &LieDetectorMachineHandler::ReturnFromDecrease);
  onMachine(ui->OnReturnIncrease, &LieDetectorMachineHandler::ReturnFromIncrease);
  // Indices count from 0 but reports count from 1, so index 0 is told as "question 1 asked".
  wired_.push_back(engine::Connect(ui->OnQuestionAsked, [this](int index) {
    Report(kReportKind, "question " + std::to_string(index + 1) + " asked");
  }));
  wired_.push_back(engine::Connect(ui->OnAnswerGiven, [this](int index) { ReportAnswer(index); }));
  wired_.push_back(engine::Connect(ui->OnTapped, [this](bool lie) {
    Report(kReportKind, lie ? "tap lie" : "tap truth");
  }));
  wired_.push_back(engine::Connect(ui->OnVerdict, [this](bool guilty) {
    Report(kReportKind, guilty ? "verdict guilty" : "verdict innocent");
  }));
}

// Reads the list directly, as AnswerAt would log an error for a bad index. With three questions
// and two answers, index 2 passes the question test, fails the answer test and reports nothing;
// index 1 with a lying answer reports "answer 2 lie".
void LieDetectorMiniGameHandler::ReportAnswer(int index) {
  // An answer the level lacks, or whose asset does not load, is told by the reads, not here.
  if (index < 0 || index >= QuestionCount() || static_cast<std::size_t>(index) >= answers_.size()) return;
  const auto& entry = answers_[static_cast<std::size_t>(index)];
  if (entry) Report(kReportKind, "answer " + std::to_string(index + 1) + (entry->isLie ? " lie" : " truth"));
}

void LieDetectorMiniGameHandler::Unwire() {
  for (auto& connection : wired_) connection.Reset();
  wired_.clear();
}

// The base class completes first, so UI events raised during that step still reach the suspect,
// the machine and the reports.
void LieDetectorMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<LieDetectorMiniGame>::LevelCompleted(isFail);
  Unwire();
}

void LieDetectorMiniGameHandler::OnDisable() {
  // The model callback captures this object, so following stops before the base class disables the
  // level.
  machineModel_.Stop();
  BaseSceneLevelHandler<LieDetectorMiniGame>::OnDisable();
}

// A delay passed in wins even when it is 0, because the test is for presence and not for value.
// Without one, the level's completeLevelDelay applies, which is 1 second unless authored
// otherwise.
void LieDetectorMiniGameHandler::CompleteMiniGameDelay(bool isFail, std::optional<float> delay) {
  const float seconds = delay ? *delay : (miniGameSettings ? miniGameSettings->completeLevelDelay : 0.0f);
  StartRoutine(CompleteRoutine(isFail, seconds));
}

// Both parameters are taken by value, so they stay valid in the routine across the wait.
engine::Routine LieDetectorMiniGameHandler::CompleteRoutine(bool isFail, float delay) {
  co_await engine::routine::Seconds(delay);
  CompleteLevel(isFail);
}

void LieDetectorMiniGameHandler::ShowDragTutorial() {
  if (isShowDragTutorial) return;
  // Set before the service is asked, so the hint is tried once only: if it cannot be created,
  // later events do not try again.
  isShowDragTutorial = true;
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  TutorialSystem::SlideHandTutorial* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) return;
  dragHandTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  // Path and repeat mode are set before Appear, so the hand has its whole movement when it is
  // shown.
  hint->SetAppearPosition(kTutorialFrom);
  hint->SetTo(kTutorialTo);
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  hint->Appear();
}

// Takes effect once; when no hint was created, only the flag changes.
void LieDetectorMiniGameHandler::HideDragTutorial() {
  if (isDragTutorialHiding) return;
  isDragTutorialHiding = true;
  if (TutorialSystem::SlideHandTutorial* hint = dragHandTutorial.Get()) hint->Disappear();
}

}  // namespace Corvane::MiniGames::LieDetector
