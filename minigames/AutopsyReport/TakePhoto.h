#pragma once
// The photo camera: disabled, it draws once when the photo button is pressed, into a render
// target made for that one picture; the picture goes onto the polaroid and the report screen
// moves on (the polaroid comes up, the report file slides in).
#include "engine/camera/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "minigames/AutopsyReport/AutopsyReportMiniGame.h"

namespace Corvane::MiniGames::AutopsyReport {

class AutopsyReportUIHandler;

class TakePhoto : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(TakePhoto, uiHandler, width, height)

  /// Seconds from the polaroid's coming up to the report file's slide.
  static constexpr float kMoveFileDelay = 1.0f;

  engine::Ref<AutopsyReportUIHandler> uiHandler;
  /// Pixels of the photo.
  int width = 512;
  int height = 512;

  /// The camera on this object, looked up once.
  engine::Camera* PhotoCamera();
  bool IsPhotoButtonClicked() const { return isPhotoButtonClicked; }

  /// Placed as the settings say, and disabled.
  void Init(const AutopsyReportMiniGame::MiniGameSettings& settings);
  /// Takes the photo; only the first call acts.
  void SetPhoto();
  void EnableRenderCamera(bool on);

 private:
  engine::Routine PhotoSequence();
  engine::Texture2D CorpseImage();

  engine::Ref<engine::Camera> camera_;
  bool isPhotoButtonClicked = false;
  // Set by the first call: the sequence takes two frames before it marks the click.
  bool photoStarted_ = false;
};

}  // namespace Corvane::MiniGames::AutopsyReport
