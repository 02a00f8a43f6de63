#pragma once
// Poses chosen by an animator's integer parameter: each pose gives every listed bone a local
// rotation, and the pose whose index the parameter holds is put on the bones at every Update.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Animator.h"

namespace engine {

class AnimatorPoses : public Behaviour {
 public:
  ENGINE_AUTHORED(AnimatorPoses, animator, parameter, bones, poses)
  Ref<Animator> animator;
  /// The animator's Int parameter that picks the pose.
  std::string parameter = "poseIndex";
  std::vector<Ref<Transform>> bones;
  /// Per pose, the local Euler degrees of each bone in `bones` order; a missing entry leaves its
  /// bone as it stands.
  std::vector<std::vector<glm::vec3>> poses;

  /// The pose put on the bones at the last Update; -1 before any, or when the parameter was out of range.
  int shownPose() const { return shown_; }
  /// Puts the parameter's pose on the bones now.
  void Apply();

 protected:
  void Update() override { Apply(); }

 private:
  int shown_ = -1;
};

}  // namespace engine
