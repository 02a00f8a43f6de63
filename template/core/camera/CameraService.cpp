/*
 * Turns game-state changes and level hooks into calls of SetVirtualCamera, and drives shaking by
 * writing to the noise component of a virtual camera. Camera lookups fill their cached references
 * on first use, so whatever a setter has put there wins while it lives. Punch hands its work to a
 * routine that runs over several frames and cleans up by itself. StartShake leaves its state in
 * currentlyShakingCam and currentShakeChannel, which StopShake and SetShakeSettings need
 * afterwards.
 */
#include "template/core/camera/CameraService.h"

#include <algorithm>

#include "engine/camera/CameraRenderData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/scene/GameObject.h"
#include "template/core/game/GameService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane {

using GameSystem::GameService;
using GameSystem::GameState;

namespace {

// Shared by StopShake, which only logs it, and SetShakeSettings, which throws it.
constexpr const char* kNoShakingCam = "There is no active shaking cam";

}  // namespace

// The game's current state is applied last, so it overrides the ready camera set first. When that
// state is Paused or Skipped, or there is no game service, the ready camera stays.
void CameraService::Initialize() {
  BaseService::Initialize();
  if (setGameReadyCamAtStart) SetVirtualCamera(gameReadyVirtualCamera.Get());
  if (setUICameraAsOverlay) SetOverlayCamera(UICamera(), false);
  if (auto* game = Tesk::GetService<GameService>()) OnGameStateChanged(game->CurrentGameState());
}

void CameraService::OnEnable() {
  BaseService::OnEnable();
  if (!listenForGameStates) return;
  if (auto* game = Tesk::GetService<GameService>()) {
    // The subscription hears later changes only; the state in force at start-up is picked up by
    // Initialize.
    gameStateChanged_ = engine::Connect(game->OnGameStateChanged, [this](GameState state) { OnGameStateChanged(state); });
  }
}

void CameraService::OnDisable() {
  BaseService::OnDisable();
  // On the way out the scene is not searched for a game service.
  if (listenForGameStates && Tesk::HasService<GameService>()) gameStateChanged_.Reset();
}

engine::Camera* CameraService::UICamera() {
  if (!uiCamera) uiCamera = engine::Camera::FindWithTag(engine::Camera::kUiCameraTag);
  return uiCamera.Get();
}

engine::Camera* CameraService::MainCamera() {
  if (!mainCamera) mainCamera = engine::Camera::FindWithTag(engine::Camera::kMainCameraTag);
  return mainCamera.Get();
}

engine::CameraBrain* CameraService::MainCameraBrain() {
  if (!mainCameraBrain) {
    engine::Camera* camera = MainCamera();
    mainCameraBrain = camera ? camera->gameObject().GetComponent<engine::CameraBrain>() : nullptr;
  }
  return mainCameraBrain.Get();
}

void CameraService::SetVirtualCamera(engine::VirtualCamera* targetVirtualCamera) {
  // A state camera that was not authored arrives here as null and leaves the present camera
  // running.
  if (!targetVirtualCamera) return;
  // Disabling comes before enabling because the target is usually one of these four; in the other
  // order it would be switched off again.
  for (const auto* state : {&gameReadyVirtualCamera, &gamePlayingVirtualCamera, &gameWonVirtualCamera, &gameFailedVirtualCamera}) {
    if (engine::VirtualCamera* camera = state->Get()) camera->SetEnabled(false);
  }
  targetVirtualCamera->SetEnabled(true);
  activeVirtualCamera = targetVirtualCamera;
}

void CameraService::SetOverlayCamera(engine::Camera* camera, bool clearOverlayCameras) {
  if (!camera) camera = UICamera();
  engine::Camera* main = MainCamera();
  if (!main || !camera) {
    // A main camera that exists here means the camera to stack is the missing one.
    engine::Debug::LogWarning(main ? "CameraService: there is no UI camera to stack over the main camera."
                                   : "CameraService: there is no main camera to stack an overlay camera on.");
    return;
  }
  auto& data = engine::CameraRenderData::Of(*main);
  if (clearOverlayCameras) data.cameraStack.clear();
  // Repeated calls, such as a second Initialize, must not stack the same camera twice.
  if (!data.StackHolds(*camera)) data.cameraStack.emplace_back(camera);
}

void CameraService::LevelLoaded() { SetVirtualCamera(gameReadyVirtualCamera.Get()); }

void CameraService::StepStarted(engine::VirtualCamera* virtualCamera) {
  engine::VirtualCamera* camera = virtualCamera ? virtualCamera : gamePlayingVirtualCamera.Get();
  if (!camera) return;
  SetVirtualCamera(camera);
}

void CameraService::LevelWon() { SetVirtualCamera(gameWonVirtualCamera.Get()); }
void CameraService::LevelFailed() { SetVirtualCamera(gameFailedVirtualCamera.Get()); }

