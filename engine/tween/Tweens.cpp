/*
 * Pairs small stateless property accessors with the node launchers to make tweens on a Transform.
 * A maker wraps its target in a Ref, selects the property through TransformAccess and passes both
 * to LaunchProperty, for a run to an end value, or to LaunchWobble, for a punch or shake along
 * points built beforehand. RefAccess then does the reads and writes through the accessor, and
 * stops writing once the Transform is gone. Shakes also take a seed from the current engine's
 * TweenRunner, so their pattern depends on how many seeds were drawn before.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"

namespace engine {
namespace detail {

// Steps the generator on the current engine's runner, so an engine must be current when a shake is
// made. Making an extra shake shifts the seeds of those made after it.
std::uint32_t NextShakeSeed() { return Engine::Current().Get<TweenRunner>().NextSeed(); }

namespace {
// Both functions are static, so an access object carries nothing but its Ref. Get and Set must use
// the same space, or the start value read would not match the values written.
struct LocalScaleProp {
  static glm::vec3 Get(const Transform& t) { return t.localScale(); }
  static void Set(Transform& t, const glm::vec3& v) { t.SetLocalScale(v); }
};
struct LocalPositionProp {
  static glm::vec3 Get(const Transform& t) { return t.localPosition(); }
  static void Set(Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); }
};
// Axis indexes the glm vector: 0 is x, 1 is y.
template <int Axis>
struct LocalAxisProp {
  static float Get(const Transform& t) { return t.localPosition()[Axis]; }
  // Reads the position afresh on every write and replaces one component, so LocalMoveX and
  // LocalMoveY can run together on one Transform. With Axis 0, writing 5 over (1, 2, 3) gives (5,
  // 2, 3).
  static void Set(Transform& t, float v) {
    auto p = t.localPosition();
    p[Axis] = v;
    t.SetLocalPosition(p);
  }
};
struct PositionProp {
  static glm::vec3 Get(const Transform& t) { return t.position(); }
  static void Set(Transform& t, const glm::vec3& v) { t.SetPosition(v); }
};
// World x and z are read back at each write, so other code may keep moving the object sideways
// while its height is tweened.
struct PositionYProp {
  static float Get(const Transform& t) { return t.position().y; }
  static void Set(Transform& t, float v) {
    auto p = t.position();
    p.y = v;
    t.SetPosition(p);
  }
};
// Also used by PunchRotation and ShakeRotation, so their swings are in local angles, not world
// ones.
struct LocalEulerProp {
  static glm::vec3 Get(const Transform& t) { return t.localEulerAngles(); }
  static void Set(Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); }
};
struct EulerProp {
  static glm::vec3 Get(const Transform& t) { return t.eulerAngles(); }
  static void Set(Transform& t, const glm::vec3& v) { t.SetEulerAngles(v); }
};

template <class Prop>
using TransformAccess = RefAccess<Transform, Prop>;

// Rotations must pass a mode explicitly, because LaunchProperty defaults to Absolute. With
// Shortest, going from 350 to 10 degrees is a turn of 20 forward, not 340 back.
EndMode ModeOf(RotateMode mode) { return mode == RotateMode::Relative ? EndMode::Relative : EndMode::ShortestAngle; }
}  // namespace
}  // namespace detail

namespace Tweens {
using detail::LaunchProperty;
using detail::LaunchWobble;
using detail::TransformAccess;

Tween Scale(Transform& target, glm::vec3 to, float duration) {
  return LaunchProperty<glm::vec3>(TransformAccess<detail::LocalScaleProp>{Ref<Transform>(target)}, to, duration);
}

// Spreads one number over the axes, so 2 becomes (2, 2, 2). The explicit glm::vec3 is what selects
// the other overload; passing the float on would call this function again.
Tween Scale(Transform& target, float to, float duration) { return Scale(target, glm::vec3(to), duration); }

Tween LocalMove(Transform& target, glm::vec3 to, float duration) {
  return LaunchProperty<glm::vec3>(TransformAccess<detail::LocalPositionProp>{Ref<Transform>(target)}, to,
                                   duration);
}

// The value type is float here, so y and z take no part in the tween.
Tween LocalMoveX(Transform& target, float to, float duration) {
  return LaunchProperty<float>(TransformAccess<detail::LocalAxisProp<0>>{Ref<Transform>(target)}, to, duration);
}

Tween LocalMoveY(Transform& target, float to, float duration) {
  return LaunchProperty<float>(TransformAccess<detail::LocalAxisProp<1>>{Ref<Transform>(target)}, to, duration);
}

Tween Move(Transform& target, glm::vec3 to, float duration) {
  return LaunchProperty<glm::vec3>(TransformAccess<detail::PositionProp>{Ref<Transform>(target)}, to, duration);
}

Tween MoveY(Transform& target, float to, float duration) {
  return LaunchProperty<float>(TransformAccess<detail::PositionYProp>{Ref<Transform>(target)}, to, duration);
}

Tween LocalRotate(Transform& target, glm::vec3 to, float duration, RotateMode mode) {
  return LaunchProperty<glm::vec3>(TransformAccess<detail::LocalEulerProp>{Ref<Transform>(target)}, to, duration,
                                   detail::ModeOf(mode));
}

Tween Rotate(Transform& target, glm::vec3 to, float duration, RotateMode mode) {
  return LaunchProperty<glm::vec3>(TransformAccess<detail::EulerProp>{Ref<Transform>(target)}, to, duration,
                                   detail::ModeOf(mode));
}

// The swing points are computed now, but the start position is read when the tween starts, after
// its delay.
Tween PunchPosition(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return LaunchWobble(TransformAccess<detail::LocalPositionProp>{Ref<Transform>(target)},
                      detail::Wobble::Punch(punch, vibrato, elasticity), duration);
}

Tween PunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return LaunchWobble(TransformAccess<detail::LocalScaleProp>{Ref<Transform>(target)},
                      detail::Wobble::Punch(punch, vibrato, elasticity), duration);
}

Tween PunchRotation(Transform& target, glm::vec3 punch, float duration, int vibrato, float elasticity) {
  return LaunchWobble(TransformAccess<detail::LocalEulerProp>{Ref<Transform>(target)},
                      detail::Wobble::Punch(punch, vibrato, elasticity), duration);
}

// Duration comes before strength here, while the punches take the vector first. The seed is drawn
// when the shake is made, so the jolts are settled before any delay runs.
Tween ShakePosition(Transform& target, float duration, glm::vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
  return LaunchWobble(TransformAccess<detail::LocalPositionProp>{Ref<Transform>(target)},
                      detail::Wobble::Shake(strength, vibrato, randomness, fadeOut, detail::NextShakeSeed()),
                      duration);
}

Tween ShakeScale(Transform& target, float duration, glm::vec3 strength, int vibrato, float randomness,
                 bool fadeOut) {
  return LaunchWobble(TransformAccess<detail::LocalScaleProp>{Ref<Transform>(target)},
                      detail::Wobble::Shake(strength, vibrato, randomness, fadeOut, detail::NextShakeSeed()),
                      duration);
}

Tween ShakeRotation(Transform& target, float duration, glm::vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
  return LaunchWobble(TransformAccess<detail::LocalEulerProp>{Ref<Transform>(target)},
                      detail::Wobble::Shake(strength, vibrato, randomness, fadeOut, detail::NextShakeSeed()),
                      duration);
}

}  // namespace Tweens
}  // namespace engine
