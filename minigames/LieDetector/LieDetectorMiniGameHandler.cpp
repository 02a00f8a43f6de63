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
  if (!current) return;
  miniGameSettings = current->miniGameSettings;
  questions_ = LoadAll<LieDetectorQuestionScriptable>(miniGameSettings->questionScriptables);
  answers_ = LoadAll<LieDetectorAnswerScriptable>(miniGameSettings->answerScriptables);
  engine::GameObject* suspect = engine::Instantiate(miniGameSettings->suspectCharacter, instantiateCharacterTransform.Get());
  LieDetectorCharacterHandler* character = suspect ? suspect->GetComponent<LieDetectorCharacterHandler>() : nullptr;
  if (!character) {
    engine::Debug::LogError("LieDetector: the level '" + current->ID() + "' has no suspect '" +
                            miniGameSettings->suspectCharacter + "'");
  } else {
    suspectCharacter = engine::Ref<LieDetectorCharacterHandler>(*character);
    character->transform().SetLocalPosition(glm::vec3(0.0f));
    character->transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    character->Init();
  }
  if (LieDetectorUIHandler* ui = uiHandler.Get()) ui->DisappearGameplayUI();
  if (LieDetectorMachineHandler* machine = machineHandler.Get()) machine->SetMiniGameHandler(*this);
}

int LieDetectorMiniGameHandler::QuestionCount() const { return static_cast<int>(questions_.size()); }

const LieDetectorQuestionScriptable* LieDetectorMiniGameHandler::QuestionAt(int index) const {
  const std::string level = Level() ? Level()->ID() : std::string("?");
  if (index < 0 || index >= QuestionCount()) {
    engine::Debug::LogError("LieDetector: the level '" + level + "' has no question " + std::to_string(index));
    return nullptr;
  }
  const auto& entry = questions_[static_cast<std::size_t>(index)];
  if (!entry) {
    engine::Debug::LogError("LieDetector: the level '" + level + "' names the question '" +
                            miniGameSettings->questionScriptables[static_cast<std::size_t>(index)] +
                            "', which does not load");
  }
  return entry.get();
}

const LieDetectorAnswerScriptable* LieDetectorMiniGameHandler::AnswerAt(int index) const {
  const std::string level = Level() ? Level()->ID() : std::string("?");
  if (index < 0 || index >= static_cast<int>(answers_.size())) {
    engine::Debug::LogError("LieDetector: the level '" + level + "' has no answer " + std::to_string(index));
    return nullptr;
  }
  const auto& entry = answers_[static_cast<std::size_t>(index)];
  if (!entry) {
    engine::Debug::LogError("LieDetector: the level '" + level + "' names the answer '" +
                            miniGameSettings->answerScriptables[static_cast<std::size_t>(index)] +
                            "', which does not load");
  }
  return entry.get();
}

void LieDetectorMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<LieDetectorMiniGame>::LevelStarted();
  const auto& shop = CurrentInGameShopDataSet();
  if (shop.empty()) {
    engine::Debug::LogError("LieDetector: the level '" + (Level() ? Level()->ID() : std::string("?")) +
                            "' offers no shop set, so the machine has no model");
  } else {
    shop_ = engine::Connect(shop[0]->OnDataChanged, [this](UpgradeableObject& variant) { GetInGameshopObject(variant); });
  }
  if (LieDetectorUIHandler* ui = uiHandler.Get()) ui->Init();
  Wire();
}

