/*
 * Builds the list of offsets that punch and shake tweens swing through. Both builders give one
 * point per vibrato and then a zero point, which brings the target back to its start. The random
 * draws happen here, so equal arguments and seed give equal points.
 */
#include <algorithm>
#include <cmath>

#include "engine/tween/PropertyNode.h"

namespace engine::detail {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// xorshift32: tiny, repeatable on every compiler.
float NextUnit(std::uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  // Keeps the top 24 bits, which a float holds exactly, so the result lies in [0, 1) and cannot
  // round up to 1.
  return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
}
}  // namespace

Wobble Wobble::Punch(glm::vec3 punch, int vibrato, float elasticity) {
  vibrato = std::max(1, vibrato);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  Wobble w;
  w.points.reserve(static_cast<std::size_t>(vibrato) + 1);
  for (int k = 0; k < vibrato; ++k) {
    // With vibrato 4 and elasticity 0.5 the factors are 1, -0.375, 0.5, -0.125, then the closing
    // 0.
    const float amplitude = 1.0f - static_cast<float>(k) / static_cast<float>(vibrato);
    const float side = (k % 2 == 0) ? 1.0f : -elasticity;
    w.points.push_back(punch * (amplitude * side));
  }
  w.points.emplace_back(0.0f);
  return w;
}

Wobble Wobble::Shake(glm::vec3 strength, int vibrato, float randomness, bool fadeOut, std::uint32_t seed) {
  vibrato = std::max(1, vibrato);
  randomness = std::clamp(randomness, 0.0f, 180.0f);
  // Xorshift maps zero to zero, so a zero seed would make every draw 0.
  std::uint32_t state = seed ? seed : 0x9E3779B9u;
  Wobble w;
  w.points.reserve(static_cast<std::size_t>(vibrato) + 1);
  float angle = NextUnit(state) * 360.0f;
  for (int k = 0; k < vibrato; ++k) {
    // With randomness 90 the turn is between 90 and 270 degrees; with 0 it is exactly a half turn.
    if (k > 0) angle += 180.0f + (NextUnit(state) * 2.0f - 1.0f) * randomness;
    const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(vibrato) : 1.0f;
    const float c = std::cos(angle * kDegToRad);
    const float s = std::sin(angle * kDegToRad);
    // x and z share the cosine, so they swing in step while y follows the sine.
    w.points.push_back(glm::vec3(strength.x * c, strength.y * s, strength.z * c) * fade);
  }
  w.points.emplace_back(0.0f);
  return w;
}

}  // namespace engine::detail
