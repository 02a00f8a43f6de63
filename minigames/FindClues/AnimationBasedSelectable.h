#pragma once
// Furniture that opens and closes by scrubbing its animator's "motiontime" between 0 and 1.
#include "engine/physics/Collider.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Animator.h"
#include "minigames/FindClues/Interactables.h"

namespace Corvane {

class AnimationBasedSelectable : public MiniGames::FindClues::InteractableBehaviour,
                                 public MiniGames::FindClues::ISelectable {
 public:
  ENGINE_AUTHORED(AnimationBasedSelectable, animator, openCollider, closeCollider, animationSpeed)

  static constexpr const char* kMotionTime = "motiontime";
  static constexpr const char* kPlay = "play";

  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Collider> openCollider;
  engine::Ref<engine::Collider> closeCollider;
  /// Seconds of one open or close.
  float animationSpeed = 0.5f;

  bool isSelected = false;
  float motiontime = 0.0f;

  void OnSelect(const engine::RaycastHit& hit) override;
};

}  // namespace Corvane
