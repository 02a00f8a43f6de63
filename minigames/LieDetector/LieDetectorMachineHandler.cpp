/*
 * Drives the polygraph's graph speed and lamp emission through tweens, with its numbers taken from
 * a tuning asset or from defaults. Init starts a routine that finds the lamps and the animator
 * among the children; until it has first run, speed and emission writes do nothing. Two control
 * values hold the starting points of the speed tweens: Increase and Decrease only read them, while
 * the two return methods move them to the default speed. SetMiniGameHandler has to come before
 * Init if a live reading is to be shown again after a model change.
 */
#include "minigames/LieDetector/LieDetectorMachineHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"

namespace Corvane::MiniGames::LieDetector {
namespace {

// The lamp's glowing slot.
constexpr int kLampSlot = 1;

engine::Material* LampMaterial(const engine::Ref<engine::MeshRenderer>& renderer, const engine::GameObject& lamp) {
  engine::MeshRenderer* r = renderer.Get();
  // Slot 1 needs at least two materials: with a single one the test is 1 <= 1, so the lamp is
  // logged and null is returned.
  if (!r || r->materialCount() <= kLampSlot) {
    engine::Debug::LogError("LieDetector: the lamp '" + lamp.name() + "' has no material " + std::to_string(kLampSlot));
    return nullptr;
  }
  return r->GetSharedMaterial(kLampSlot).get();
}

void EnableEmission(engine::Material* material) {
  if (material) material->EnableKeyword(engine::Material::kEmissionKeyword);
}

// Null is let through because a lamp without the slot, or a machine that holds no lamp yet, has no
// material to give.
void TweenEmission(engine::Material* material, engine::Color to, float duration) {
  if (material) engine::Tweens::Color(*material, to, engine::Material::kEmissionColor, duration);
}

}  // namespace

engine::Material* TruthLamp::truthMaterial() { return LampMaterial(truthMeshRenderer, gameObject()); }
void TruthLamp::Start() { EnableEmission(truthMaterial()); }

engine::Material* LieLamp::lieMaterial() { return LampMaterial(lieMeshRenderer, gameObject()); }
void LieLamp::Start() { EnableEmission(lieMaterial()); }

const Corvane::LieDetectorMachineHandlerScriptable& LieDetectorMachineHandler::Tuning() const {
  // The static lives until the program ends, so the returned reference stays valid when no asset
  // is assigned.
  static const Corvane::LieDetectorMachineHandlerScriptable kDefaults;
  return scriptable ? *scriptable : kDefaults;
}

void LieDetectorMachineHandler::SetMiniGameHandler(LieDetectorMiniGameHandler& handler) {
  miniGameHandler = engine::Ref<LieDetectorMiniGameHandler>(handler);
}

void LieDetectorMachineHandler::Init() { StartRoutine(InitRoutine()); }

engine::Routine LieDetectorMachineHandler::InitRoutine() {
  co_await engine::routine::NextFrame();
  // The lookups come before the isLive test, so a model that changes between answers still
  // replaces all three references.
  truthLamp = engine::Ref<TruthLamp>(GetComponentInChildren<TruthLamp>());
  lieLamp = engine::Ref<LieLamp>(GetComponentInChildren<LieLamp>());
  animator = engine::Ref<engine::Animator>(GetComponentInChildren<engine::Animator>());
  if (!isLive) co_return;
  LieDetectorMiniGameHandler* handler = miniGameHandler.Get();
  // With no handler set, or no UI on it, the routine ends with the parts found but no reading
  // shown.
  LieDetectorUIHandler* ui = handler ? handler->UIHandler() : nullptr;
  if (!ui) co_return;
  ui->GetParticle(*this, 0.0f);
  ui->ManageHeartbeat(true);
}

engine::Material* LieDetectorMachineHandler::truthMaterial() const {
  TruthLamp* lamp = truthLamp.Get();
  return lamp ? lamp->truthMaterial() : nullptr;
}

engine::Material* LieDetectorMachineHandler::lieMaterial() const {
  LieLamp* lamp = lieLamp.Get();
  return lamp ? lamp->lieMaterial() : nullptr;
}

engine::ParticleSystem* LieDetectorMachineHandler::TruthParticle() const {
  TruthLamp* lamp = truthLamp.Get();
  return lamp ? lamp->truthParticle.Get() : nullptr;
}

engine::ParticleSystem* LieDetectorMachineHandler::LieParticle() const {
  LieLamp* lamp = lieLamp.Get();
  return lamp ? lamp->lieParticle.Get() : nullptr;
}

float LieDetectorMachineHandler::defaultSpeed() const { return Tuning().defaultSpeed; }

float LieDetectorMachineHandler::increaseRandomSpeed() const {
  return engine::Random::Range(Tuning().increaseRandomSpeedMin, Tuning().increaseRandomSpeedMax);
}

float LieDetectorMachineHandler::decreaseRandomSpeed() const {
  return engine::Random::Range(Tuning().decreaseRandomSpeedMin, Tuning().decreaseRandomSpeedMax);
}

void LieDetectorMachineHandler::WriteSpeed(float speed) {
  // The reference is read at each write, so a speed tween still running when InitRoutine finds a
  // new model's animator carries on in that one.
  if (engine::Animator* graph = animator.Get()) graph->SetFloat(kGraphSpeed, speed);
}

void LieDetectorMachineHandler::TweenSpeed(std::function<float()> get, std::function<void(float)> set, float to,
                                           float duration, engine::Ease ease, float delay) {
  const engine::Ref<LieDetectorMachineHandler> self(*this);
  engine::Tweens::To(std::move(get), std::move(set), to, duration).SetEase(ease).SetDelay(delay).SetLink(self);
}

// Starts from 0 until a ReturnFromIncrease has moved maxAnimSpeedControl; once a return has
// finished, the next raise starts from the default speed.
void LieDetectorMachineHandler::Increase() {
  // The raise moves a value of its own, so the control value stays where it was.
  auto working = std::make_shared<float>(maxAnimSpeedControl);
  const engine::Ref<LieDetectorMachineHandler> self(*this);
  // Getter and setter share one float through the pointer, which keeps it alive after this method
  // returns. The random target is drawn once here and stays fixed for the whole tween.
  TweenSpeed([working] { return *working; },
             [working, self](float value) {
               *working = value;
               if (LieDetectorMachineHandler* m = self.Get()) m->WriteSpeed(value);
             },
             increaseRandomSpeed(), Tuning().increaseDuration, EaseNamed(Tuning().increaseEase), 0.0f);
}

// The mirror of Increase with minAnimSpeedControl as the start. The two control values are
// separate, so a finished return from a raise does not change where a slow-down begins.
void LieDetectorMachineHandler::Decrease() {
  auto working = std::make_shared<float>(minAnimSpeedControl);
  const engine::Ref<LieDetectorMachineHandler> self(*this);
  TweenSpeed([working] { return *working; },
             [working, self](float value) {
               *working = value;
               if (LieDetectorMachineHandler* m = self.Get()) m->WriteSpeed(value);
             },
             decreaseRandomSpeed(), Tuning().decreaseDuration, EaseNamed(Tuning().decreaseEase), 0.0f);
}

// Here the setter writes the control value as well as the graph, unlike in Increase, which is what
// gives the next raise its new start. The 0 in the getter only stands in when the machine is gone.
void LieDetectorMachineHandler::ReturnFromIncrease() {
  const engine::Ref<LieDetectorMachineHandler> self(*this);
  TweenSpeed([self] { return self ? self->maxAnimSpeedControl : 0.0f; },
             [self](float value) {
               if (LieDetectorMachineHandler* m = self.Get()) {
                 m->maxAnimSpeedControl = value;
                 m->WriteSpeed(value);
               }
             },
             defaultSpeed(), Tuning().increaseDuration, engine::kDefaultEase, Tuning().returnDelay);
}

void LieDetectorMachineHandler::ReturnFromDecrease() {
  const engine::Ref<LieDetectorMachineHandler> self(*this);
  TweenSpeed([self] { return self ? self->minAnimSpeedControl : 0.0f; },
             [self](float value) {
               if (LieDetectorMachineHandler* m = self.Get()) {
                 m->minAnimSpeedControl = value;
                 m->WriteSpeed(value);
               }
             },
             defaultSpeed(), Tuning().decreaseDuration, engine::kDefaultEase, Tuning().returnDelay);
}

// Touches one lamp per call and leaves the other's colour alone, so going back to rest takes a
// call to ResetEmission.
void LieDetectorMachineHandler::ChangEmission(bool isLie) {
  if (isLie) {
    TweenEmission(lieMaterial(), kLieLit, kLampDuration);
  } else {
    TweenEmission(truthMaterial(), kTruthLit, kLampDuration);
  }
}

// Zero duration still goes through the tween system, so the materials may not have their rest
// colours yet when this returns.
void LieDetectorMachineHandler::ResetEmission() {
  TweenEmission(lieMaterial(), kLieRest, 0.0f);
  TweenEmission(truthMaterial(), kTruthRest, 0.0f);
}

}  // namespace Corvane::MiniGames::LieDetector
