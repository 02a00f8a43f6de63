#include "engine/core/Random.h"

namespace engine {

// Float arithmetic below is split into one operation per statement: a compiler may fuse a*b+c
// within one expression on targets with FMA, which would change results between builds.

void Pcg32::Seed(std::uint64_t seed, std::uint64_t stream) {
  state_.state = 0;
  state_.increment = (stream << 1u) | 1u;
  NextUInt();
  state_.state += seed;
  NextUInt();
}

std::uint32_t Pcg32::NextUInt() {
  const std::uint64_t old = state_.state;
  state_.state = old * 6364136223846793005ULL + state_.increment;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rot = static_cast<std::uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

int Pcg32::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-shift with rejection of the biased low part.
  std::uint64_t m = static_cast<std::uint64_t>(NextUInt()) * span;
  auto low = static_cast<std::uint32_t>(m);
  if (low < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextUInt()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32u));
}

float Pcg32::value() {
  const auto k = static_cast<float>(NextUInt() >> 8u);
  return k / 16777215.0f;
}

float Pcg32::Range(float min, float max) {
  const float t = value();
  const float span = max - min;
  const float scaled = span * t;
  const float result = min + scaled;
  // Rounding may step just past an end; both ends are part of the range.
  const float lo = min < max ? min : max;
  const float hi = min < max ? max : min;
  if (result < lo) return lo;
  if (result > hi) return hi;
  return result;
}

glm::vec2 Pcg32::insideUnitCircle() {
  for (;;) {
    const float u = value();
    const float v = value();
    const float x = u * 2.0f - 1.0f;  // exact doubling: no fusing hazard
    const float y = v * 2.0f - 1.0f;
    const float xx = x * x;
    const float yy = y * y;
    const float lengthSquared = xx + yy;
    if (lengthSquared <= 1.0f) return {x, y};
  }
}

namespace {
Pcg32& Shared() { return Engine::Current().Get<SharedRandom>().generator; }
}  // namespace

void Random::Seed(std::uint64_t seed) { Shared().Seed(seed); }
RandomState Random::GetState() { return Shared().GetState(); }
void Random::SetState(const RandomState& state) { Shared().SetState(state); }
int Random::Range(int min, int max) { return Shared().Range(min, max); }
float Random::Range(float min, float max) { return Shared().Range(min, max); }
float Random::value() { return Shared().value(); }
glm::vec2 Random::insideUnitCircle() { return Shared().insideUnitCircle(); }
Pcg32& Random::Generator() { return Shared(); }

}  // namespace engine
