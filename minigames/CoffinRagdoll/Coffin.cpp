/*
 * Closes a coffin's lids over a delivered body and times what follows by the durations the lids
 * pick. SignSealDeliver starts the lid tweens, removes the body when the slowest lid is shut, and
 * runs a sequence for the particles, the shrinking and the coffin's own destruction. Its callbacks
 * hold Refs and look the objects up again when they run, since the body or the coffin may be gone
 * by then.
 */
#include "minigames/CoffinRagdoll/Coffin.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "minigames/CoffinRagdoll/ThrowableRagdoll.h"

namespace Corvane::MiniGames::CoffinRagdoll {

engine::Transform& CoffinLid::LidTransform() {
  if (!_lidTransform) _lidTransform = engine::Ref<engine::Transform>(transform());
  return *_lidTransform.Get();
}

float CoffinLid::CloseLid() {
  const float duration = engine::Random::Range(kMinCloseSeconds, kMaxCloseSeconds);
  engine::Tweens::LocalRotate(LidTransform(), target, duration);
  return duration;
}

glm::vec3 Coffin::AnchorPosition() const {
  const engine::Transform* a = anchor.Get();
  return a ? a->position() : glm::vec3(0.0f);
}

void Coffin::SignSealDeliver(ThrowableRagdoll& ragdoll) {
  bool any = false;
  float shortest = 0.0f;
  float longest = 0.0f;
  for (const auto& ref : lids) {
    CoffinLid* lid = ref.Get();
    if (!lid) continue;
    const float duration = lid->CloseLid();
    // The first live lid seeds both values, as a minimum started at 0 would stay 0; without live
    // lids both remain 0.
    shortest = any ? std::min(shortest, duration) : duration;
    longest = any ? std::max(longest, duration) : duration;
    any = true;
  }
  sealMin_ = shortest;
  sealMax_ = longest;
  // The body's own delayed call: choosing another coffin during the sealing destroys this one,
  // and the body must still be removed and counted.
  const engine::Ref<ThrowableRagdoll> body(ragdoll);
  ragdoll.InvokeDelayed(
      [body] {
        if (ThrowableRagdoll* b = body.Get()) b->Destroy();
      },
      longest);
  const engine::Ref<Coffin> self(*this);
  // With lids of 0.5 and 0.7 s, the particles play at 0.5, the body goes at 0.7, the shrinking
  // starts at 1.2 and the coffin is destroyed at 1.7.
  engine::Tweens::Sequence()
      .AppendInterval(shortest)
      .AppendCallback([self] {
        Coffin* coffin = self.Get();
        if (engine::ParticleSystem* ps = coffin ? coffin->PS.Get() : nullptr) ps->Play();
      })
      .AppendInterval(longest - shortest + kShrinkDelay)
      .AppendCallback([self] {
        Coffin* coffin = self.Get();
        if (!coffin) return;
        engine::Tweens::Scale(coffin->transform(), 0.0f, kShrinkSeconds)
            .SetEase(engine::Ease::InBack)
            .OnComplete([self] {
              if (Coffin* c = self.Get()) engine::Object::Destroy(c->gameObject());
            })
            .SetLink(self);
      })
      .SetLink(self);
}

void DestroyOnAwake::Awake() { engine::Object::Destroy(gameObject()); }

}  // namespace Corvane::MiniGames::CoffinRagdoll
