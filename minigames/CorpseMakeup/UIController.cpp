/*
 * Runs the screen as a chain in which the end of one tween starts the next step: the panel grows,
 * its buttons wake, a choice shrinks it, the slider grows, and the hint appears. The choice is
 * passed to the level handler before the panel starts to shrink. Callbacks that need the
 * controller hold a Ref and look it up again, since it may be gone by then. HideTutorial can be
 * called at any point of the chain and goes by the flags the steps leave behind.
 */
#include "minigames/CorpseMakeup/UIController.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/haptics/Haptics.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "minigames/CorpseMakeup/CorpseMakeupMiniGameHandler.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/tutorials/TutorialService.h"

namespace Corvane::MiniGames::CorpseMakeup {

CorpseMakeupMiniGameHandler* UIController::MiniGameHandler() const {
  return dynamic_cast<CorpseMakeupMiniGameHandler*>(miniGameHandler.Get());
}

void UIController::Start() {
  if (engine::GameObject* panel = chooseItemPanel.Get()) panel->SetActive(false);
  SetButtons(false);
  if (engine::RectTransform* bar = slider.Get()) bar->gameObject().SetActive(false);
}

void UIController::SetButtons(bool interactable) {
  for (engine::Button* button : {item0Button.Get(), item1Button.Get()}) {
    if (button) button->interactable = interactable;
  }
}

// The buttons are enabled only when the panel has fully grown, so a press during the delay or the
// growth chooses nothing.
void UIController::ShowItemPanel() {
  engine::GameObject* panel = chooseItemPanel.Get();
  if (!panel) return;
  const engine::Ref<UIController> self(*this);
  engine::Tweens::Sequence()
      .AppendInterval(kPanelDelay)
      .AppendCallback([self] {
        UIController* ui = self.Get();
        engine::GameObject* p = ui ? ui->chooseItemPanel.Get() : nullptr;
        if (!p) return;
        p->SetActive(true);
        p->transform().SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(p->transform(), 1.0f, kPanelShowSeconds).OnComplete([self] {
          UIController* u = self.Get();
          if (!u) return;
          u->SetButtons(true);
          if (CorpseMakeupMiniGameHandler* handler = u->MiniGameHandler()) handler->ShowSelectionTutorial();
        });
      })
      .SetLink(self);
}

void UIController::SelectItem(int index) {
  // The index starts at -1, so a first choice of 0 or 1 gets through and a repeat of it does
  // nothing.
  if (index == chosenItemIndex) return;
  chosenItemIndex = index;
  ChooseItem();
}

void UIController::ChooseItem() {
  engine::Debug::Log("Item " + std::to_string(chosenItemIndex) + " selected");
  if (CorpseMakeupMiniGameHandler* handler = MiniGameHandler()) handler->SelectMakeupItem(chosenItemIndex);
  HideItemPanel();
  engine::Haptics::PlayPreset(engine::HapticPreset::LightImpact);
}

void UIController::HideItemPanel() {
  // Comes first so that a second press cannot change the tool while the panel shrinks.
  SetButtons(false);
  if (CorpseMakeupMiniGameHandler* handler = MiniGameHandler()) {
    if (auto* hint = handler->SelectionTutorial()) hint->Disappear();
  }
  engine::GameObject* panel = chooseItemPanel.Get();
  if (!panel) return;
  const engine::Ref<UIController> self(*this);
  engine::Tweens::Scale(panel->transform(), 0.0f, kPanelHideSeconds).OnComplete([self] {
    UIController* ui = self.Get();
    if (!ui) return;
    // From here a press may cancel the hint; earlier ones, such as the press that chose the tool,
    // leave it alone.
    ui->canDisableTutorial = true;
    if (engine::GameObject* p = ui->chooseItemPanel.Get()) p->SetActive(false);
    ui->ShowSlider();
  });
}

void UIController::ShowSlider() {
  engine::RectTransform* bar = slider.Get();
  if (!bar) return;
  bar->gameObject().SetActive(true);
  bar->SetLocalScale(glm::vec3(0.0f));
  const engine::Ref<UIController> self(*this);
  engine::Tweens::Scale(*bar, 1.0f, kSliderScaleSeconds).OnComplete([self] {
    UIController* ui = self.Get();
    // Read only when the slider has grown, so a press during those 0.5 s still prevents the hint.
    if (!ui || !ui->showTutorial) return;
    ui->tutorialShown = true;
    auto* service = Tesk::GetService<TutorialSystem::TutorialService>();
    auto* hint = service ? service->Create<TutorialSystem::EightSlideHandTutorial>() : nullptr;
    if (!hint) return;
    ui->tutorial = engine::Ref<TutorialSystem::EightSlideHandTutorial>(*hint);
    hint->SetAppearPosition({0.0f, 0.0f});
    hint->Appear();
  });
}

void UIController::HideTutorial() {
  // A hint already shown is dismissed once, and tutorialHidden makes later presses do nothing. One
  // not yet shown is cancelled, but only after the panel has gone.
  if (tutorialShown && !tutorialHidden) {
    if (TutorialSystem::EightSlideHandTutorial* hint = tutorial.Get()) hint->Disappear();
    tutorialHidden = true;
  } else if (!tutorialShown && canDisableTutorial) {
    showTutorial = false;
  }
}

void UIController::HideSlider() {
  engine::RectTransform* bar = slider.Get();
  if (!bar) return;
  // Holds the bar itself, so it is switched off even if this controller goes first.
  const engine::Ref<engine::RectTransform> target(*bar);
  engine::Tweens::Scale(*bar, 0.0f, kSliderScaleSeconds).OnComplete([target] {
    if (engine::RectTransform* b = target.Get()) b->gameObject().SetActive(false);
  });
}

void UIController::UpdateSlider(float percentage) {
  engine::RectTransform* fill = sliderFill.Get();
  if (!fill) return;
  // At 0.25 and the default width of 600 the fill becomes 150 by 68.
  const glm::vec2 size{std::clamp(percentage, 0.0f, 1.0f) * sliderFillMaxWidth, kFillHeight};
  // Repeated calls with the same value start no new tween. The target begins at -1 by -1, which no
  // size of height 68 equals, so the first call gets through even at 0.
  if (size == fillTarget_) return;
  fillTarget_ = size;
  // The newest tween, written last, wins over one still running.
  engine::Tweens::SizeDelta(*fill, size, kFillSeconds);
}

}  // namespace Corvane::MiniGames::CorpseMakeup
