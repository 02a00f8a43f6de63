/*
 * Reads an animator's integer and writes the matching pose's rotations onto the bones.
 */
#include "engine/animation/AnimatorPoses.h"

#include <cstddef>

namespace engine {

void AnimatorPoses::Apply() {
  const Animator* source = animator.Get();
  // Cleared first, so each early return reports that no pose is shown while the bones keep their
  // rotations.
  shown_ = -1;
  if (!source || !source->HasParameter(parameter)) return;
  const int index = source->GetInteger(parameter);
  if (index < 0 || static_cast<std::size_t>(index) >= poses.size()) return;
  const auto& pose = poses[static_cast<std::size_t>(index)];
  for (std::size_t i = 0; i < bones.size() && i < pose.size(); ++i) {
    if (Transform* bone = bones[i].Get()) bone->SetLocalEulerAngles(pose[i]);
  }
  shown_ = index;
}

}  // namespace engine
