/*
 * Animates a string from its first colours to one of two endings. Rope drives two parts, the
 * CableComponent at the start pin and the transform of the free end, and each part's Connect
 * pushes in its own pin. Matched keeps the string on the board and removes only the cable
 * component, while BreakTheRope lets both ends fall and destroys the whole rope object.
 */
#include "minigames/CrimeBoard/Rope.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/EmissionTween.h"
#include "engine/render/RenderTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "minigames/CrimeBoard/CableComponent.h"

namespace {

// Only the depth changes: a pin at local (0.1, 0.2, -0.3) ends at (0.1, 0.2, 0).
void PushIn(engine::Transform* pin, float seconds) {
  if (!pin) return;
  const glm::vec3 at = pin->localPosition();
  engine::Tweens::LocalMove(*pin, {at.x, at.y, 0.0f}, seconds).SetEase(engine::Ease::OutBack);
}

// A body that is no longer kinematic is moved by the physics simulation, which is what makes the
// end drop.
void Release(engine::Transform* object) {
  engine::Rigidbody* body = object ? object->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
  if (body) body->SetKinematic(false);
}

}  // namespace

void CableComponent::Connect() { PushIn(pinGO.Get(), kConnectSeconds); }

void CableComponent::ChangeRopeColor(engine::Color color, engine::Color emissionColor) {
  engine::LineRenderer* renderer = line.Get();
  engine::Material* material = renderer ? renderer->material() : nullptr;
  if (!material) return;
  engine::Tweens::Color(*material, color, kColorSeconds);
  engine::Tweens::EmissionColor(*material, emissionColor, kColorSeconds);
}

namespace Corvane::MiniGames::CrimeBoard {

void RopeEnd::Connect() { PushIn(pinGO.Get(), kConnectSeconds); }

void Rope::Init() {
  CableComponent* cable = startRope.Get();
  if (!cable) return;
  // The colour comes last because ChangeRopeColor does nothing while the line has no material.
  cable->InitCableParticles();
  cable->InitLineRenderer();
  cable->ChangeRopeColor(ropeDefaultColor, ropeEmissionDefaultColor);
}

void Rope::Matched(engine::Transform& target) {
  if (CableComponent* cable = startRope.Get()) cable->ChangeRopeColor(rightChoiceColor, rightEmissionChoiceColor);
  engine::Transform* end = endRope.Get();
  if (!end) return;
  // Once the end is the target's child, local zero is the target's own origin, so the glide lands
  // there even if the board moves meanwhile.
  end->SetParent(&target, true);
  // The cable is looked up again through its Ref after the 0.5 s glide and the 2 s wait, since it
  // may be gone by then.
  const engine::Ref<CableComponent> cable = startRope;
  engine::Tweens::LocalMove(*end, glm::vec3(0.0f), kSettleSeconds)
      .SetEase(engine::Ease::OutSine)
      .OnComplete([this, cable] {
        InvokeDelayed(
            [cable] {
              if (CableComponent* c = cable.Get()) engine::Object::Destroy(c);
            },
            kFreezeDelay);
      });
}

void Rope::BreakTheRope() {
  if (CableComponent* cable = startRope.Get()) cable->ChangeRopeColor(wrongChoiceColor, wrongEmissionChoiceColor);
  StartRoutine(WaitAndBreakTheRope());
}

// The end falls at 0 s, the start at 0.25 s and the object goes at 3.25 s. The cable is fetched
// after the first wait, so one destroyed in between is skipped.
engine::Routine Rope::WaitAndBreakTheRope() {
  Release(endRope.Get());
  co_await engine::routine::Seconds(kStartFallDelay);
  CableComponent* cable = startRope.Get();
  Release(cable ? &cable->transform() : nullptr);
  co_await engine::routine::Seconds(kRemoveDelay);
  engine::Object::Destroy(&gameObject());
}

}  // namespace Corvane::MiniGames::CrimeBoard
