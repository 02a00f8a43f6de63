#pragma once
// Clips that move a transform, started by an Animator's triggers: a clip whose trigger is set
// consumes it and moves its target from the pose it has then by `rotation` (Euler degrees, local)
// and `translation` (local units), linearly over `length` seconds of scaled time, ending on the
// exact pose. A clip started again, or another clip on the same target, restarts from the pose
// the target has at that moment. Triggers without a clip are left set for whoever reads them.
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Animator.h"

namespace engine {

class TransformClips : public Behaviour {
 public:
  struct Clip {
    std::string trigger;
    /// This object's transform when unset.
    Ref<Transform> target;
    float length = 1.0f;
    glm::vec3 rotation{0.0f};
    glm::vec3 translation{0.0f};
  };

  ENGINE_AUTHORED(TransformClips, animator, clips)
  /// The first Animator on this object when unset.
  Ref<Animator> animator;
  std::vector<Clip> clips;

  /// The trigger of the clip playing on `target`; empty when none plays.
  std::string Playing(const Transform& target) const;

 protected:
  void Update() override;

 private:
  struct Run {
    std::size_t clip = 0;
    Ref<Transform> target;
    float elapsed = 0.0f;
    glm::quat startRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 startPosition{0.0f};
  };
  void Pose(const Run& run) const;
  std::vector<Run> runs_;
};

}  // namespace engine
