#include "engine/haptics/Haptics.h"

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
  return 0;
}

HapticsState& Haptics::State() { return Engine::Current().Get<HapticsState>(); }

namespace {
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
  Record(state, HapticPulse{HapticPulse::Kind::Preset, preset}, PresetDurationUs(preset));
}

void Haptics::Vibrate() { Record(State(), HapticPulse{HapticPulse::Kind::Vibration}, kVibrationDurationUs); }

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
  for (const auto& pulse : state.pulses) {
    if (pulse.endUs > now) return true;
  }
  return false;
}

const std::vector<HapticPulse>& Haptics::Pulses() { return State().pulses; }
int Haptics::StopCalls() { return State().stopCalls; }

}  // namespace engine
