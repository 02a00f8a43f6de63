/*
 * Turns the suspect's moods into animator triggers, a stress state, a tweened layer weight and a
 * glowing head material. Angry and PanicShort set the stress to panic, Relax and Smile clear it,
 * and Idle and Talk read it to choose their triggers. The waits run in routines, so the calls that
 * start them do not block.
 */
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"

#include <functional>

#include "engine/render/RenderTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Corvane::MiniGames::LieDetector {
namespace {

// The head's glowing slot.
constexpr int kGlowSlot = 1;

}  // namespace

engine::Animator* LieDetectorCharacterHandler::CharacterAnimator() {
  // The flag records that the search was made, so a missing animator is not searched for again;
  // one added after the first call is not found.
  if (!animatorLooked_) {
    animatorLooked_ = true;
    animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>(true));
  }
  return animator.Get();
}

void LieDetectorCharacterHandler::Trigger(const std::string& name) {
  if (engine::Animator* a = CharacterAnimator()) a->SetTrigger(name);
}

void LieDetectorCharacterHandler::Init() {
  if (scriptable) Trigger(scriptable->idleAnimation);
  characterStress = CharacterStress::Relax;
  engine::MeshRenderer* head = headMeshRenderer.Get();
  if (engine::Material* glow = head ? head->material(kGlowSlot) : nullptr) {
    glow->EnableKeyword(engine::Material::kEmissionKeyword);
  }
  ResetEmission(0.0f);
}

void LieDetectorCharacterHandler::Talk() { StartRoutine(TalkRoutine()); }

// The stress is read on both sides of the wait. If Angry comes 0.2 seconds into a calm Talk, the
// relaxed face has been triggered already, but the second trigger is the panicked one.
engine::Routine LieDetectorCharacterHandler::TalkRoutine() {
  if (scriptable) Trigger(Panicked() ? scriptable->panicFaceAnimation : scriptable->relaxFaceAnimation);
  co_await engine::routine::Seconds(kTalkFaceSeconds);
  if (scriptable) Trigger(Panicked() ? scriptable->panicAnimation : scriptable->idleFaceAnimation);
}

void LieDetectorCharacterHandler::Idle() {
  if (scriptable) Trigger(Panicked() ? scriptable->panicAnimation : scriptable->idleAnimation);
  ChangeTopMaskLayerWeight(0.0f, kIdleLayerDelay);
}

void LieDetectorCharacterHandler::Angry() {
  // Without an asset the stress stays as it was, unlike in Relax, which changes it in either case.
  if (!scriptable) return;
  Trigger(scriptable->angryAnimation);
  ChangeTopMaskLayerWeight(scriptable->angryLayerWeight, 0.0f);
  characterStress = CharacterStress::Panic;
}

void LieDetectorCharacterHandler::PanicShort() {
  if (!scriptable) return;
  Trigger(scriptable->panicShortAnimation);
  ChangeTopMaskLayerWeight(scriptable->angryLayerWeight, 0.0f);
  characterStress = CharacterStress::Panic;
}

void LieDetectorCharacterHandler::Relax() {
  if (scriptable) Trigger(scriptable->relaxAnimation);
  characterStress = CharacterStress::Relax;
}

void LieDetectorCharacterHandler::Smile() {
  if (scriptable) {
    Trigger(scriptable->relaxAnimation);
    Trigger(scriptable->relaxShortAnimation);
  }
  characterStress = CharacterStress::Relax;
}

void LieDetectorCharacterHandler::Cry() {
  if (scriptable) Trigger(scriptable->cryAnimation);
}

void LieDetectorCharacterHandler::ChangEmission(bool isLie) {
  if (isLie) {
    SetMaterial(lieMat, {255.0f, 0.0f, 0.0f, 1.0f});
  } else {
    SetMaterial(truthMat, {0.0f, 0.0f, 0.0f, 1.0f});
  }
}

void LieDetectorCharacterHandler::SetMaterial(const std::shared_ptr<engine::Material>& material, engine::Color color) {
  engine::MeshRenderer* head = headMeshRenderer.Get();
  if (!head || !material) return;
  // The list is rebuilt with two entries, a null first one if the head had none, so the new
  // material lands in slot 1, where ResetEmission looks for it.
  head->SetMaterials({head->materialCount() > 0 ? head->GetSharedMaterial(0) : nullptr, material});
  engine::Tweens::Color(*material, color, engine::Material::kEmissionColor, kGlowDuration);
}

void LieDetectorCharacterHandler::ResetEmission(float duration) {
  engine::MeshRenderer* head = headMeshRenderer.Get();
  if (!head || head->materialCount() <= kGlowSlot) return;
  if (engine::Material* glow = head->GetSharedMaterial(kGlowSlot).get()) {
    engine::Tweens::Color(*glow, kRestEmission, engine::Material::kEmissionColor, duration);
  }
}

void LieDetectorCharacterHandler::ChangeTopMaskLayerWeight(float weight, float delay) {
  StartRoutine(LayerWeightRoutine(weight, delay));
}

engine::Routine LieDetectorCharacterHandler::LayerWeightRoutine(float weight, float delay) {
  engine::Animator* a = CharacterAnimator();
  // Refreshed before the wait. A tween already running goes on writing this field meanwhile, and
  // the new one reads it through `get`.
  layerWeight = a ? a->GetLayerWeight(topMaskLayerIndex) : 0.0f;
  if (delay > 0.0f) co_await engine::routine::Seconds(delay);
  const float duration = scriptable ? scriptable->layerWeightDuration : 0.0f;
  // The callbacks hold a Ref and test it, since the tween runs on after this routine has ended.
  engine::Ref<LieDetectorCharacterHandler> self(*this);
  std::function<float()> get = [self] {
    const LieDetectorCharacterHandler* s = self.Get();
    return s ? s->layerWeight : 0.0f;
  };
  std::function<void(float)> set = [self](float value) {
    LieDetectorCharacterHandler* s = self.Get();
    if (!s) return;
    s->layerWeight = value;
    if (engine::Animator* animator = s->CharacterAnimator()) animator->SetLayerWeight(s->topMaskLayerIndex, value);
  };
  engine::Tweens::To(std::move(get), std::move(set), weight, duration).SetEase(engine::Ease::Linear).SetLink(self);
}

}  // namespace Corvane::MiniGames::LieDetector
