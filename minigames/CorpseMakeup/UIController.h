#pragma once
// The level's screen: the item panel (its two buttons choose the first tool), the coverage
// slider and the paint hint, shown once the slider has grown and at most once.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::CorpseMakeup {

class CorpseMakeupMiniGameHandler;

class UIController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(UIController, miniGameHandler, chooseItemPanel, item0Button, item1Button, slider, sliderFill,
                  sliderFillMaxWidth, showTutorial)

  /// Seconds before the panel comes, of its growing and shrinking, of the slider's scaling.
  static constexpr float kPanelDelay = 1.5f;
  static constexpr float kPanelShowSeconds = 0.5f;
  static constexpr float kPanelHideSeconds = 0.3f;
  static constexpr float kSliderScaleSeconds = 0.5f;
  /// Seconds of a step of the fill; the fill's height, canvas units.
  static constexpr float kFillSeconds = 0.25f;
  static constexpr float kFillHeight = 68.0f;

  engine::Ref<LevelSystem::SceneLevelHandlerBase> miniGameHandler;
  engine::Ref<engine::GameObject> chooseItemPanel;
  engine::Ref<engine::Button> item0Button;
  engine::Ref<engine::Button> item1Button;
  engine::Ref<engine::RectTransform> slider;
  engine::Ref<engine::RectTransform> sliderFill;
  /// The fill's width when full, canvas units.
  float sliderFillMaxWidth = 600.0f;
  bool showTutorial = true;

  CorpseMakeupMiniGameHandler* MiniGameHandler() const;
  engine::Button* Item0Button() const { return item0Button.Get(); }
  engine::Button* Item1Button() const { return item1Button.Get(); }
  int ChosenItemIndex() const { return chosenItemIndex; }
  bool TutorialShown() const { return tutorialShown; }
  bool TutorialHidden() const { return tutorialHidden; }
  TutorialSystem::EightSlideHandTutorial* Tutorial() const { return tutorial.Get(); }

  void ShowItemPanel();
  void HideItemPanel();
  /// Chooses tool `index`, unless it is the one chosen already.
  void SelectItem(int index);
  void ChooseItem();
  void ShowSlider();
  void HideSlider();
  /// Resizes the fill to `percentage` (clamped to 0..1) of its full width over kFillSeconds.
  void UpdateSlider(float percentage);
  /// The hint goes when it is up; before it came, once the panel is gone, it never comes.
  void HideTutorial();

 protected:
  void Start() override;

 private:
  void SetButtons(bool interactable);

  int chosenItemIndex = -1;
  engine::Ref<TutorialSystem::EightSlideHandTutorial> tutorial;
  bool canDisableTutorial = false;
  bool tutorialShown = false;
  bool tutorialHidden = false;
  glm::vec2 fillTarget_{-1.0f};
};

}  // namespace Corvane::MiniGames::CorpseMakeup
