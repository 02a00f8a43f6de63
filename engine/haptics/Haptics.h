#pragma once
// Haptic feedback, headless: every effect the game plays is kept as a recorded pulse that tests
// read (what, on which frame, for how long, whether it was cut short). The library's presets
// obey one global enable switch; the device's plain vibration does not, as on a phone, where it
// is a separate platform call. Kept per engine, so every test starts enabled and with no pulse.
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

struct HapticPulse {
  enum class Kind { Preset, Vibration };
  Kind kind = Kind::Preset;
  /// Meaningful for Kind::Preset only.
  HapticPreset preset = HapticPreset::Selection;
  /// The frame count when it started (0 between engine start and the first frame).
  std::int64_t frame = 0;
  /// Unscaled time, microseconds.
  std::int64_t startUs = 0;
  /// When it ends (or ended): start plus its duration, or the moment StopAll cut it short.
  std::int64_t endUs = 0;
  bool stopped = false;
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
  /// The global enable switch of every later preset; true at start. Turning it off does not
  /// stop what is playing.
  static void SetHapticsActive(bool active);
  static bool HapticsActive();
  /// Cuts every pulse still playing short at the current time (also when the switch is off).
  static void StopAllHaptics();
  /// Some pulse is still playing at the current unscaled time.
  static bool IsPlaying();
  /// Every pulse played on the current engine, oldest first.
  static const std::vector<HapticPulse>& Pulses();
  /// How often StopAllHaptics was called, whether or not anything was playing.
  static int StopCalls();

 private:
  static HapticsState& State();
};

}  // namespace engine
