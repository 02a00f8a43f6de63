#pragma once
// The template's camera rig: four authored virtual cameras, one per visible game state (ready,
// playing, won, failed), switched as the game state changes; the scene's main camera, its brain
// and the UI camera (stacked as an overlay over the main camera), found lazily and cached; and
// a small noise facility for a fading punch or an endless shake of a virtual camera.
#include <memory>
#include <optional>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "template/core/game/GameState.h"
#include "template/core/locator/BaseService.h"

namespace Corvane {

class CameraService : public BaseService<CameraService> {
 public:
  ENGINE_AUTHORED(CameraService, gameReadyVirtualCamera, gamePlayingVirtualCamera, gameWonVirtualCamera,
                  gameFailedVirtualCamera, noiseSettings, setUICameraAsOverlay, listenForGameStates,
                  setGameReadyCamAtStart)

  engine::Ref<engine::VirtualCamera> gameReadyVirtualCamera;
  /// Also the camera of steps without one of their own.
  engine::Ref<engine::VirtualCamera> gamePlayingVirtualCamera;
  engine::Ref<engine::VirtualCamera> gameWonVirtualCamera;
  engine::Ref<engine::VirtualCamera> gameFailedVirtualCamera;
  /// The default noise of Punch and StartShake.
  std::shared_ptr<const engine::NoiseProfile> noiseSettings;
  bool setUICameraAsOverlay = true;
  bool listenForGameStates = true;
  bool setGameReadyCamAtStart = true;

  std::string SaveKeyPrefix() const override { return "Tesk.CameraService"; }

  /// Base, the ready camera, the overlay, then the game state's camera.
  void Initialize() override;

  /// Cached while alive; else the camera of the object tagged "UICamera" (none without one).
  engine::Camera* UICamera();
  void SetUICamera(engine::Camera* camera) { uiCamera = camera; }
  /// The same with the tag "MainCamera".
  engine::Camera* MainCamera();
  void SetMainCamera(engine::Camera* camera) { mainCamera = camera; }
  /// Cached while alive; else the brain on MainCamera (none without a main camera).
  engine::CameraBrain* MainCameraBrain();
  void SetMainCameraBrain(engine::CameraBrain* brain) { mainCameraBrain = brain; }

  engine::VirtualCamera* GameReadyVirtualCamera() const { return gameReadyVirtualCamera.Get(); }
  engine::VirtualCamera* GamePlayingVirtualCamera() const { return gamePlayingVirtualCamera.Get(); }
  engine::VirtualCamera* GameWonVirtualCamera() const { return gameWonVirtualCamera.Get(); }
  engine::VirtualCamera* GameFailedVirtualCamera() const { return gameFailedVirtualCamera.Get(); }
  /// The last camera set through SetVirtualCamera.
  engine::VirtualCamera* ActiveVirtualCamera() const { return activeVirtualCamera.Get(); }
  engine::VirtualCamera* CurrentlyShakingCam() const { return currentlyShakingCam.Get(); }

  /// Nothing for none; else disables the four state cameras, enables the target and keeps it
  /// as the active camera. Other virtual cameras keep their enabled state.
  void SetVirtualCamera(engine::VirtualCamera* targetVirtualCamera);
  /// Stacks `camera` (UICamera when null) over the main camera's render data, once; with
  /// `clearOverlayCameras` the stack is emptied first. Nothing without a main camera or a
  /// camera to stack (logged).
  void SetOverlayCamera(engine::Camera* camera = nullptr, bool clearOverlayCameras = false);

  /// Level hooks of the multi-mini-game level handler.
  void LevelLoaded();
  /// The given camera, or the playing camera when none; nothing when both are none.
  void StepStarted(engine::VirtualCamera* virtualCamera = nullptr);
  void LevelWon();
  void LevelFailed();

  /// Ready, Playing, Won and Failed show their camera; Paused and Skipped change nothing.
  void OnGameStateChanged(GameSystem::GameState state);

  /// A noise fading out over `duration` seconds of scaled time. `cam` defaults to the brain's
  /// live camera, `noise` to noiseSettings. Without a camera: a warning, nothing else.
  void Punch(float duration, engine::VirtualCamera* cam = nullptr,
             std::shared_ptr<const engine::NoiseProfile> noise = nullptr);
  /// Stops a running shake, then shakes `cam` (default as for Punch) with `noise` (default
  /// noiseSettings) at gains 1 until StopShake.
  void StartShake(engine::VirtualCamera* cam = nullptr, std::shared_ptr<const engine::NoiseProfile> noise = nullptr);
  /// Removes the shaking camera's profile (gains stay); "There is no active shaking cam" when
  /// nothing shakes.
  void StopShake();
  /// Sets each gain given on the shaking camera. InvalidOperationException "There is no active
  /// shaking cam" when nothing shakes.
  void SetShakeSettings(std::optional<float> amplitudeGain = std::nullopt,
                        std::optional<float> frequencyGain = std::nullopt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// `cam`, or the brain's live camera.
  engine::VirtualCamera* ShakeTarget(engine::VirtualCamera* cam);
  engine::Routine PunchRoutine(float duration, engine::Ref<engine::CameraNoise> channel,
                               std::shared_ptr<const engine::NoiseProfile> noise);

  engine::Ref<engine::Camera> uiCamera;
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::CameraBrain> mainCameraBrain;
  engine::Ref<engine::VirtualCamera> activeVirtualCamera;
  engine::Ref<engine::VirtualCamera> currentlyShakingCam;
  engine::Ref<engine::CameraNoise> currentShakeChannel;
  engine::ScopedConnection gameStateChanged_;
};

}  // namespace Corvane
