#pragma once
// Limb inverse kinematics: an analytic two-bone solve with a pole hint, and a full-body rig of
// effectors (hands and feet as two-bone limbs, shoulders, thighs and the body as single bones
// pulled toward their targets) solved after the frame's motion.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

/// Where the middle and end joints of a two-bone limb go.
struct TwoBoneSolution {
  glm::vec3 mid{0.0f};
  glm::vec3 end{0.0f};
  /// False when the target lies beyond the limb's reach (the limb then points at it, straight).
  bool reached = true;
};

/// The limb root stays at `root`; the bone lengths are |mid − root| and |end − mid| as given.
/// The end goes to `target` when it is within reach (between |l1 − l2| and l1 + l2), else to the
/// nearest point of reach on the line from the root toward it. The middle joint bends toward
/// `pole` (its side of the root–target line); a pole on that line, or none, keeps the bend side
/// of the given middle joint, and a straight limb bends toward world up. A target at the root
/// keeps the limb as it is. Never gives NaN for finite inputs.
TwoBoneSolution SolveTwoBone(glm::vec3 root, glm::vec3 mid, glm::vec3 end, glm::vec3 target, glm::vec3 pole);

enum class EffectorKind : std::uint8_t {
  Body,
  LeftShoulder,
  RightShoulder,
  LeftThigh,
  RightThigh,
  LeftHand,
  RightHand,
  LeftFoot,
  RightFoot,
};
/// "LeftHand", ...
const char* EffectorName(EffectorKind kind);
/// True for hands and feet, which end a two-bone limb.
bool IsLimbEnd(EffectorKind kind);

class FullBodyIK : public Behaviour {
 public:
  struct Effector {
    EffectorKind kind = EffectorKind::Body;
    /// The effector's bone: a hand or foot (whose parent and grandparent are the limb's middle
    /// and root joints), or a single bone.
    Ref<Transform> bone;
    Ref<Transform> target;
    /// Optional bend hint of a limb.
    Ref<Transform> pole;
    /// 0 leaves the bone as animated, 1 puts it at the solve; between, linear.
    float positionWeight = 1.0f;
  };
  ENGINE_AUTHORED(FullBodyIK, effectors)
  std::vector<Effector> effectors;

  /// The effector of a kind; null when the rig has none.
  Effector* GetEffector(EffectorKind kind);
  /// Solves every effector now, in list order (LateUpdate does it each frame while enabled).
  void Solve();
  std::int64_t solves() const { return solves_; }

 protected:
  void LateUpdate() override;

 private:
  std::int64_t solves_ = 0;
};

}  // namespace engine
