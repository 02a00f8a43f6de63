/*
 * Zooms the view onto a suspect by enabling one of two virtual cameras and waiting for the main
 * camera's blend to end. DecideZoomCamera has to come before ZoomIn, since the later steps look up
 * the camera by the stored choice. The flag zoomDone is set once the zoom-in blend is over and
 * cleared as soon as a zoom-out begins; dragging and the end camera work only between those two
 * moments. Both zoom routines call their action after the blend, even when the chosen camera is
 * missing.
 */
#include "minigames/PoliceLineup/PoliceLineupCameraHandler.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/input/Screen.h"
#include "engine/physics/Layers.h"
#include "engine/scene/GameObject.h"
#include "minigames/PoliceLineup/PoliceLineupCharacterHandler.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::PoliceLineup {
namespace {

// Polled by both zoom routines. A missing service or brain reads as not blending, so neither
// routine can wait forever for a camera that is not there.
bool MainBrainBlending() {
  auto* cameras = Tesk::GetService<CameraService>();
  engine::CameraBrain* brain = cameras ? cameras->MainCameraBrain() : nullptr;
  return brain && brain->IsBlending();
}

engine::Camera* MainCamera() {
  auto* cameras = Tesk::GetService<CameraService>();
  return cameras ? cameras->MainCamera() : nullptr;
}

}  // namespace

// Gives null for an index outside the list as well as for an empty reference, so one null test at
// the caller covers both.
engine::VirtualCamera* PoliceLineupCameraHandler::ZoomCamera(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= characterZoomCameras.size()) return nullptr;
  return characterZoomCameras[static_cast<std::size_t>(index)].Get();
}

// Records the resting places before any drag can move the cameras; zoom-outs return to these
// values.
void PoliceLineupCameraHandler::Start() {
  if (engine::VirtualCamera* up = ZoomCamera(kUpperCamera)) cameraUpOriginalPosition = up->transform().position();
  if (engine::VirtualCamera* down = ZoomCamera(kLowerCamera)) cameraDownOriginalPosition = down->transform().position();
}

void PoliceLineupCameraHandler::DecideZoomCamera(float y) {
  const float decider = scriptable ? scriptable->screenPositionCameraDecider : 0.0f;
  // A height equal to the threshold picks the lower camera: with a threshold of 500, 501 gives the
  // upper and 500 the lower. Without tuning the threshold is 0.
  cameraDecider = y > decider ? kUpperCamera : kLowerCamera;
}

void PoliceLineupCameraHandler::ZoomIn(std::function<void()> action) { StartRoutine(OnZoomIn(std::move(action))); }

void PoliceLineupCameraHandler::ZoomOut(std::function<void()> action) { StartRoutine(OnZoomOut(std::move(action))); }

engine::Routine PoliceLineupCameraHandler::OnZoomIn(std::function<void()> action) {
  if (engine::VirtualCamera* camera = ZoomCamera(cameraDecider)) camera->SetEnabled(true);
  HideCursorArrow();
  // Gives the camera rig a frame to notice the newly enabled camera; tested at once, the blend
  // could seem already over.
  co_await engine::routine::NextFrame();
  std::function<bool()> blending = MainBrainBlending;
  co_await engine::routine::While(std::move(blending));
  // Set before the action runs, so the action can already drag or switch to the end camera.
  zoomDone = true;
  if (auto* character = GetComponent<PoliceLineupCharacterHandler>()) {
    for (const auto& clue : character->Clues()) {
      // Holds only until the clue's next Update, which sets the selectable again from the
      // suspect's facing.
      if (Clue* c = clue.Get()) c->EnableFingerSelectable(true);
    }
  }
  if (action) action();
}

void PoliceLineupCameraHandler::CalculateReturnOriginalPosition() {
  // Cleared first so that no drag moves the camera while the view blends away from it.
  zoomDone = false;
  cameraOriginalPositionHolder = cameraDecider == kLowerCamera ? cameraDownOriginalPosition : cameraUpOriginalPosition;
  if (engine::VirtualCamera* camera = ZoomCamera(cameraDecider)) camera->SetEnabled(false);
}

engine::Routine PoliceLineupCameraHandler::OnZoomOut(std::function<void()> action) {
  CalculateReturnOriginalPosition();
  co_await engine::routine::NextFrame();
  std::function<bool()> blending = MainBrainBlending;
  co_await engine::routine::While(std::move(blending));
  if (engine::VirtualCamera* camera = ZoomCamera(cameraDecider)) {
    // Moved only after the blend, so the view leaves from where the player dragged it and does not
    // jump at the start.
    camera->transform().SetPosition(cameraOriginalPositionHolder);
  }
  if (action) action();
  ShowCursorArrow();
}

void PoliceLineupCameraHandler::EnableFingerDragCamera(float y) {
  if (!zoomDone) return;
  engine::VirtualCamera* camera = ZoomCamera(cameraDecider);
  if (!camera || !scriptable) return;
  // Moved at once: a zero-length tween replaced every frame would be killed before it ran, and
  // the drag would keep only the last frame's movement.
  const float height = static_cast<float>(engine::Screen::height());
  // Dividing by the screen height makes a drag count the same at any resolution: with a multiplier
  // of 10, a y of 100 on a 2000 pixel high screen moves the camera 0.5 units. A height of zero
  // gives no movement.
  const float step = height > 0.0f ? scriptable->multiplier * y / height : 0.0f;
  engine::Transform& moved = camera->transform();
  glm::vec3 clampVector = moved.position();
  // The minimum must not exceed the maximum, or std::clamp has undefined behaviour.
  clampVector.y = std::clamp(clampVector.y + step, scriptable->verticalMinClampY, scriptable->verticalMaxClampY);
  moved.SetPosition(clampVector);
}

void PoliceLineupCameraHandler::SetGameEndCamera() {
  // Has to be called before ZoomOut, which clears the flag at its start.
  if (!zoomDone) return;
  auto* cameras = Tesk::GetService<CameraService>();
  engine::VirtualCamera* won = cameras ? cameras->gameWonVirtualCamera.Get() : nullptr;
  if (!won) return;
  endCamera = engine::Ref<engine::VirtualCamera>(*won);
  won->SetEnabled(true);
}

void PoliceLineupCameraHandler::HideCursorArrow() {
  if (engine::Camera* main = MainCamera()) main->cullingMask = ~(1 << engine::LayerMask::NameToLayer(kCursorArrowLayer));
}

void PoliceLineupCameraHandler::ShowCursorArrow() {
  if (engine::Camera* main = MainCamera()) main->cullingMask |= 1 << engine::LayerMask::NameToLayer(kCursorArrowLayer);
}

}  // namespace Corvane::MiniGames::PoliceLineup
