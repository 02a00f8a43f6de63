#pragma once
// The engine's random numbers: our own PCG32 (XSH RR, 64-bit state) and our own range
// mapping, so a seed gives the same sequence on every compiler and standard library.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"

namespace engine {

/// The whole state of a generator; copy it to replay the draws that follow.
struct RandomState {
  std::uint64_t state = 0;
  std::uint64_t increment = 0;
  friend bool operator==(const RandomState&, const RandomState&) = default;
};

/// A PCG32 generator usable on its own. Each operation documents how many raw draws it takes.
class Pcg32 {
 public:
  /// The stream used when only a seed is given.
  static constexpr std::uint64_t kDefaultStream = 54;

  explicit Pcg32(std::uint64_t seed = 0, std::uint64_t stream = kDefaultStream) { Seed(seed, stream); }

  /// Restarts the sequence from a seed; generators on different streams never share a sequence.
  void Seed(std::uint64_t seed, std::uint64_t stream = kDefaultStream);
  RandomState GetState() const { return state_; }
  void SetState(const RandomState& state) { state_ = state; }

  /// One raw 32-bit draw.
  std::uint32_t NextUInt();
  /// Uniform integer in [min, max): one draw, more only on Lemire's rare rejection.
  /// max <= min gives min without a draw.
  int Range(int min, int max);
  /// Uniform float between min and max, both included: one draw.
  float Range(float min, float max);
  /// Uniform float in [0, 1], both included: one draw (24 bits, on a grid of 1/(2^24-1)).
  float value();
  /// Uniform point inside or on the unit circle: two draws per try, tries repeat until inside.
  glm::vec2 insideUnitCircle();

 private:
  RandomState state_;
};

/// The engine's shared generator (a facility). Starts from a fixed seed so runs repeat.
class SharedRandom : public Facility {
 public:
  static constexpr std::uint64_t kInitialSeed = 0x0D0E;
  explicit SharedRandom(Engine&) : generator(kInitialSeed) {}
  Pcg32 generator;
};

/// Static access to the current engine's shared generator, as game code uses it.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  static RandomState GetState();
  static void SetState(const RandomState& state);
  /// Integer in [min, max); max <= min gives min without a draw.
  static int Range(int min, int max);
  /// Float between min and max, both included.
  static float Range(float min, float max);
  /// Float in [0, 1], both included.
  static float value();
  static glm::vec2 insideUnitCircle();
  /// The shared generator itself.
  static Pcg32& Generator();
};

}  // namespace engine
