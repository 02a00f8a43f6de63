#include "minigames/CauseOfDeath/CauseOfDeathMiniGameHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/RenderTweens.h"
#include "template/ui/panels/MultiChoicePanel.h"
#include "template/ui/panels/TextNotification.h"

namespace Corvane::MiniGames::CauseOfDeath {

namespace {
template <class T>
T* InstantiateAs(const std::string& prefab, engine::Transform* parent) {
  engine::GameObject* object = engine::PrefabRegistry::Has(prefab) ? engine::Instantiate(prefab, parent) : nullptr;
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (!component) {
    engine::Debug::LogError("CauseOfDeath: no template '" + prefab + "' of the right kind");
    if (object) engine::Destroy(object);
  }
  return component;
}
}  // namespace

void CauseOfDeathMiniGameHandler::Start() { SetUp(); }

void CauseOfDeathMiniGameHandler::SetUp() {
  if (setUp_) return;
  setUp_ = true;
  const auto level = CurrentLevel();
  if (level) {
    for (BlackLightHint* hint : level->UniqueHintInstances()) {
      // The marks belong to the level: they go when its scene goes.
      engine::SceneManager::MoveGameObjectToScene(hint->gameObject(), gameObject().scene());
      hints.emplace_back(*hint);
    }
  }
  if (InvestigationProgressBar* bar = progressBar.Get()) bar->Initialize(static_cast<int>(hints.size()));
  for (const auto& ref : hints) {
    BlackLightHint* hint = ref.Get();
    if (!hint) continue;
    detections_.push_back(engine::Connect(hint->OnDetection, [this](BlackLightHint& mark) { NewEvidenceFound(mark); }));
    if (level) hint->InitializeLongDescription(level->GetHintHelper());
  }
  if (BlackLightSource* lamp = lightSource.Get()) {
    picked_ = engine::Connect(lamp->OnPicked, [this] { DimLights(); });
    released_ = engine::Connect(lamp->OnReleased, [this] { TurnLightOn(); });
  }
  if (PanelSystem::BasePanel* panel = inGamePanel.Get()) panel->Disappear(std::nullopt, 0.0f);
  startGame_ = engine::Connect(engine::TouchGestures::Current().OnFingerDown, [this](engine::Finger& f) { StartGame(f); });
}

void CauseOfDeathMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<CauseOfDeathMiniGame>::LevelStarted();
  ShowInGameShopUI(0, 0.0f);
  const auto& sets = CurrentInGameShopDataSet();
  if (sets.empty() || !sets.front()) {
    engine::Debug::LogError("CauseOfDeath: the level has no shop set for the lamp");
    return;
  }
  lampChanged_ = engine::Connect(sets.front()->OnDataChanged, [this](UpgradeableObject& variant) { LampChanged(variant); });
}

void CauseOfDeathMiniGameHandler::StartGame(engine::Finger& finger) {
  (void)finger;
  if (PanelSystem::BasePanel* panel = inGamePanel.Get()) panel->Appear();
  startGame_.Reset();
}

void CauseOfDeathMiniGameHandler::DimLights() { ChangeRoomLight(dimmedIntensity); }

void CauseOfDeathMiniGameHandler::TurnLightOn() { ChangeRoomLight(fullIntensity); }

void CauseOfDeathMiniGameHandler::ChangeRoomLight(float intensity) {
  if (engine::Light* light = roomLight.Get()) engine::Tweens::Intensity(*light, intensity, kRoomLightSeconds);
}

void CauseOfDeathMiniGameHandler::LampChanged(UpgradeableObject& variant) {
  if (engine::GameObject* shown = uvLightUpgradable.Get()) engine::Destroy(shown);
  uvLightUpgradable = nullptr;
  if (variant.objectTemplates.empty()) {
    engine::Debug::LogError("CauseOfDeath: the lamp variant '" + variant.objectID + "' has no model");
    return;
  }
  const std::string& model = variant.objectTemplates.front();
  engine::GameObject* lamp = engine::PrefabRegistry::Has(model) ? engine::Instantiate(model, upgradableContainer.Get()) : nullptr;
  if (!lamp) {
    engine::Debug::LogError("CauseOfDeath: no lamp model '" + model + "'");
    return;
  }
  uvLightUpgradable = engine::Ref<engine::GameObject>(*lamp);
}

