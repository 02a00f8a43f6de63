/*
 * Advances a clock over keyframed tracks and poses their transforms. Update moves time_ and calls
 * Evaluate, which only reads the time, so manual scrubbing is SetTime followed by Evaluate.
 */
#include "engine/animation/PlayableDirector.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

namespace engine {

void PlayableDirector::Play() {
  state_ = PlayState::Playing;
  // Shows the pose at once instead of at the next Update.
  Evaluate();
}

void PlayableDirector::Pause() {
  if (state_ == PlayState::Playing) state_ = PlayState::Paused;
}

void PlayableDirector::Stop() {
  state_ = PlayState::Stopped;
  time_ = 0.0;
}

// The inner max keeps the upper bound from falling below 0, which std::clamp requires.
void PlayableDirector::SetTime(double seconds) { time_ = std::clamp(seconds, 0.0, std::max(duration, 0.0)); }

void PlayableDirector::Evaluate() {
  ++evaluations_;
  for (const TransformTrack& track : tracks) {
    Transform* target = track.target.Get();
    if (!target || track.keys.empty()) continue;
    const auto& keys = track.keys;
    // Looks for the first key strictly later than the time, so a.time <= time_ < b.time below and
    // the division never meets a zero span.
    auto after = std::find_if(keys.begin(), keys.end(), [this](const TransformKey& k) { return k.time > time_; });
    if (after == keys.begin() || after == keys.end()) {
      const TransformKey& key = after == keys.begin() ? keys.front() : keys.back();
      target->SetLocalPosition(key.localPosition);
      target->SetLocalEulerAngles(key.localEulerAngles);
      continue;
    }
    const TransformKey& a = *(after - 1);
    const TransformKey& b = *after;
    const float t = static_cast<float>((time_ - a.time) / (b.time - a.time));
    target->SetLocalPosition(a.localPosition + (b.localPosition - a.localPosition) * t);
    const glm::quat qa = EulerToQuat(a.localEulerAngles);
    glm::quat qb = EulerToQuat(b.localEulerAngles);
    // A quaternion and its negative are the same rotation; matching signs keeps the blend on the
    // shorter arc.
    if (glm::dot(qa, qb) < 0.0f) qb = -qb;
    target->SetLocalRotation(glm::normalize(glm::slerp(qa, qb, t)));
  }
}

void PlayableDirector::Update() {
  if (state_ != PlayState::Playing || timeUpdateMode != DirectorUpdateMode::GameTime) return;
  time_ = std::min(time_ + static_cast<double>(Time::deltaTime()), std::max(duration, 0.0));
  Evaluate();
  if (time_ >= duration) {
    // Set before the event, so handlers read Stopped and a state they set is not overwritten.
    state_ = PlayState::Stopped;
    stopped.Invoke();
  }
}

}  // namespace engine
