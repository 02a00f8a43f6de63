#pragma once
// A repeating emphasis tap, as continuous feedback while a finger works: Start plays a tap at
// once and one more after each period of scaled time, on its owner's routines, until Stop. A
// Start while it runs does nothing; a Stop ends it before its next tap, and a Start after a Stop
// begins a new loop on its own schedule (the old one never taps again, however soon the new one
// starts). It ends with its owner's routines (its object going inactive or destroyed), and is
// then no longer playing.
#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

class EmphasisLoop {
 public:
  EmphasisLoop(float amplitude, float frequency, float periodSeconds)
      : amplitude_(amplitude), frequency_(frequency), period_(periodSeconds) {}

  /// Nothing while it runs, or when the owner cannot run routines (not active).
  void Start(Behaviour& owner);
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_ && routine_.IsRunning(); }

 private:
  Routine Run(std::uint64_t generation);

  float amplitude_;
  float frequency_;
  float period_;
  bool playing_ = false;
  RoutineHandle routine_;
  // Each Start after a Stop is a new loop; a loop whose generation is past ends.
  std::uint64_t generation_ = 0;
};

}  // namespace engine
