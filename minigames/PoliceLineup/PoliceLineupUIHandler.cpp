/*
 * Drives the line-up's buttons, objective lines and menu fade. The handler walks a button list, or
 * picks one end of the decide list, and forwards to the buttons, which scale their own transforms
 * by their tuning. A pulse is tagged with its button's tween id and guarded by isLoopStarted:
 * ScaleUp sets the flag, and Disappear kills the tagged tween and clears the flag once the button
 * has shrunk. Absent references, tunings and services are skipped without a report.
 */
#include "minigames/PoliceLineup/PoliceLineupUIHandler.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTweens.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/menus/MenuService.h"

namespace Corvane::MiniGames::PoliceLineup {

engine::Button* PoliceLineupButtonBase::ButtonComponent() {
  // Searches again on each call while the ref is empty, so a component added later is still picked
  // up.
  if (!button_) {
    if (engine::Button* found = GetComponent<engine::Button>()) button_ = engine::Ref<engine::Button>(*found);
  }
  return button_.Get();
}

void ButtonHandler::Appear() {
  if (engine::Button* button = ButtonComponent()) button->SetEnabled(true);
  if (!scriptable) return;
  engine::Tweens::Scale(transform(), scriptable->appearAmount, scriptable->appearDuration)
      .SetDelay(scriptable->appearDelay)
      .SetEase(scriptable->AppearEase());
}

void ButtonHandler::Disappear() {
  // The pulse carries this id. An endless loop left running would write the same scale as the
  // shrink below.
  engine::Tweens::Kill(engine::TweenId(*this));
  if (engine::Button* button = ButtonComponent()) button->SetEnabled(false);
  // Without tuning there is no shrink whose end could clear the flag, so it is cleared here.
  if (!scriptable) {
    isLoopStarted = false;
    return;
  }
  const engine::Ref<ButtonHandler> self(*this);
  engine::Tweens::Scale(transform(), scriptable->disappearAmount, scriptable->disappearDuration)
      .SetDelay(scriptable->disappearDelay)
      .SetEase(scriptable->DisappearEase())
      .OnComplete([self] {
        // Clearing the flag only at the end keeps ScaleUp ignored while a pulsing button shrinks:
        // 0.2 seconds with the default delay and duration.
        if (ButtonHandler* b = self.Get()) b->isLoopStarted = false;
      });
}

void ButtonHandler::ScaleUp() {
  if (isLoopStarted || !scriptable) return;
  if (engine::Button* button = ButtonComponent()) button->SetEnabled(true);
  // The target is relative to the current scale: from 1 with the default amount of 0.1 the button
  // pulses to 1.1. From zero it would reach only 0.1, which is why the Guilty button is set to 1
  // before its pulse.
  const glm::vec3 to = transform().localScale() + glm::vec3(scriptable->scaleAmount);
  appearTween = engine::Tweens::Scale(transform(), to, scriptable->scaleDuration)
                    .SetEase(scriptable->ScaleEase())
                    .SetLoops(scriptable->scaleLoop, scriptable->ScaleLoopType())
                    .SetId(engine::TweenId(*this));
  // Set now, not when the tween starts, so a second call in the same frame is still ignored.
  isLoopStarted = true;
}

void ButtonHandler::EnableInteractability(bool isEnabled) {
  if (engine::Button* button = ButtonComponent()) button->interactable = isEnabled;
}

void ButtonHandler::ActivateButton(bool isActivated) {
  if (engine::Button* button = ButtonComponent()) button->SetEnabled(isActivated);
}

ButtonHandler* PoliceLineupUIHandler::GoBackButton() const {
  return decideButtons.empty() ? nullptr : decideButtons.front().Get();
}

// With a single entry in the list this is the same button as GoBackButton.
ButtonHandler* PoliceLineupUIHandler::GuiltyButton() const {
  return decideButtons.empty() ? nullptr : decideButtons.back().Get();
}

void PoliceLineupUIHandler::Init(int objectiveCount) {
  // Clamped before the cast, since a negative count would wrap to a huge unsigned one.
  const auto count = static_cast<std::size_t>(std::max(0, objectiveCount));
  for (std::size_t i = 0; i < count; ++i) {
    // Texts and lines are bounded separately: a count of 3 with two scriptables writes at most two
    // texts but can still show three lines.
    if (i < objectiveTexts.size() && i < objectiveScriptables.size()) {
      engine::Text* text = objectiveTexts[i].Get();
      if (text && objectiveScriptables[i]) text->text = " " + objectiveScriptables[i]->objectiveName;
    }
    if (i < objectives.size()) {
      if (engine::GameObject* line = objectives[i].Get()) line->SetActive(true);
    }
  }
  if (ButtonHandler* goBack = GoBackButton()) goBack->transform().SetLocalScale(glm::vec3(0.0f));
}

void PoliceLineupUIHandler::AppearButton(const std::vector<engine::Ref<ButtonHandler>>& list) {
  for (const auto& button : list) {
    if (ButtonHandler* b = button.Get()) b->Appear();
  }
}

void PoliceLineupUIHandler::DisappearButton(const std::vector<engine::Ref<ButtonHandler>>& list) {
  for (const auto& button : list) {
    if (ButtonHandler* b = button.Get()) b->Disappear();
  }
}

void PoliceLineupUIHandler::AppearDecideButton() {
  if (ButtonHandler* goBack = GoBackButton()) goBack->Appear();
}

void PoliceLineupUIHandler::AppearGuiltyButton(bool isZoomDone) {
  StartRoutine(ActivateTweenAnimation(isZoomDone ? 0.0f : kGuiltyAfterZoomDelay));
}

engine::Routine PoliceLineupUIHandler::ActivateTweenAnimation(float delay) {
  co_await engine::routine::Seconds(delay);
  // Looked up after the wait, so a button that has gone in the meantime is skipped.
  if (ButtonHandler* guilty = GuiltyButton()) {
    guilty->transform().SetLocalScale(glm::vec3(1.0f));
    guilty->ScaleUp();
  }
}

void PoliceLineupUIHandler::DisappearGuilty() {
  if (ButtonHandler* guilty = GuiltyButton()) guilty->Disappear();
}

void PoliceLineupUIHandler::FadeGamePlayMenu(bool isFade) {
  auto* menus = Tesk::GetService<MenuSystem::MenuService>();
  MenuSystem::GamePlayMenu* menu = menus ? menus->Get<MenuSystem::GamePlayMenu>() : nullptr;
  engine::CanvasGroup* group = menu ? menu->CanvasGroup() : nullptr;
  if (!group) return;
  // Snaps to the starting alpha before the tween: a fade out runs from maxCanvasAlpha to 0, a fade
  // in from minCanvasAlpha to 1, even if the menu was halfway through another fade.
  group->alpha = isFade ? maxCanvasAlpha : minCanvasAlpha;
  engine::Tweens::Fade(*group, isFade ? 0.0f : 1.0f, kMenuFadeSeconds);
}

}  // namespace Corvane::MiniGames::PoliceLineup
