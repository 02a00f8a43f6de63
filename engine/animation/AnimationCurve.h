#pragma once
// A curve of keys (time, value) evaluated at a time: straight between neighbouring keys, held at
// the first and last key's value outside them. No keys evaluates to 0.
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// Keys in any order; they are kept sorted by time (equal times in the order given).
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// From (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
