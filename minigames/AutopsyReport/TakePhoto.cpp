/*
 * Takes one picture with the camera on this object and passes it to the report screen. Init places
 * the camera and disables it; SetPhoto starts a routine that puts the view finder away, renders
 * the picture, shows it on the polaroid and finally starts the report file's slide. The routine
 * spans several frames, so it looks up the UI handler again after each wait.
 */
#include "minigames/AutopsyReport/TakePhoto.h"

#include <memory>

#include "engine/render/RenderTexture.h"
#include "minigames/AutopsyReport/AutopsyReportUIHandler.h"

namespace Corvane::MiniGames::AutopsyReport {

engine::Camera* TakePhoto::PhotoCamera() {
  if (!camera_) {
    if (auto* camera = gameObject().GetComponent<engine::Camera>()) camera_ = engine::Ref<engine::Camera>(*camera);
  }
  return camera_.Get();
}

void TakePhoto::Init(const AutopsyReportMiniGame::MiniGameSettings& settings) {
  transform().SetPosition(settings.renderCameraScriptable.renderCameraPosition);
  if (engine::Camera* camera = PhotoCamera()) {
    camera->fieldOfView = settings.renderCameraScriptable.fov;
    camera->SetEnabled(false);
  }
}

void TakePhoto::SetPhoto() {
  if (isPhotoButtonClicked || photoStarted_) return;
  photoStarted_ = true;
  StartRoutine(PhotoSequence());
}

engine::Routine TakePhoto::PhotoSequence() {
  if (AutopsyReportUIHandler* ui = uiHandler.Get()) {
    if (ViewFinder* finder = ui->viewFinder.Get()) finder->Disable();
    ui->CloseViewPlane();
  }
  co_await engine::routine::NextFrame();
  const engine::Texture2D photo = CorpseImage();
  if (AutopsyReportUIHandler* ui = uiHandler.Get()) ui->SetCorpseImage(photo);
  co_await engine::routine::NextFrame();
  EnableRenderCamera(false);
  if (AutopsyReportUIHandler* ui = uiHandler.Get()) {
    ui->AppearPolaroid(ui->scriptable.appearPolaroidDelay);
    if (engine::Button* button = ui->enablePhotoButton.Get()) ui->DisappearButton(*button);
  }
  isPhotoButtonClicked = true;
  // With the default tuning the polaroid's scale-in ends after 0.5 seconds (0.1 delay plus 0.4),
  // before MoveFile starts the placing sequence. A scale-in still running during the flight would
  // compete with it for the same scale.
  co_await engine::routine::Seconds(kMoveFileDelay);
  if (AutopsyReportUIHandler* ui = uiHandler.Get()) ui->MoveFile();
}

engine::Texture2D TakePhoto::CorpseImage() {
  engine::Camera* camera = PhotoCamera();
  // Without a camera the sequence still carries on, with an empty texture as the photo.
  if (!camera) return {};
  // A target for this one picture, gone as soon as it is read back.
  auto target = std::make_shared<engine::RenderTexture>("CorpsePhoto", width, height, engine::RenderTexture::kDefaultDepth);
  // The target must be set before Render and read before it is released. Clearing targetTexture
  // afterwards drops the camera's share, so the target is freed when this function returns.
  camera->targetTexture = target;
  camera->Render();
  engine::Texture2D photo = target->ReadPixels("CorpsePhoto");
  camera->targetTexture = nullptr;
  return photo;
}

void TakePhoto::EnableRenderCamera(bool on) {
  if (engine::Camera* camera = PhotoCamera()) camera->SetEnabled(on);
}

}  // namespace Corvane::MiniGames::AutopsyReport
