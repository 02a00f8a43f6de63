#pragma once
// A timeline player: keyframed tracks that pose transforms, evaluated at a time the director
// advances itself (game time) or that game code sets by hand (manual) to scrub through it.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

enum class DirectorUpdateMode : std::uint8_t { GameTime, Manual };
enum class PlayState : std::uint8_t { Stopped, Paused, Playing };

/// One key of a transform track: the local pose at `time` seconds.
struct TransformKey {
  double time = 0.0;
  glm::vec3 localPosition{0.0f};
  glm::vec3 localEulerAngles{0.0f};
};

/// A track bound to one transform; keys in time order.
struct TransformTrack {
  Ref<Transform> target;
  std::vector<TransformKey> keys;
};

class PlayableDirector : public Behaviour {
 public:
  ENGINE_AUTHORED(PlayableDirector, tracks, duration, timeUpdateMode)
  std::vector<TransformTrack> tracks;
  /// Seconds; the time runs from 0 to it.
  double duration = 0.0;
  DirectorUpdateMode timeUpdateMode = DirectorUpdateMode::GameTime;

  /// Plays from the current time (from 0 once stopped); each Update in game time adds the frame's
  /// scaled time, evaluates, and at `duration` holds the last pose, stops and raises `stopped`.
  void Play();
  /// Keeps the time and pose; a later Play goes on from there.
  void Pause();
  /// Ends playing and puts the time back to 0 without evaluating (the pose stays).
  void Stop();
  double time() const { return time_; }
  /// Clamped to 0 .. duration; nothing is posed until Evaluate (or a playing frame).
  void SetTime(double seconds);
  /// Poses every bound transform at the current time: linear between the two keys around it
  /// (rotation the shorter way), the first key's pose before it and the last's after it. A track
  /// without keys or whose target is gone poses nothing.
  void Evaluate();
  PlayState state() const { return state_; }
  std::int64_t evaluations() const { return evaluations_; }

  /// Raised when playing reaches the end (not by Stop).
  Event<> stopped;

 protected:
  void Update() override;

 private:
  double time_ = 0.0;
  PlayState state_ = PlayState::Stopped;
  std::int64_t evaluations_ = 0;
};

}  // namespace engine