void CameraService::OnGameStateChanged(GameState state) {
  switch (state) {
    case GameState::Ready: SetVirtualCamera(gameReadyVirtualCamera.Get()); break;
    case GameState::Playing: SetVirtualCamera(gamePlayingVirtualCamera.Get()); break;
    case GameState::Won: SetVirtualCamera(gameWonVirtualCamera.Get()); break;
    case GameState::Failed: SetVirtualCamera(gameFailedVirtualCamera.Get()); break;
    // A pause during Playing keeps the playing camera on screen.
    case GameState::Paused:
    case GameState::Skipped: break;
  }
}

engine::VirtualCamera* CameraService::ShakeTarget(engine::VirtualCamera* cam) {
  if (cam) return cam;
  engine::CameraBrain* brain = MainCameraBrain();
  return brain ? brain->ActiveVirtualCamera() : nullptr;
}

void CameraService::Punch(float duration, engine::VirtualCamera* cam, std::shared_ptr<const engine::NoiseProfile> noise) {
  engine::VirtualCamera* target = ShakeTarget(cam);
  if (!target) {
    engine::Debug::LogWarning("CameraService: no virtual camera to punch.");
    return;
  }
  if (!noise) noise = noiseSettings;
  // Held as a Ref because the routine outlives this call and the noise component may be destroyed
  // in the meantime.
  engine::Ref<engine::CameraNoise> channel = &target->GetOrAddNoise();
  StartRoutine(PunchRoutine(duration, std::move(channel), std::move(noise)));
}

engine::Routine CameraService::PunchRoutine(float duration, engine::Ref<engine::CameraNoise> channel,
                                            std::shared_ptr<const engine::NoiseProfile> noise) {
  if (engine::CameraNoise* stage = channel.Get()) stage->profile = noise;
  float timer = 0.0f;
  // A duration of zero or less skips the loop, so the division below never sees zero, and goes
  // straight to the clean-up.
  while (timer < duration) {
    timer += engine::Time::deltaTime();
    // Time is added before the gain is computed, so the first gain is already below 1: with a
    // duration of 0.5 and frames of 0.1 it runs 0.8, 0.6, 0.4 and so on. The clamp keeps a last
    // frame that overshoots, say at 0.55, at 0 instead of a negative gain.
    const float gain = 1.0f - std::clamp(timer / duration, 0.0f, 1.0f);
    // Fetched anew after each wait; a pointer kept across frames could dangle.
    engine::CameraNoise* stage = channel.Get();
    if (!stage) co_return;
    stage->amplitudeGain = gain;
    stage->frequencyGain = gain;
    co_await engine::routine::NextFrame();
  }
  // Without a profile the gains have no noise to scale, so they go back to 1 for the next user of
  // the channel.
  if (engine::CameraNoise* stage = channel.Get()) {
    stage->profile = nullptr;
    stage->amplitudeGain = 1.0f;
    stage->frequencyGain = 1.0f;
  }
}

void CameraService::StartShake(engine::VirtualCamera* cam, std::shared_ptr<const engine::NoiseProfile> noise) {
  // Must run before the two references are overwritten, since they are the only way back to the
  // earlier camera's profile.
  if (currentlyShakingCam) StopShake();
  engine::VirtualCamera* target = ShakeTarget(cam);
  if (!target) {
    engine::Debug::LogWarning("CameraService: no virtual camera to shake.");
    return;
  }
  if (!noise) noise = noiseSettings;
  currentlyShakingCam = target;
  engine::CameraNoise& channel = target->GetOrAddNoise();
  currentShakeChannel = &channel;
  channel.profile = std::move(noise);
  // StopShake leaves the gains alone, so values from an earlier SetShakeSettings are cleared here.
  channel.amplitudeGain = 1.0f;
  channel.frequencyGain = 1.0f;
}

void CameraService::StopShake() {
  if (!currentlyShakingCam) {
    engine::Debug::Log(kNoShakingCam);
    return;
  }
  currentlyShakingCam = nullptr;
  // The noise component can be gone although a shake was recorded; then there is no profile to
  // remove.
  if (engine::CameraNoise* channel = currentShakeChannel.Get()) channel->profile = nullptr;
}

void CameraService::SetShakeSettings(std::optional<float> amplitudeGain, std::optional<float> frequencyGain) {
  if (!currentlyShakingCam) throw engine::InvalidOperationException(kNoShakingCam);
  engine::CameraNoise* channel = currentShakeChannel.Get();
  if (!channel) return;
  if (amplitudeGain) channel->amplitudeGain = *amplitudeGain;
  if (frequencyGain) channel->frequencyGain = *frequencyGain;
}

}  // namespace Corvane
