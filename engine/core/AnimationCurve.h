#pragma once
// A curve of keys evaluated at a value, as authored tuning maps one quantity to another (a
// deflection to a walking speed, a time share to a share of the way).
#include <vector>

#include "engine/json/JsonRecord.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  /// Slopes arriving at and leaving the key.
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  ENGINE_JSON_MEMBERS(Keyframe, time, value, inTangent, outTangent)
};

class AnimationCurve {
 public:
  /// The straight line from (0, 0) to (1, 1).
  AnimationCurve() : keys{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}} {}
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  /// In time order. Between two keys a cubic Hermite piece through their values with the first's
  /// out and the second's in slope; before the first key its value, after the last the last's;
  /// no keys give 0.
  std::vector<Keyframe> keys;

  float Evaluate(float time) const;

  ENGINE_JSON_MEMBERS(AnimationCurve, keys)
};

}  // namespace engine
