/*
 * Grows the interface from zero scale, shrinks it back, and shows a wrong verdict as a fade
 * followed by a mark. Init hides the pieces, so it has to run before the routine that waits for
 * the camera blend, calls Appear and then raises the event. Sizes, times and eases of the buttons
 * and clipboard come through Tuning, while the fade and the mark use the class's constants. Scene
 * references are resolved on use and skipped when empty.
 */
#include "minigames/Photofit/PhotofitUIHandler.h"

#include <functional>

#include "engine/camera/CameraBrain.h"
#include "engine/render/Texture2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "template/core/camera/CameraService.h"

namespace Corvane::MiniGames::Photofit {

// Falls back to the struct's defaults when no asset is set, so callers need no null test; the
// static keeps the returned reference valid after the call.
const PhotofitUIScriptable& PhotofitUIHandler::Tuning() const {
  static const PhotofitUIScriptable kDefaults{};
  return uIScriptable ? *uIScriptable : kDefaults;
}

void PhotofitUIHandler::Init(const PhotofitMiniGame::MiniGameSettings& settings) {
  for (const auto& button : buttons) {
    if (engine::Button* b = button.Get()) b->transform().SetLocalScale(glm::vec3(0.0f));
  }
  if (engine::GameObject* board = clippad.Get()) board->transform().SetLocalScale(glm::vec3(0.0f));
  if (engine::Image* mark = wrongPerson.Get()) mark->transform().SetLocalScale(glm::vec3(0.0f));
  SetGuiltyPortraitTexture(settings);
}

void PhotofitUIHandler::SetGuiltyPortraitTexture(const PhotofitMiniGame::MiniGameSettings& settings) {
  engine::MeshRenderer* portrait = portraitMeshRenderer.Get();
  if (!portrait) return;
  if (engine::Material* material = portrait->material(1)) {
    material->SetTexture(kPortraitProperty, engine::Texture2D{settings.guiltyCharacterTexture});
  }
}

engine::Routine PhotofitUIHandler::CameraBlendingCompleted(CameraService* cameras) {
  // A blend may not have begun in the frame of the call. Without this wait IsBlending could still
  // be false and the interface would appear too soon.
  co_await engine::routine::NextFrame();
  std::function<bool()> blending = [cameras] {
    // No service or no brain counts as not blending, so the wait ends instead of holding the
    // interface back.
    engine::CameraBrain* brain = cameras ? cameras->MainCameraBrain() : nullptr;
    return brain && brain->IsBlending();
  };
  co_await engine::routine::While(std::move(blending));
  Appear();
  // Counted from the start of the growth: with the defaults of 1.0 and 0.3 seconds, the event
  // comes about 0.7 seconds after the buttons reach full size.
  const float delay = Tuning().showTutorialAppearDelay;
  co_await engine::routine::Seconds(delay);
  OnUIAppeared.Invoke();
}

void PhotofitUIHandler::Appear() {
  const PhotofitUIScriptable& tuning = Tuning();
  for (const auto& button : buttons) {
    if (engine::Button* b = button.Get()) ScaleUp(b->transform(), tuning.scaleAmount);
  }
  if (engine::GameObject* board = clippad.Get()) ScaleUp(board->transform(), tuning.clippadScaleAmount);
}

// Leaves the darkened background and the wrong-person mark as they are.
void PhotofitUIHandler::Disappear() {
  for (const auto& button : buttons) {
    if (engine::Button* b = button.Get()) ScaleDown(b->transform());
  }
  if (engine::GameObject* board = clippad.Get()) ScaleDown(board->transform());
}

void PhotofitUIHandler::EnableButton(bool enabled) {
  for (const auto& button : buttons) {
    if (engine::Button* b = button.Get()) b->SetEnabled(enabled);
  }
}

void PhotofitUIHandler::ScaleUp(engine::Transform& target, float scale) {
  const PhotofitUIScriptable& tuning = Tuning();
  engine::Tweens::Scale(target, scale, tuning.scaleDuration).SetEase(EaseNamed(tuning.scaleUpEase));
}

void PhotofitUIHandler::ScaleDown(engine::Transform& target) {
  const PhotofitUIScriptable& tuning = Tuning();
  engine::Tweens::Scale(target, 0.0f, tuning.scaleDuration).SetEase(EaseNamed(tuning.scaleDownEase));
}

void PhotofitUIHandler::IncreaseFade() {
  // Without a background there is no fade to wait for, so the mark grows in at once.
  engine::Image* background = fadeBackground.Get();
  if (!background) {
    AppearWrongPerson();
    return;
  }
  // The callback holds a Ref instead of this, because the handler may be gone by the time the fade
  // ends.
  const engine::Ref<PhotofitUIHandler> self(*this);
  engine::Tweens::Fade(*background, kFadeAlpha, kFadeDuration).SetEase(engine::Ease::Linear).OnComplete([self] {
    if (PhotofitUIHandler* ui = self.Get()) ui->AppearWrongPerson();
  });
}

void PhotofitUIHandler::AppearWrongPerson() {
  if (engine::Image* mark = wrongPerson.Get()) {
    engine::Tweens::Scale(mark->transform(), 1.0f, kWrongPersonDuration).SetEase(engine::Ease::OutBack);
  }
}

}  // namespace Corvane::MiniGames::Photofit
