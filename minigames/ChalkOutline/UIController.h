#pragma once
// The level's screen: the progress bar (shown by scaling in, its fill following the chalk), the
// tap-and-hold hint that comes once the bar has grown, the photo card of the finished outline
// and the win button bound to WinGame. Photo renders the photo camera into a texture for the card.
#include "engine/camera/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::ChalkOutline {

class UIController;

class Photo : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Photo, uIController, photoCamera, width, height)

  engine::Ref<UIController> uIController;
  /// Frames the outline; drawn only when the photo is taken.
  engine::Ref<engine::Camera> photoCamera;
  int width = 512;
  int height = 512;
  /// Bits of the photo's depth buffer.
  static constexpr int kPhotoDepth = 24;

  /// Puts a new photo on the card.
  void SetPhoto();
  /// The photo camera rendered now, read back into a texture (none without a camera).
  engine::Texture2D RTImage();
};

class UIController : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(UIController, slider, sliderFill, sliderFillMaxWidth, photoController, photo, photoImage, handler,
                  handTutorialPosition, showTutorial)

  /// Seconds of the bar's and the card's scaling, of a step of the fill.
  static constexpr float kSliderScaleSeconds = 0.5f;
  static constexpr float kPhotoScaleSeconds = 0.5f;
  static constexpr float kFillSeconds = 0.08f;
  /// The fill's height, canvas units.
  static constexpr float kFillHeight = 68.0f;
  /// The hint's turn, degrees.
  static constexpr float kTutorialRotation = 40.0f;

  engine::Ref<engine::RectTransform> slider;
  engine::Ref<engine::RectTransform> sliderFill;
  /// The fill's width when full, canvas units.
  float sliderFillMaxWidth = 600.0f;
  engine::Ref<Photo> photoController;
  engine::Ref<engine::RectTransform> photo;
  engine::Ref<engine::RawImage> photoImage;
  /// The level's handler (a ChalkOutlineMiniGameHandler).
  engine::Ref<LevelSystem::SceneLevelHandlerBase> handler;
  /// Its local x and y place the hint.
  engine::Ref<engine::Transform> handTutorialPosition;
  bool showTutorial = true;

  bool TutorialShown() const { return tutorialShown; }
  bool TutorialHidden() const { return tutorialHidden; }
  TutorialSystem::TapAndHoldHandTutorial* Tutorial() const { return tutorial.Get(); }

  void ShowSlider();
  void HideSlider();
  /// Resizes the fill to `percentage` (clamped to 0..1) of its full width over kFillSeconds.
  void UpdateSlider(float percentage);
  void ShowPhoto();
  void SetPhotoImage(const engine::Texture2D& texture);
  /// The hint will not come when it has not yet; else it goes, once.
  void HideTutorial();
  /// The win button's: wins at once, without the wait of a finished path.
  void WinGame();

 protected:
  void Start() override;

 private:
  void ShowTutorial();

  engine::Ref<TutorialSystem::TapAndHoldHandTutorial> tutorial;
  bool tutorialShown = false;
  bool tutorialHidden = false;
  glm::vec2 fillTarget_{-1.0f};
};

}  // namespace Corvane::MiniGames::ChalkOutline
