/*
 * Repeats a haptic tap in a coroutine that ends once playing_ is cleared or its generation is
 * outdated.
 */
#include "engine/haptics/EmphasisLoop.h"

#include "engine/haptics/Haptics.h"
#include "engine/scene/Routine.h"

namespace engine {

void EmphasisLoop::Start(Behaviour& owner) {
  if (IsPlaying()) return;
  playing_ = true;
  const std::uint64_t generation = ++generation_;
  routine_ = owner.StartRoutine(Run(generation));
  if (!routine_) playing_ = false;
}

Routine EmphasisLoop::Run(std::uint64_t generation) {
  // After Stop and a quick Start, a loop waiting with generation 1 wakes to find 2 and exits.
  while (playing_ && generation == generation_) {
    Haptics::PlayEmphasis(amplitude_, frequency_);
    const float period = period_;
    co_await routine::Seconds(period);
  }
}

}  // namespace engine
