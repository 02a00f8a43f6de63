#pragma once
// Mixer groups and snapshots, by name. Nothing is mixed: a group is where a source says its
// output goes, and a snapshot transition is recorded on the engine for callers and tests to read.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// An output of a mixer; none when its name is empty.
struct AudioMixerGroup {
  std::string mixer;
  std::string name;

  bool IsNone() const { return name.empty(); }
  bool operator==(const AudioMixerGroup& other) const = default;
};

/// A stored state of a mixer.
struct AudioMixerSnapshot {
  std::string mixer;
  std::string name;

  bool IsNone() const { return name.empty(); }
  bool operator==(const AudioMixerSnapshot& other) const = default;
  /// Moves its mixer to this snapshot over `seconds` (recorded, see AudioMixers).
  void TransitionTo(float seconds) const;
};

/// One recorded move of a mixer to a snapshot.
struct SnapshotTransition {
  AudioMixerSnapshot snapshot;
  float duration = 0.0f;
  /// Frame count when it was asked for.
  std::int64_t frame = 0;
};

class AudioMixers {
 public:
  /// Records the move; a none snapshot is ignored.
  static void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
  /// Every move asked for on the current engine, oldest first.
  static const std::vector<SnapshotTransition>& Transitions();
  /// The name of the snapshot the mixer was last moved to; empty when never.
  static std::string CurrentSnapshot(std::string_view mixer);
};

}  // namespace engine
