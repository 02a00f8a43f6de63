/*
 * Brings a photofit character on screen by sliding or by scaling up, and plays its idle, sad and
 * angry animations through triggers. Move and Create both build a delayed tween whose start runs
 * Started, which raises the event and begins the idle wait, and whose end makes the button active
 * or, for a leaving character, destroys the object. Animation requests pass through HasController,
 * so a character without a usable animator ignores them.
 */
#include "minigames/Photofit/PhotoFitCharacterHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"

namespace Corvane::MiniGames::Photofit {

engine::Animator* PhotoFitCharacterHandler::CharacterAnimator() {
  if (!animatorLooked_) {
    // Set before the search, so a failed lookup is remembered too and the children are searched
    // only once.
    animatorLooked_ = true;
    if (engine::Animator* found = GetComponentInChildren<engine::Animator>(true)) {
      animator = engine::Ref<engine::Animator>(*found);
    }
  }
  return animator.Get();
}

bool PhotoFitCharacterHandler::HasController() {
  engine::Animator* a = CharacterAnimator();
  // An animator with no parameters is treated as having no controller, as it has no trigger to
  // set.
  return a && !a->parameters.empty();
}

void PhotoFitCharacterHandler::Init() { engine::Debug::Log("Characters are initialized..."); }

void PhotoFitCharacterHandler::Move(const PhotoFitGameSettingsScriptable& tuning, float amount, bool decided,
                                    bool leaves) {
  if (decided) return;
  engine::Transform& t = transform();
  // The goal is fixed at the time of the call, before the delay: from x = 2 an amount of -3 always
  // ends at x = -1.
  const glm::vec3 to = t.position() + glm::vec3(amount, 0.0f, 0.0f);
  // The tween can outlast the character, so the callbacks hold a checked reference and do nothing
  // once it is gone.
  const engine::Ref<PhotoFitCharacterHandler> self(*this);
  tween_ = engine::Tweens::Move(t, to, tuning.moveDuration)
               .SetDelay(tuning.moveDelay)
               .SetEase(EaseNamed(tuning.moveEase))
               .OnStart([self] {
                 if (PhotoFitCharacterHandler* s = self.Get()) s->Started();
               })
               .OnComplete([self, leaves] {
                 PhotoFitCharacterHandler* s = self.Get();
                 if (!s) return;
                 if (leaves) {
                   engine::Object::Destroy(s->gameObject());
                 } else {
                   s->isButtonActive = true;
                 }
               });
}

void PhotoFitCharacterHandler::Create(const PhotoFitGameSettingsScriptable& tuning, bool decided) {
  if (decided) return;
  // Zeroed right away, so the character is also hidden during the scale delay.
  transform().SetLocalScale(glm::vec3(0.0f));
  const engine::Ref<PhotoFitCharacterHandler> self(*this);
  tween_ = engine::Tweens::Scale(transform(), tuning.scaleAmount, tuning.scaleDuration)
               .SetDelay(tuning.scaleDelay)
               .SetEase(EaseNamed(tuning.scaleEase))
               .OnStart([self] {
                 if (PhotoFitCharacterHandler* s = self.Get()) s->Started();
               })
               .OnComplete([self] {
                 PhotoFitCharacterHandler* s = self.Get();
                 if (!s) return;
                 s->isButtonActive = true;
                 if (engine::ParticleSystem* particle = s->createParticle.Get()) particle->Play();
               });
}

void PhotoFitCharacterHandler::Started() {
  OnMoveStarted.Invoke();
  // The idle delay counts from the start of the tween, not from the call to Move or Create.
  StartRoutine(Idle(characterScriptable ? characterScriptable->idleAnimationStartDelay : 0.0f));
}

// Hides by scale alone; the object is not destroyed or switched off.
void PhotoFitCharacterHandler::Inactivate() { transform().SetLocalScale(glm::vec3(0.0f)); }

void PhotoFitCharacterHandler::Sad() { Trigger(kSadTrigger); }

void PhotoFitCharacterHandler::Angry() { Trigger(kAngryTrigger); }

void PhotoFitCharacterHandler::Trigger(const char* name) {
  // HasController has just found the animator, so the second lookup returns the same cached one
  // and needs no null check.
  if (HasController()) CharacterAnimator()->SetTrigger(name);
}

engine::Routine PhotoFitCharacterHandler::Idle(float delay) {
  // Ends before waiting when there is nothing to play.
  if (!HasController() || !characterScriptable || characterScriptable->idleAnimationName.empty()) co_return;
  co_await engine::routine::Seconds(delay);
  // Fetched again after the wait, since the animator may have gone in the meantime.
  if (engine::Animator* a = CharacterAnimator()) a->SetTrigger(characterScriptable->idleAnimationName);
}

}  // namespace Corvane::MiniGames::Photofit