void LieDetectorMiniGameHandler::Wire() {
  wired_.clear();
  LieDetectorUIHandler* ui = uiHandler.Get();
  if (!ui) return;
  const engine::Ref<LieDetectorCharacterHandler> suspect = suspectCharacter;
  const engine::Ref<LieDetectorMachineHandler> machine = machineHandler;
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
  onSuspect(ui->OnCharacterPanic, &LieDetectorCharacterHandler::Angry);
  onSuspect(ui->OnCharacterRelax, &LieDetectorCharacterHandler::Relax);
  onSuspect(ui->OnCharacterIdle, &LieDetectorCharacterHandler::Idle);
  onSuspect(ui->OnCharacterCry, &LieDetectorCharacterHandler::Cry);
  onSuspect(ui->OnTalkFace, &LieDetectorCharacterHandler::Talk);
  onSuspect(ui->OnPanicShort, &LieDetectorCharacterHandler::PanicShort);
  onSuspect(ui->OnSmile, &LieDetectorCharacterHandler::Smile);
  wired_.push_back(engine::Connect(ui->OnAppearTutorial, [this] { ShowDragTutorial(); }));
  wired_.push_back(engine::Connect(ui->OnDisappearTutorial, [this] { HideDragTutorial(); }));
  onMachine(ui->OnLie, &LieDetectorMachineHandler::Increase);
  onMachine(ui->OnTruth, &LieDetectorMachineHandler::Decrease);
  onMachine(ui->OnReturnDecrease, &LieDetectorMachineHandler::ReturnFromDecrease);
  onMachine(ui->OnReturnIncrease, &LieDetectorMachineHandler::ReturnFromIncrease);
}

void LieDetectorMiniGameHandler::Unwire() {
  shop_.Reset();
  for (auto& connection : wired_) connection.Reset();
  wired_.clear();
}

void LieDetectorMiniGameHandler::LevelCompleted(bool isFail) {
  BaseSceneLevelHandler<LieDetectorMiniGame>::LevelCompleted(isFail);
  Unwire();
}

void LieDetectorMiniGameHandler::OnDisable() {
  shop_.Reset();
  BaseSceneLevelHandler<LieDetectorMiniGame>::OnDisable();
}

void LieDetectorMiniGameHandler::CompleteMiniGameDelay(bool isFail, std::optional<float> delay) {
  const float seconds = delay ? *delay : (miniGameSettings ? miniGameSettings->completeLevelDelay : 0.0f);
  StartRoutine(CompleteRoutine(isFail, seconds));
}

engine::Routine LieDetectorMiniGameHandler::CompleteRoutine(bool isFail, float delay) {
  co_await engine::routine::Seconds(delay);
  CompleteLevel(isFail);
}

void LieDetectorMiniGameHandler::ShowDragTutorial() {
  if (isShowDragTutorial) return;
  isShowDragTutorial = true;
  auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
  TutorialSystem::SlideHandTutorial* hint = service ? service->Create<TutorialSystem::SlideHandTutorial>() : nullptr;
  if (!hint) return;
  dragHandTutorial = engine::Ref<TutorialSystem::SlideHandTutorial>(*hint);
  hint->SetAppearPosition(kTutorialFrom);
  hint->SetTo(kTutorialTo);
  hint->SetRepeatType(TutorialSystem::RepeatType::PingPong);
  hint->Appear();
}

void LieDetectorMiniGameHandler::HideDragTutorial() {
  if (isDragTutorialHiding) return;
  isDragTutorialHiding = true;
  if (TutorialSystem::SlideHandTutorial* hint = dragHandTutorial.Get()) hint->Disappear();
}

void LieDetectorMiniGameHandler::GetInGameshopObject(UpgradeableObject& variant) {
  LieDetectorMachineHandler* machine = machineHandler.Get();
  if (engine::GameObject* old = spawnedObject.Get()) engine::Destroy(*old);
  spawnedObject = {};
  if (variant.objectTemplates.empty()) {
    engine::Debug::LogError("LieDetector: the shop variant '" + variant.objectID + "' has no machine model");
    return;
  }
  engine::GameObject* model = engine::Instantiate(variant.objectTemplates[0], machine ? &machine->transform() : nullptr);
  if (!model) {
    engine::Debug::LogError("LieDetector: the machine model '" + variant.objectTemplates[0] + "' of the shop variant '" +
                            variant.objectID + "' cannot be made");
    return;
  }
  spawnedObject = engine::Ref<engine::GameObject>(*model);
  if (machine) machine->Init();
}

}  // namespace Corvane::MiniGames::LieDetector
