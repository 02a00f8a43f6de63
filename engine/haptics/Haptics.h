#pragma once
// Haptic feedback, headless: every effect the game plays is kept as a recorded pulse that tests
// read (what, on which frame, for how long, whether it was cut short). The library's presets
// obey one global enable switch; the device's plain vibration does not, as on a phone, where it
// is a separate platform call. Constant vibrations (amplitude and frequency that may change
// while they play) and emphasis taps belong to the library and obey the switch too. Kept per
// engine, so every test starts enabled and with no pulse.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

/// The presets of the haptics library.
enum class HapticPreset : int {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};
const char* ToString(HapticPreset preset);

/// How long a preset plays, in microseconds of unscaled time.
std::int64_t PresetDurationUs(HapticPreset preset);
/// How long the device's plain vibration plays, in microseconds of unscaled time.
inline constexpr std::int64_t kVibrationDurationUs = 400'000;

/// How long an emphasis tap plays, in microseconds of unscaled time.
inline constexpr std::int64_t kEmphasisDurationUs = 50'000;

/// A change of a playing constant vibration.
struct HapticChange {
  std::int64_t frame = 0;
  /// Unscaled time, microseconds.
  std::int64_t atUs = 0;
  float amplitude = 0;
  float frequency = 0;
};

struct HapticPulse {
  enum class Kind { Preset, Vibration, Constant, Emphasis };
  Kind kind = Kind::Preset;
  /// Meaningful for Kind::Preset only.
  HapticPreset preset = HapticPreset::Selection;
  /// Constant and Emphasis: the values it started with, each in [0, 1].
  float amplitude = 0;
  float frequency = 0;
  /// Constant only: every change while it played, oldest first.
  std::vector<HapticChange> changes;
  /// The frame count when it started (0 between engine start and the first frame).
  std::int64_t frame = 0;
  /// Unscaled time, microseconds.
  std::int64_t startUs = 0;
  /// When it ends (or ended): start plus its duration, or the moment StopAll cut it short.
  std::int64_t endUs = 0;
  bool stopped = false;

  /// The amplitude and frequency now: the last change, else the start values.
  float currentAmplitude() const { return changes.empty() ? amplitude : changes.back().amplitude; }
  float currentFrequency() const { return changes.empty() ? frequency : changes.back().frequency; }
};

/// A constant vibration started by Haptics::PlayConstant. Empty (every call does nothing) when
/// the switch was off. Belongs to the engine it was made on.
class HapticHandle {
 public:
  HapticHandle() = default;
  bool IsValid() const { return index_ >= 0; }
  /// Still playing at the current unscaled time.
  bool IsPlaying() const;
  /// Changes apply while it plays; after its end they do nothing. Values are clamped to [0, 1].
  void SetAmplitude(float amplitude);
  void SetFrequency(float frequency);
  void Update(float amplitude, float frequency);
  /// Cuts it short at the current time (nothing once it has ended).
  void Stop();
  /// The recorded pulse; null for an empty handle.
  const HapticPulse* Pulse() const;

 private:
  friend class Haptics;
  explicit HapticHandle(int index) : index_(index) {}
  int index_ = -1;
};

/// The current engine's haptics state.
class HapticsState : public Facility {
 public:
  explicit HapticsState(Engine& engine) : engine_(engine) {}
  bool enabled = true;
  std::vector<HapticPulse> pulses;
  int stopCalls = 0;
  std::int64_t NowUs() const { return engine_.GetClock().unscaledTimeUs; }

 private:
  Engine& engine_;
};

class Haptics {
 public:
  /// Plays a preset: recorded when the global switch is on, ignored when it is off.
  static void PlayPreset(HapticPreset preset);
  /// The device's plain vibration: always recorded, the global switch does not apply.
  static void Vibrate();
  /// A constant vibration of `durationSeconds` (unscaled time); amplitude and frequency are
  /// clamped to [0, 1]. Recorded, and a live handle returned, only while the switch is on.
  static HapticHandle PlayConstant(float amplitude, float frequency, float durationSeconds);
  /// Changes every constant vibration still playing (see HapticHandle::Update).
  static void UpdatePlayingConstants(float amplitude, float frequency);
  /// One short tap (kEmphasisDurationUs) of that amplitude and frequency, clamped to [0, 1];
  /// recorded only while the switch is on.
  static void PlayEmphasis(float amplitude, float frequency);
  /// The global enable switch of every later preset; true at start. Turning it off does not
  /// stop what is playing.
  static void SetHapticsActive(bool active);
  static bool HapticsActive();
  /// Cuts every pulse still playing short at the current time, constant vibrations included
  /// (also when the switch is off).
  static void StopAllHaptics();
  /// Some pulse is still playing at the current unscaled time.
  static bool IsPlaying();
  /// Every pulse played on the current engine, oldest first.
  static const std::vector<HapticPulse>& Pulses();
  /// How often StopAllHaptics was called, whether or not anything was playing.
  static int StopCalls();

 private:
  friend class HapticHandle;
  static HapticsState& State();
};

}  // namespace engine
