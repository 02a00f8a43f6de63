#pragma once
// The line-up's interface: the objective lines, the turn buttons and the decide buttons (Go back
// first, Guilty last) that scale in and out, the Guilty button's pulse, and the game-play menu's
// fade while a suspect is zoomed in.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "minigames/PoliceLineup/PoliceLineupScriptables.h"

namespace Corvane::MiniGames::PoliceLineup {

/// A UI button that appears, disappears and pulses by its tuning. `ActivateButton` is the button
/// component's enabled flag, `EnableInteractability` its interactable flag: a disabled button
/// takes no clicks whatever its flag says.
class PoliceLineupButtonBase : public engine::Behaviour {
 public:
  std::shared_ptr<const ButtonBaseScriptable> scriptable;

  virtual void Appear() = 0;
  virtual void Disappear() = 0;
  virtual void EnableInteractability(bool isEnabled) = 0;
  virtual void ActivateButton(bool isActivated) = 0;

  bool IsLoopStarted() const { return isLoopStarted; }

 protected:
  engine::Button* ButtonComponent();
  bool isLoopStarted = false;
  engine::Tween appearTween;

 private:
  engine::Ref<engine::Button> button_;
};

class ButtonHandler : public PoliceLineupButtonBase {
 public:
  ENGINE_AUTHORED(ButtonHandler, scriptable)

  void Appear() override;
  void Disappear() override;
  void EnableInteractability(bool isEnabled) override;
  void ActivateButton(bool isActivated) override;
  /// The pulse: a relative scale loop known by this button; nothing while it runs.
  void ScaleUp();
};

class PoliceLineupUIHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(PoliceLineupUIHandler, turnButtons, decideButtons, objectives, objectiveScriptables, objectiveTexts,
                  maxCanvasAlpha, minCanvasAlpha)
  /// The Guilty button's wait after a tap that starts a zoom, seconds.
  static constexpr float kGuiltyAfterZoomDelay = 0.55f;
  /// The game-play menu's fade, seconds.
  static constexpr float kMenuFadeSeconds = 0.25f;

  std::vector<engine::Ref<ButtonHandler>> turnButtons;
  /// Go back first, Guilty last.
  std::vector<engine::Ref<ButtonHandler>> decideButtons;
  std::vector<engine::Ref<engine::GameObject>> objectives;
  std::vector<std::shared_ptr<const ObjectiveScriptable>> objectiveScriptables;
  std::vector<engine::Ref<engine::Text>> objectiveTexts;
  float maxCanvasAlpha = 1.0f;
  float minCanvasAlpha = 0.0f;

  /// Writes and shows the first `objectiveCount` objective lines; the Go-back button at scale zero.
  void Init(int objectiveCount);
  void AppearButton(const std::vector<engine::Ref<ButtonHandler>>& list);
  void DisappearButton(const std::vector<engine::Ref<ButtonHandler>>& list);
  void AppearTurnButtons() { AppearButton(turnButtons); }
  void DisappearTurnButton() { DisappearButton(turnButtons); }
  /// The Go-back button only.
  void AppearDecideButton();
  void DisappearDecideButton() { DisappearButton(decideButtons); }
  /// The pulse at once when already zoomed, else after kGuiltyAfterZoomDelay.
  void AppearGuiltyButton(bool isZoomDone);
  void DisappearGuilty();
  /// Fades the game-play menu out (true) or in (false).
  void FadeGamePlayMenu(bool isFade);

  ButtonHandler* GoBackButton() const;
  ButtonHandler* GuiltyButton() const;

 private:
  engine::Routine ActivateTweenAnimation(float delay);
};

}  // namespace Corvane::MiniGames::PoliceLineup
