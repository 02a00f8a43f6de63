/*
 * Runs the photo card's life from pop-up to shrinking away. Appear starts the Appearance routine
 * and a timed Hide; once the pop has finished, a tap can hide the card sooner. Each way out goes
 * through Hide, which undoes whatever the appearance left running.
 */
#include "minigames/CrimeScenePhotography/Polaroid.h"

#include <utility>

#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Corvane::MiniGames::CrimeScenePhotography {

void Polaroid::Awake() { transform().SetLocalScale(glm::vec3(0.0f)); }

void Polaroid::Appear(std::shared_ptr<engine::RenderTexture> photo) {
  active = true;
  engine::Haptics::PlayPreset(engine::HapticPreset::HeavyImpact);
  StopRoutine(appearance_);
  appearance_ = StartRoutine(Appearance(std::move(photo)));
  // A hide still pending from an earlier photo would cut this card short.
  CancelInvoke(kHide);
  Invoke(kHide, [this] { Hide(); }, autoHideTime);
}

engine::Routine Polaroid::Appearance(std::shared_ptr<engine::RenderTexture> photo) {
  // Waits for the frame to finish before the pixels are read; a null photo gives the image an
  // empty texture.
  co_await engine::routine::EndOfFrame();
  if (engine::RawImage* image = renderContainer.Get()) {
    image->texture = photo ? photo->ReadPixels() : engine::Texture2D{};
  }
  // The tween may outlast the card, so its callback looks the card up again and binds the tap only
  // if it is still showing.
  const engine::Ref<Polaroid> self(*this);
  engine::Tweens::Scale(transform(), glm::vec3(1.0f), kAppearSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self] {
        Polaroid* card = self.Get();
        if (card && card->active) card->hideOnTap_.Bind([card](engine::Finger& f) { card->HideOnTap(f); }, {}, {});
      });
}

void Polaroid::HideOnTap(engine::Finger& finger) {
  (void)finger;
  CancelInvoke(kHide);
  Hide();
}

void Polaroid::Hide() {
  active = false;
  hideOnTap_.Unbind();
  StopRoutine(appearance_);
  // The card's own pop must not bring it back up after the hide.
  engine::Tweens::Kill(engine::TweenId(transform()));
  engine::Tweens::Scale(transform(), glm::vec3(0.0f), kHideSeconds);
}

void Polaroid::OnDestroy() {
  // The bound callback holds a plain pointer to this card, so it must be released before the card
  // goes.
  hideOnTap_.Unbind();
  CancelInvoke();
  StopAllRoutines();
}

}  // namespace Corvane::MiniGames::CrimeScenePhotography
