#include "minigames/FindClues/AnimationBasedSelectable.h"

#include <functional>

#include "engine/tween/Tweens.h"

namespace Corvane {

void AnimationBasedSelectable::OnSelect(const engine::RaycastHit& hit) {
  (void)hit;
  isSelected = !isSelected;
  // The collider of the state it goes to takes the taps.
  engine::Collider* enable = isSelected ? closeCollider.Get() : openCollider.Get();
  engine::Collider* disable = isSelected ? openCollider.Get() : closeCollider.Get();
  if (enable) enable->SetEnabled(true);
  if (disable) disable->SetEnabled(false);
  const float to = isSelected ? 1.0f : 0.0f;
  engine::Ref<AnimationBasedSelectable> self(*this);
  // A running tween is left alone: two quick taps run two at once.
  engine::Tweens::To(std::function<float()>([self] { return self ? self->motiontime : 0.0f; }),
                     std::function<void(float)>([self](float v) {
                       AnimationBasedSelectable* me = self.Get();
                       if (!me) return;
                       me->motiontime = v;
                       if (engine::Animator* a = me->animator.Get()) a->SetFloat(kMotionTime, v);
                     }),
                     to, animationSpeed)
      .SetId(engine::TweenId(gameObject()))
      .SetLink(self);
  if (engine::Animator* a = animator.Get()) a->SetTrigger(kPlay);
}

}  // namespace Corvane
