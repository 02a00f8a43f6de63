/*
 * Keeps snapshot moves as a list in the current engine's AudioSystem and answers queries from it.
 * A move counts as current once recorded, whatever its duration.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

void AudioMixerSnapshot::TransitionTo(float seconds) const { AudioMixers::TransitionToSnapshot(*this, seconds); }

void AudioMixers::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds) {
  if (snapshot.IsNone()) return;
  Engine& engine = Engine::Current();
  engine.Get<AudioSystem>().transitions.push_back(
      SnapshotTransition{snapshot, seconds, engine.GetClock().frameCount});
}

const std::vector<SnapshotTransition>& AudioMixers::Transitions() {
  return Engine::Current().Get<AudioSystem>().transitions;
}

std::string AudioMixers::CurrentSnapshot(std::string_view mixer) {
  const auto& all = Transitions();
  // Newest first, so after moves to A and then B on one mixer the answer is B.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (it->snapshot.mixer == mixer) return it->snapshot.name;
  }
  return {};
}

}  // namespace engine
