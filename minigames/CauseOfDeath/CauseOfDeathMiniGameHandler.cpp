/*
 * Runs the level from set-up to verdict, mostly by reacting to signals. Set-up spawns the marks,
 * sizes the bar to them and connects the marks and the lamp; a revealed mark then calls
 * NewEvidenceFound, which opens a notice and hangs the next steps on its disappearing. After the
 * last mark those steps lead to the question, whose options call back into Choose and end the
 * level. Callbacks handed to panels hold Refs and look the target up when they run, so a target
 * that has gone is passed over.
 */
#include "minigames/CauseOfDeath/CauseOfDeathMiniGameHandler.h"

#include <algorithm>
#include <string>

#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/render/RenderTweens.h"
#include "template/ui/panels/MultiChoicePanel.h"
#include "template/ui/panels/TextNotification.h"

namespace Corvane::MiniGames::CauseOfDeath {

void CauseOfDeathMiniGameHandler::Start() { SetUp(); }

void CauseOfDeathMiniGameHandler::SetUp() {
  // A second run would spawn every mark again and connect the signals twice.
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
  // Comes after the spawning loop, because the bar needs one piece per mark that really spawned; a
  // prefab that failed is not counted.
  if (InvestigationProgressBar* bar = progressBar.Get()) bar->Initialize(static_cast<int>(hints.size()));
  for (const auto& ref : hints) {
    BlackLightHint* hint = ref.Get();
    if (!hint) continue;
    // These lambdas hold a bare this, so the connections are kept in members and end with the
    // handler.
    detections_.push_back(engine::Connect(hint->OnDetection, [this](BlackLightHint& mark) { NewEvidenceFound(mark); }));
    if (level) hint->InitializeLongDescription(level->GetHintHelper());
  }
  if (BlackLightSource* lamp = lightSource.Get()) {
    picked_ = engine::Connect(lamp->OnPicked, [this] { DimLights(); });
    released_ = engine::Connect(lamp->OnReleased, [this] { TurnLightOn(); });
  }
  if (PanelSystem::BasePanel* panel = inGamePanel.Get()) panel->Disappear(std::nullopt, 0.0f);
  startGame_.Bind([this](engine::Finger& f) { StartGame(f); }, {}, {});
}

void CauseOfDeathMiniGameHandler::OnDisable() {
  // This binding also holds a bare this and may still be waiting if no finger has come down yet.
  startGame_.Unbind();
  BaseSceneLevelHandler<CauseOfDeathMiniGame>::OnDisable();
}

void CauseOfDeathMiniGameHandler::LevelStarted() {
  BaseSceneLevelHandler<CauseOfDeathMiniGame>::LevelStarted();
  ShowInGameShopUI(0, 0.0f);
  const auto* lamps = LevelSystem::CheckedAt(CurrentInGameShopDataSet(), 0, kMiniGameName, Level().get(), "shop set");
  if (!lamps) return;
  lampModel_.Follow(kMiniGameName, Level().get(), lamps->get(), upgradableContainer.Get(),
                    [this](engine::GameObject& model) { uvLightUpgradable = engine::Ref<engine::GameObject>(model); });
}

void CauseOfDeathMiniGameHandler::StartGame(engine::Finger& finger) {
  (void)finger;
  if (PanelSystem::BasePanel* panel = inGamePanel.Get()) panel->Appear();
  // Unbinding here makes the start happen once; later touches no longer reach this method.
  startGame_.Unbind();
}

void CauseOfDeathMiniGameHandler::DimLights() { ChangeRoomLight(dimmedIntensity); }

void CauseOfDeathMiniGameHandler::TurnLightOn() { ChangeRoomLight(fullIntensity); }

void CauseOfDeathMiniGameHandler::ChangeRoomLight(float intensity) {
  if (engine::Light* light = roomLight.Get()) engine::Tweens::Intensity(*light, intensity, kRoomLightSeconds);
}

int CauseOfDeathMiniGameHandler::RevealedCount() const {
  return static_cast<int>(std::count_if(hints.begin(), hints.end(), [](const auto& h) { return h && h->Detected(); }));
}

// A mark that has been destroyed counts as not revealed, so it holds the question back; an empty
// list gives true.
bool CauseOfDeathMiniGameHandler::AllRevealed() const {
  return std::all_of(hints.begin(), hints.end(), [](const auto& h) { return h && h->Detected(); });
}

void CauseOfDeathMiniGameHandler::NewEvidenceFound(BlackLightHint& mark) {
  Report("mark", "revealed " + std::to_string(RevealedCount()) + " of " + std::to_string(hints.size()));
  engine::RectTransform* container = gameUIContainer.Get();
  auto* notice = container ? LevelSystem::SpawnAs<PanelSystem::TextNotification>(kMiniGameName, Level().get(),
                                                                                   textNotificationPF, container)
                           : nullptr;
  const engine::Ref<CauseOfDeathMiniGameHandler> self(*this);
  if (notice) {
    notice->InitializeNotification(mark.Description(), *container, kNoticePosition);
    const engine::Ref<BlackLightHint> revealed(mark);
    notice->OnPostDisappear() += [revealed] {
      if (BlackLightHint* m = revealed.Get()) m->DisableCam();
    };
    // Brings back the in-game panel, which this method hides further down while the notice is up.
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
  // For the last mark the question is added to the callbacks above, so it opens only once that
  // mark's notice has gone.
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
  // The last notice's callbacks show this panel like those of any other mark, so it is hidden
  // again for the question.
  if (PanelSystem::BasePanel* panel = inGamePanel.Get()) panel->Disappear();
  engine::RectTransform* container = gameUIContainer.Get();
  auto* question = container ? LevelSystem::SpawnAs<PanelSystem::MultiChoicePanel>(kMiniGameName, Level().get(),
                                                                                    multiChoicePanelPf, container)
                             : nullptr;
  if (!question) return;
  const auto level = CurrentLevel();
  const HintHelper helper = level ? level->GetHintHelper() : HintHelper{};
  const engine::Ref<CauseOfDeathMiniGameHandler> self(*this);
  std::vector<PanelSystem::MultiChoicePanel::MultichoiceOption> options;
  // Options follow the order of hints, and a mark that no longer exists gives no option.
  for (const auto& ref : hints) {
    const BlackLightHint* mark = ref.Get();
    if (!mark) continue;
    PanelSystem::MultiChoicePanel::MultichoiceOption option;
    option.Text = mark->ShortDescription();
    option.Color = mark->correctChoice ? helper.CorrectColor() : helper.WrongColor();
    // Captured by value, because this method has long returned when the player picks an option.
    option.Callback = [self, ref] {
      if (CauseOfDeathMiniGameHandler* handler = self.Get()) handler->Choose(ref);
    };
    options.push_back(std::move(option));
  }
  question->InitializePopup(kQuestion, *container, options);
}

// A mark that has gone by the time of the choice counts as a wrong answer.
void CauseOfDeathMiniGameHandler::Choose(const engine::Ref<BlackLightHint>& mark) {
  engine::Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
  if (mark && mark->correctChoice) {
    CorrectChoice();
  } else {
    WrongChoice();
  }
}

void CauseOfDeathMiniGameHandler::CorrectChoice() {
  // Only the first answer is reported, as answer_ is empty until then; CompleteLevel takes false
  // for a win and true for a failure.
  if (!answer_) Report("answer", "correct");
  answer_ = true;
  CompleteLevel(false);
}

void CauseOfDeathMiniGameHandler::WrongChoice() {
  if (!answer_) Report("answer", "wrong");
  answer_ = false;
  CompleteLevel(true);
}

}  // namespace Corvane::MiniGames::CauseOfDeath
