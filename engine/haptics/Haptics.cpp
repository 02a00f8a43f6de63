/*
 * Records each haptic effect as a pulse with a start and an end on the engine's unscaled clock.
 * Nothing ticks: whether a pulse is playing is worked out by comparing endUs with the current
 * time. The functions here append pulses and do not remove them, which lets a handle refer to its
 * pulse by index. Stopping pulls endUs back to now, and updates add to the pulse's change list,
 * leaving its start values intact.
 */
#include "engine/haptics/Haptics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

const char* ToString(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
  }
  return "Unknown";
}

std::int64_t PresetDurationUs(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return 20'000;
    case HapticPreset::LightImpact: return 40'000;
    case HapticPreset::SoftImpact: return 50'000;
    case HapticPreset::RigidImpact: return 50'000;
    case HapticPreset::MediumImpact: return 60'000;
    case HapticPreset::HeavyImpact: return 80'000;
    // The notification presets are short patterns of several taps.
    case HapticPreset::Success: return 200'000;
    case HapticPreset::Warning: return 250'000;
    case HapticPreset::Failure: return 300'000;
  }
  // A value outside the enumerators gets zero length, so its pulse ends the moment it starts.
  return 0;
}

HapticsState& Haptics::State() { return Engine::Current().Get<HapticsState>(); }

namespace {
HapticPulse OfKind(HapticPulse::Kind kind) {
  HapticPulse pulse;
  pulse.kind = kind;
  return pulse;
}

// Stamps frame and times, so callers fill in only the kind and its values. A Selection preset
// recorded at 1'000'000 us ends at 1'020'000.
void Record(HapticsState& state, HapticPulse pulse, std::int64_t durationUs) {
  pulse.frame = Engine::Current().GetClock().frameCount;
  pulse.startUs = state.NowUs();
  pulse.endUs = pulse.startUs + durationUs;
  state.pulses.push_back(pulse);
}
}  // namespace

void Haptics::PlayPreset(HapticPreset preset) {
  auto& state = State();
  if (!state.enabled) return;
  HapticPulse pulse = OfKind(HapticPulse::Kind::Preset);
  pulse.preset = preset;
  Record(state, std::move(pulse), PresetDurationUs(preset));
}

void Haptics::Vibrate() { Record(State(), OfKind(HapticPulse::Kind::Vibration), kVibrationDurationUs); }

namespace {
// NaN compares false against both bounds, so std::clamp would pass it through; here it becomes 0,
// while 1.7 becomes 1.
float Unit(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

HapticPulse Shaped(HapticPulse::Kind kind, float amplitude, float frequency) {
  HapticPulse pulse = OfKind(kind);
  pulse.amplitude = Unit(amplitude);
  pulse.frequency = Unit(frequency);
  return pulse;
}

void Change(HapticsState& state, HapticPulse& pulse, float amplitude, float frequency) {
  // A pulse whose endUs equals now counts as ended, the same boundary IsPlaying uses.
  if (pulse.kind != HapticPulse::Kind::Constant || pulse.endUs <= state.NowUs()) return;
  pulse.changes.push_back(
      HapticChange{Engine::Current().GetClock().frameCount, state.NowUs(), Unit(amplitude), Unit(frequency)});
}
}  // namespace

HapticHandle Haptics::PlayConstant(float amplitude, float frequency, float durationSeconds) {
  auto& state = State();
  if (!state.enabled) return {};
  // Zero, negative and NaN durations fail the comparison and give a pulse of zero length; 0.25 s
  // becomes 250'000 us.
  const std::int64_t durationUs =
      durationSeconds > 0 ? static_cast<std::int64_t>(std::llround(static_cast<double>(durationSeconds) * 1e6)) : 0;
  Record(state, Shaped(HapticPulse::Kind::Constant, amplitude, frequency), durationUs);
  // Record has just appended the pulse, so the last index is its own. An index stays good when the
  // vector reallocates, which a pointer would not.
  return HapticHandle(static_cast<int>(state.pulses.size()) - 1);
}

void Haptics::UpdatePlayingConstants(float amplitude, float frequency) {
  auto& state = State();
  for (auto& pulse : state.pulses) Change(state, pulse, amplitude, frequency);
}

void Haptics::PlayEmphasis(float amplitude, float frequency) {
  auto& state = State();
  if (!state.enabled) return;
  Record(state, Shaped(HapticPulse::Kind::Emphasis, amplitude, frequency), kEmphasisDurationUs);
}

// Looks the index up in the current engine's pulses on each call. Use the pointer at once:
// recording another pulse may move the vector's storage.
const HapticPulse* HapticHandle::Pulse() const {
  if (index_ < 0) return nullptr;
  auto& pulses = Haptics::State().pulses;
  return static_cast<std::size_t>(index_) < pulses.size() ? &pulses[static_cast<std::size_t>(index_)] : nullptr;
}

bool HapticHandle::IsPlaying() const {
  const HapticPulse* pulse = Pulse();
  return pulse && pulse->endUs > Haptics::State().NowUs();
}

void HapticHandle::Update(float amplitude, float frequency) {
  if (Pulse() == nullptr) return;
  auto& state = Haptics::State();
  Change(state, state.pulses[static_cast<std::size_t>(index_)], amplitude, frequency);
}

void HapticHandle::SetAmplitude(float amplitude) {
  // Update sets both values, so the current frequency is read back and passed on unchanged.
  if (const HapticPulse* pulse = Pulse()) Update(amplitude, pulse->currentFrequency());
}

void HapticHandle::SetFrequency(float frequency) {
  if (const HapticPulse* pulse = Pulse()) Update(pulse->currentAmplitude(), frequency);
}

void HapticHandle::Stop() {
  if (Pulse() == nullptr) return;
  auto& state = Haptics::State();
  auto& pulse = state.pulses[static_cast<std::size_t>(index_)];
  const auto now = state.NowUs();
  // A pulse that has already ended keeps its natural endUs and is not marked stopped.
  if (pulse.endUs > now) {
    pulse.endUs = now;
    pulse.stopped = true;
  }
}

void Haptics::SetHapticsActive(bool active) { State().enabled = active; }
bool Haptics::HapticsActive() { return State().enabled; }

void Haptics::StopAllHaptics() {
  auto& state = State();
  ++state.stopCalls;
  const auto now = state.NowUs();
  for (auto& pulse : state.pulses) {
    if (pulse.endUs > now) {
      pulse.endUs = now;
      pulse.stopped = true;
    }
  }
}

bool Haptics::IsPlaying() {
  auto& state = State();
  const auto now = state.NowUs();
  // Pulses of different lengths overlap, so the newest need not be the last to end and checking it
  // alone would not do.
  for (const auto& pulse : state.pulses) {
    if (pulse.endUs > now) return true;
  }
  return false;
}

const std::vector<HapticPulse>& Haptics::Pulses() { return State().pulses; }
int Haptics::StopCalls() { return State().stopCalls; }

}  // namespace engine
