#pragma once
// The engine's audio facility: the live audio sources, advanced once a frame in the Update
// stage after the components' Update, and the snapshot transitions asked of the mixers.
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSource;

class AudioSystem : public Facility {
 public:
  explicit AudioSystem(Engine& engine);
  void Shutdown() override;

  void Register(AudioSource* source);
  void Unregister(AudioSource* source);

  std::vector<SnapshotTransition> transitions;

 private:
  void Advance();

  Engine& engine_;
  /// In the order they woke: the order playback advances in.
  std::vector<AudioSource*> sources_;
  SubscriptionId handler_ = 0;
};

}  // namespace engine
