#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kDt = 1.0 / 60.0;
constexpr std::int64_t kDtUs = 16'667;  // kDt rounded to whole microseconds, as Step does

TEST(Haptics, RecordsEachPulseWithItsFrameStartAndLength) {
  Engine engine;
  engine.RunFrames(2, kDt);
  Haptics::PlayPreset(HapticPreset::MediumImpact);
  Haptics::Vibrate();

  const auto& pulses = Haptics::Pulses();
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_EQ(pulses[0].kind, HapticPulse::Kind::Preset);
  EXPECT_EQ(pulses[0].preset, HapticPreset::MediumImpact);
  EXPECT_EQ(pulses[0].frame, 2);
  EXPECT_EQ(pulses[0].startUs, 2 * kDtUs);
  EXPECT_EQ(pulses[0].endUs, 2 * kDtUs + PresetDurationUs(HapticPreset::MediumImpact));
  EXPECT_EQ(pulses[1].kind, HapticPulse::Kind::Vibration);
  EXPECT_EQ(pulses[1].endUs - pulses[1].startUs, kVibrationDurationUs);
  EXPECT_FALSE(pulses[0].stopped);
}

TEST(Haptics, TheSwitchGatesPresetsButNotThePlainVibration) {
  Engine engine;
  EXPECT_TRUE(Haptics::HapticsActive());
  Haptics::SetHapticsActive(false);
  Haptics::PlayPreset(HapticPreset::Selection);
  Haptics::Vibrate();
  ASSERT_EQ(Haptics::Pulses().size(), 1u);
  EXPECT_EQ(Haptics::Pulses()[0].kind, HapticPulse::Kind::Vibration);

  Haptics::SetHapticsActive(true);
  Haptics::PlayPreset(HapticPreset::Selection);
  EXPECT_EQ(Haptics::Pulses().size(), 2u);
}

TEST(Haptics, APulsePlaysForItsLengthOfUnscaledTime) {
  Engine engine;
  engine.SetTimeScale(0);
  Haptics::PlayPreset(HapticPreset::Success);  // 200 ms
  const int framesInside = static_cast<int>(PresetDurationUs(HapticPreset::Success) / kDtUs);
  engine.RunFrames(framesInside, kDt);
  EXPECT_TRUE(Haptics::IsPlaying());
  engine.Step(kDt);
  EXPECT_FALSE(Haptics::IsPlaying());
}

TEST(Haptics, StopAllCutsOnlyWhatIsStillPlaying) {
  Engine engine;
  Haptics::PlayPreset(HapticPreset::Selection);  // 20 ms: over after two frames
  engine.RunFrames(2, kDt);
  Haptics::PlayPreset(HapticPreset::Failure);
  Haptics::SetHapticsActive(false);
  EXPECT_TRUE(Haptics::IsPlaying()) << "switching off does not stop what plays";

  Haptics::StopAllHaptics();
  EXPECT_FALSE(Haptics::IsPlaying());
  const auto& pulses = Haptics::Pulses();
  EXPECT_FALSE(pulses[0].stopped);
  EXPECT_EQ(pulses[0].endUs, PresetDurationUs(HapticPreset::Selection));
  EXPECT_TRUE(pulses[1].stopped);
  EXPECT_EQ(pulses[1].endUs, 2 * kDtUs);

  Haptics::StopAllHaptics();
  EXPECT_EQ(Haptics::StopCalls(), 2);
}

TEST(Haptics, EveryEngineStartsEnabledAndEmpty) {
  {
    Engine first;
    Haptics::SetHapticsActive(false);
    Haptics::Vibrate();
  }
  Engine second;
  EXPECT_TRUE(Haptics::HapticsActive());
  EXPECT_TRUE(Haptics::Pulses().empty());
  EXPECT_EQ(Haptics::StopCalls(), 0);
}

}  // namespace
}  // namespace engine
