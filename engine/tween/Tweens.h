#pragma once
// Tween makers for transforms and plain values. Each starts a live tween on the current
// engine and returns its handle; a tween of a component is known by that component (its
// id) and ends silently when the component is destroyed. Durations are seconds. The UI
// kinds (alpha, colour, anchored position, size, fill) are in engine/ui/UiTweens.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/PropertyNode.h"
#include "engine/tween/Tween.h"

namespace engine {

enum class RotateMode {
  Shortest,  // to the given angles, each axis the short way round
  Relative,  // the given angles added to the current ones (full turns allowed)
};

namespace detail {

/// Accessor over a component's property; Prop has static Get(const C&) and Set(C&, v).
/// Reads a default value and writes nothing once the component is gone.
template <class C, class Prop>
struct RefAccess {
  Ref<C> target;
  bool Alive() const { return static_cast<bool>(target); }
  auto Get() const {
    const C* c = target.Get();
    return c ? Prop::Get(*c) : decltype(Prop::Get(*c)){};
  }
  template <class V>
  void Set(const V& v) {
    if (C* c = target.Get()) Prop::Set(*c, v);
  }
  C* Live() const { return target.Get(); }
  std::int64_t Instance() const {
    const C* c = target.Get();
    return c ? c->GetInstanceID() : 0;
  }
  template <class V>
  static void Write(C& c, const V& v) {
    Prop::Set(c, v);
  }
};

/// Accessor over a getter and a setter.
template <class T>
struct FunctionAccess {
  std::function<T()> get;
  std::function<void(T)> set;
  bool Alive() const { return true; }
  T Get() const { return get ? get() : T{}; }
  void Set(const T& v) {
    if (set) set(v);
  }
  FunctionAccess* Live() { return this; }
  std::int64_t Instance() const { return 0; }
  static void Write(FunctionAccess& self, const T& v) { self.Set(v); }
};

/// Its id is its target object (see TweenNode::Id).
template <class T, class Access>
Tween LaunchProperty(Access access, T end, float duration, EndMode mode = EndMode::Absolute, bool snapping = false) {
  auto node = std::make_shared<PropertyNode<T, Access>>(std::move(access), end, mode, snapping);
  node->durationUs = SecondsToUs(duration);
  return Tweens::Launch(std::move(node));
}

template <class Access>
Tween LaunchWobble(Access access, Wobble wobble, float duration) {
  auto node = std::make_shared<WobbleNode<Access>>(std::move(access), std::move(wobble));
  node->durationUs = SecondsToUs(duration);
  return Tweens::Launch(std::move(node));
}

/// A seed for the next shake: repeatable per engine, apart from the game's generator.
std::uint32_t NextShakeSeed();

}  // namespace detail

namespace Tweens {

// --- transforms (local space unless named otherwise) ------------------------------------
Tween Scale(Transform& target, glm::vec3 to, float duration);
/// Uniform scale.
Tween Scale(Transform& target, float to, float duration);
Tween LocalMove(Transform& target, glm::vec3 to, float duration);
Tween LocalMoveX(Transform& target, float to, float duration);
Tween LocalMoveY(Transform& target, float to, float duration);
/// World position.
Tween Move(Transform& target, glm::vec3 to, float duration);
Tween MoveY(Transform& target, float to, float duration);
/// Local Euler angles, degrees.
Tween LocalRotate(Transform& target, glm::vec3 to, float duration, RotateMode mode = RotateMode::Shortest);
/// World Euler angles, degrees.
Tween Rotate(Transform& target, glm::vec3 to, float duration, RotateMode mode = RotateMode::Shortest);

/// Swings away along `punch` and back, `vibrato` times, each swing smaller; ends exactly
/// where it started. Elasticity in [0, 1]: how far the swings go past the start.
Tween PunchPosition(Transform& target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform& target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
/// Local Euler angles, degrees.
Tween PunchRotation(Transform& target, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

/// Jitters up to `strength` per axis, `vibrato` times, each jolt turned from the last by
/// 180 degrees give or take `randomness`; dies away when fadeOut; ends where it started.
Tween ShakePosition(Transform& target, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform& target, float duration, glm::vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeRotation(Transform& target, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// --- plain values --------------------------------------------------------------------------
/// From getter() when it starts to `to`, written through setter on every advance. It has
/// no target: give it an id (SetId) to kill it and a link (SetLink) to tie it to an object.
template <class T>
Tween To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
  return detail::LaunchProperty<T>(detail::FunctionAccess<T>{std::move(getter), std::move(setter)}, to, duration);
}
inline Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
  return To<float>(std::move(getter), std::move(setter), to, duration);
}

}  // namespace Tweens
}  // namespace engine