int CauseOfDeathMiniGameHandler::RevealedCount() const {
  return static_cast<int>(std::count_if(hints.begin(), hints.end(), [](const auto& h) { return h && h->Detected(); }));
}

bool CauseOfDeathMiniGameHandler::AllRevealed() const {
  return std::all_of(hints.begin(), hints.end(), [](const auto& h) { return h && h->Detected(); });
}

void CauseOfDeathMiniGameHandler::NewEvidenceFound(BlackLightHint& mark) {
  engine::RectTransform* container = gameUIContainer.Get();
  auto* notice = container ? InstantiateAs<PanelSystem::TextNotification>(textNotificationPF, container) : nullptr;
  const engine::Ref<CauseOfDeathMiniGameHandler> self(*this);
  if (notice) {
    notice->InitializeNotification(mark.Description(), *container, kNoticePosition);
    const engine::Ref<BlackLightHint> revealed(mark);
    notice->OnPostDisappear() += [revealed] {
      if (BlackLightHint* m = revealed.Get()) m->DisableCam();
    };
    notice->OnPostDisappear() += [self] {
      PanelSystem::BasePanel* panel = self ? self->inGamePanel.Get() : nullptr;
      if (panel) panel->Appear();
    };
    notice->OnPostDisappear() += [self] {
      if (CauseOfDeathMiniGameHandler* handler = self.Get()) handler->StartRoutine(handler->IncrementAfterDelay());
    };
  }
  if (BlackLightSource* lamp = lightSource.Get()) lamp->Release(true);
  if (PanelSystem::BasePanel* panel = inGamePanel.Get()) panel->Disappear();
  engine::Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
  if (AllRevealed()) {
    if (notice) {
      notice->OnPostDisappear() += [self] {
        if (CauseOfDeathMiniGameHandler* handler = self.Get()) handler->PostEvidenceInspection();
      };
    }
    if (BlackLightSource* lamp = lightSource.Get()) lamp->ToggleTouchEvents(false);
  }
}

engine::Routine CauseOfDeathMiniGameHandler::IncrementAfterDelay() {
  co_await engine::routine::Seconds(kIncrementDelay);
  if (InvestigationProgressBar* bar = progressBar.Get()) bar->Increment();
}

void CauseOfDeathMiniGameHandler::PostEvidenceInspection() {
  if (PanelSystem::BasePanel* panel = inGamePanel.Get()) panel->Disappear();
  engine::RectTransform* container = gameUIContainer.Get();
  auto* question = container ? InstantiateAs<PanelSystem::MultiChoicePanel>(multiChoicePanelPf, container) : nullptr;
  if (!question) return;
  const auto level = CurrentLevel();
  const HintHelper helper = level ? level->GetHintHelper() : HintHelper{};
  const engine::Ref<CauseOfDeathMiniGameHandler> self(*this);
  std::vector<PanelSystem::MultiChoicePanel::MultichoiceOption> options;
  for (const auto& ref : hints) {
    const BlackLightHint* mark = ref.Get();
    if (!mark) continue;
    PanelSystem::MultiChoicePanel::MultichoiceOption option;
    option.Text = mark->ShortDescription();
    option.Color = mark->correctChoice ? helper.CorrectColor() : helper.WrongColor();
    option.Callback = [self, ref] {
      if (CauseOfDeathMiniGameHandler* handler = self.Get()) handler->Choose(ref);
    };
    options.push_back(std::move(option));
  }
  question->InitializePopup(kQuestion, *container, options);
}

void CauseOfDeathMiniGameHandler::Choose(const engine::Ref<BlackLightHint>& mark) {
  engine::Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
  if (mark && mark->correctChoice) {
    CorrectChoice();
  } else {
    WrongChoice();
  }
}

void CauseOfDeathMiniGameHandler::CorrectChoice() {
  answer_ = true;
  CompleteLevel(false);
}

void CauseOfDeathMiniGameHandler::WrongChoice() {
  answer_ = false;
  CompleteLevel(true);
}

}  // namespace Corvane::MiniGames::CauseOfDeath
