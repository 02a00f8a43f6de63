/*
 * Advances the registered sources once per Update stage by the unscaled frame time. The
 * constructor hooks the handler and Shutdown unhooks it; the list holds plain pointers it does not
 * own, so a source must unregister before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  handler_ = engine_.AddStageHandler(FrameStage::Update, [this] { Advance(); });
}

void AudioSystem::Shutdown() {
  engine_.RemoveStageHandler(FrameStage::Update, handler_);
  sources_.clear();
}

void AudioSystem::Register(AudioSource* source) {
  // A duplicate entry would advance the source twice a frame.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) { std::erase(sources_, source); }

void AudioSystem::Advance() {
  // Audio runs on device time: the time scale does not slow it.
  const std::int64_t delta = engine_.GetClock().unscaledDeltaUs;
  for (AudioSource* source : sources_) source->Advance(delta);
}

}  // namespace engine
