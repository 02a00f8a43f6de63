#pragma once
// Tween nodes over one property reached through an accessor:
//   struct Access {
//     bool Alive() const; T Get() const; void Set(const T&);  // checked each call
//     X* Live();                  // the live target, null when gone
//     void Write(X&, const T&);   // to a target Live() just returned
//     std::int64_t Instance() const;  // the target object's instance id, 0 for none
//   };
// T is float or a glm vector (or any type with + and * by float).
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/TweenNode.h"

namespace engine::detail {

/// How the end value is taken once the start is known.
enum class EndMode : unsigned char {
  Absolute,
  Relative,       // end = start + given
  ShortestAngle,  // degrees, each component turned the short way round
};

/// Float and glm vectors: snapping and angle folding work per channel.
template <class T>
constexpr bool kHasChannels = std::is_same_v<T, float> || requires(T v) {
  T::length();
  v[0];
};

template <class T>
constexpr int ChannelCount() {
  if constexpr (std::is_same_v<T, float>) return 1;
  else return T::length();
}

template <class T>
float Channel(const T& v, int i) {
  if constexpr (std::is_same_v<T, float>) {
    (void)i;
    return v;
  } else {
    return v[i];
  }
}

template <class T>
float& Channel(T& v, int i) {
  if constexpr (std::is_same_v<T, float>) {
    (void)i;
    return v;
  } else {
    return v[i];
  }
}

/// Angle difference folded into (-180, 180].
inline float ShortestDelta(float from, float to) {
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}

template <class T, class Access>
class PropertyNode final : public TweenNode {
 public:
  PropertyNode(Access access, T end, EndMode mode = EndMode::Absolute, bool snapping = false)
      : to(end), snapping_(snapping), mode_(mode), access_(std::move(access)) {}

  T from{};
  /// The end as given until the start, then the end as resolved from the start.
  T to{};

  bool Goto(std::int64_t t, bool callbacks) override { return GotoImpl(*this, t, callbacks); }
  bool Advance(std::int64_t t) override {
    auto* target = access_.Live();
    if (!target || !LinkAlive()) return false;
    // The common case, a started single pass under way with nothing to call: no user code
    // runs between the check above and the write.
    if (started && loops == 1 && !parent && !WatchesUpdates() && t - delayUs < durationUs) {
      access_.Write(*target, Blend(Progress(t - delayUs)));
      return true;
    }
    return AdvanceInFull(t);
  }

 protected:
  friend class TweenNode;
  bool TargetAlive() const override { return access_.Alive(); }
  std::int64_t TargetInstance() const override { return access_.Instance(); }
  /// Out of line, so the common case above stays small.
  [[gnu::noinline]] bool AdvanceInFull(std::int64_t t) {
    GotoImpl(*this, t, true);
    return true;
  }
  T Blend(float p) const {
    // p == 1 gives `to` exactly, p == 0 gives `from`.
    T v = from * (1.0f - p) + to * p;
    if constexpr (kHasChannels<T>) {
      if (snapping_) {
        for (int i = 0; i < ChannelCount<T>(); ++i) Channel(v, i) = std::round(Channel(v, i));
      }
    }
    return v;
  }
  void Capture() override {
    from = access_.Get();
    const T given = to;
    if (mode_ == EndMode::Relative) {
      to = from + given;
    } else if (mode_ == EndMode::ShortestAngle) {
      if constexpr (kHasChannels<T>) {
        for (int i = 0; i < ChannelCount<T>(); ++i) {
          Channel(to, i) = Channel(from, i) + ShortestDelta(Channel(from, i), Channel(given, i));
        }
      }
    }
  }
  void Render(int, std::int64_t posUs, bool) override { access_.Set(Blend(Progress(posUs))); }

 private:
  // Read together on every advance (after `from` and `to` above).
  bool snapping_;
  EndMode mode_;
  Access access_;
};

/// Offsets around the start value that die away to zero: punch and shake.
struct Wobble {
  /// Points the offset passes through, evenly spaced in time; the last is zero.
  std::vector<glm::vec3> points;

  glm::vec3 At(float p) const {
    if (points.empty() || p >= 1.0f) return glm::vec3(0.0f);
    const float x = std::max(0.0f, p) * static_cast<float>(points.size());
    const auto i = static_cast<std::size_t>(x);
    const float f = x - static_cast<float>(i);
    const glm::vec3 a = i == 0 ? glm::vec3(0.0f) : points[i - 1];
    const glm::vec3 b = points[std::min(i, points.size() - 1)];
    return a * (1.0f - f) + b * f;
  }

  /// Back and forth along `punch`: each swing smaller, the swings past the start scaled by
  /// elasticity (0: never past the start, 1: as far as the swing towards).
  static Wobble Punch(glm::vec3 punch, int vibrato, float elasticity);
  /// Jitters of `strength` per axis, `vibrato` of them, each turned away from the last by
  /// 180 degrees give or take `randomness`; shrinking over time when `fadeOut`. The seed
  /// makes it repeatable (tweens never draw from the game's shared generator).
  static Wobble Shake(glm::vec3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed);
};

template <class Access>
class WobbleNode final : public TweenNode {
 public:
  WobbleNode(Access access, Wobble wobble) : access_(std::move(access)), wobble_(std::move(wobble)) {}
  glm::vec3 from{};

  bool Goto(std::int64_t t, bool callbacks) override { return GotoImpl(*this, t, callbacks); }
  bool Advance(std::int64_t t) override { return AdvanceImpl(*this, t); }

 protected:
  friend class TweenNode;
  bool TargetAlive() const override { return access_.Alive(); }
  std::int64_t TargetInstance() const override { return access_.Instance(); }
  void Capture() override { from = access_.Get(); }
  void Render(int, std::int64_t posUs, bool) override {
    access_.Set(from + wobble_.At(Progress(posUs)));
  }

 private:
  Access access_;
  Wobble wobble_;
};

}  // namespace engine::detail
