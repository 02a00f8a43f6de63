/*
 * Checks the record that Haptics keeps of its pulses: kind, frame, start and end in microseconds,
 * and any changes made while they play. The static calls act on the engine that is alive, so each
 * test creates one first, and its steps move the time that ends a pulse. Pulses stay in the list
 * after they end, which lets the tests read them back by index. Constant vibrations also return a
 * handle for changing or stopping them.
 */
#include "engine/haptics/Haptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr std::int64_t kDtUs = 16'667;  // kDefaultDelta rounded to whole microseconds, as Step does

TEST(Haptics, RecordsEachPulseWithItsFrameStartAndLength) {
  Engine engine;
  // Two frames put the next pulses on frame 2, starting at 2 * 16,667 = 33,334 us.
  engine.RunFrames(2, kDefaultDelta);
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
  // Refused while the switch is off, and not recorded either: the list holds the vibration alone.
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
  // Scaled time stands still from here on, so the pulse can end only if its length is measured in
  // unscaled time.
  engine.SetTimeScale(0);
  Haptics::PlayPreset(HapticPreset::Success);  // 200 ms
  // 200,000 / 16,667 rounds down to 11 frames, or 183,337 us, when the pulse still plays. The
  // twelfth frame reaches 200,004 us and ends it.
  const int framesInside = static_cast<int>(PresetDurationUs(HapticPreset::Success) / kDtUs);
  engine.RunFrames(framesInside, kDefaultDelta);
  EXPECT_TRUE(Haptics::IsPlaying());
  engine.Step(kDefaultDelta);
  EXPECT_FALSE(Haptics::IsPlaying());
}

TEST(Haptics, StopAllCutsOnlyWhatIsStillPlaying) {
  Engine engine;
  Haptics::PlayPreset(HapticPreset::Selection);  // 20 ms: over after two frames
  engine.RunFrames(2, kDefaultDelta);
  Haptics::PlayPreset(HapticPreset::Failure);
  Haptics::SetHapticsActive(false);
  EXPECT_TRUE(Haptics::IsPlaying()) << "switching off does not stop what plays";

  Haptics::StopAllHaptics();
  EXPECT_FALSE(Haptics::IsPlaying());
  const auto& pulses = Haptics::Pulses();
  EXPECT_FALSE(pulses[0].stopped);
  // The first pulse ran out by itself, so it keeps its natural end of 20,000 us and not the time
  // of the stop.
  EXPECT_EQ(pulses[0].endUs, PresetDurationUs(HapticPreset::Selection));
  EXPECT_TRUE(pulses[1].stopped);
  // Started and stopped within the same frame, so its end equals its start.
  EXPECT_EQ(pulses[1].endUs, 2 * kDtUs);

  Haptics::StopAllHaptics();
  // Calls are counted, not pulses cut: the second call found nothing playing and still counts.
  EXPECT_EQ(Haptics::StopCalls(), 2);
}

TEST(Haptics, EveryEngineStartsEnabledAndEmpty) {
  {
    // The block destroys the first engine before the second is built, so a switch or pulse that
    // outlived its engine would show up below.
    Engine first;
    Haptics::SetHapticsActive(false);
    Haptics::Vibrate();
  }
  Engine second;
  EXPECT_TRUE(Haptics::HapticsActive());
  EXPECT_TRUE(Haptics::Pulses().empty());
  EXPECT_EQ(Haptics::StopCalls(), 0);
}

TEST(ConstantHaptics, RecordStartChangesAndEndWhileTheyPlay) {
  Engine engine;
  engine.RunFrames(2, kDefaultDelta);
  const std::int64_t startUs = 2 * kDtUs;
  HapticHandle loop = Haptics::PlayConstant(0.22f, 0.22f, 5.0f);
  ASSERT_TRUE(loop.IsValid());
  EXPECT_TRUE(loop.IsPlaying());
  engine.RunFrames(3, kDefaultDelta);
  loop.SetAmplitude(0.44f);
  engine.Step(kDefaultDelta);
  Haptics::UpdatePlayingConstants(0.34f, 0.16f);
  loop.SetFrequency(2.0f);  // clamped to 1

  const HapticPulse& pulse = *loop.Pulse();
  EXPECT_EQ(pulse.kind, HapticPulse::Kind::Constant);
  EXPECT_EQ(pulse.frame, 2);
  EXPECT_EQ(pulse.startUs, startUs);
  // The end is set at the start from the requested length: 33,334 + 5,000,000 us. An early stop
  // moves it back.
  EXPECT_EQ(pulse.endUs, startUs + 5'000'000);
  // The pulse keeps the values it started with. Later ones go to the list of changes.
  EXPECT_EQ(pulse.amplitude, 0.22f);
  EXPECT_EQ(pulse.frequency, 0.22f);
  ASSERT_EQ(pulse.changes.size(), 3u);
  EXPECT_EQ(pulse.changes[0].frame, 5);
  EXPECT_EQ(pulse.changes[0].atUs, 5 * kDtUs);
  EXPECT_EQ(pulse.changes[0].amplitude, 0.44f);
  // Each change holds both values, so setting the amplitude carries the current frequency along.
  EXPECT_EQ(pulse.changes[0].frequency, 0.22f);
  EXPECT_EQ(pulse.changes[1].frame, 6);
  EXPECT_EQ(pulse.changes[1].amplitude, 0.34f);
  EXPECT_EQ(pulse.changes[1].frequency, 0.16f);
  // The amplitude carried along is the one from the latest change, 0.34, and not the 0.22 it
  // started with.
  EXPECT_EQ(pulse.changes[2].amplitude, 0.34f);
  EXPECT_EQ(pulse.changes[2].frequency, 1.0f);

  loop.Stop();
  EXPECT_FALSE(loop.IsPlaying());
  EXPECT_TRUE(loop.Pulse()->stopped);
  // Three frames and one more after frame 2 make frame 6, so the end moves from 5,033,334 to
  // 100,002 us.
  EXPECT_EQ(loop.Pulse()->endUs, 6 * kDtUs);
  loop.SetAmplitude(0.9f);
  Haptics::UpdatePlayingConstants(0.9f, 0.9f);
  EXPECT_EQ(loop.Pulse()->changes.size(), 3u) << "an ended vibration takes no change";
}

TEST(ConstantHaptics, StopAllCutsThemAndTheSwitchGatesThemWithEmphasisTaps) {
  Engine engine;
  HapticHandle first = Haptics::PlayConstant(0.5f, 0.2f, 1.0f);
  Haptics::PlayEmphasis(0.39f, 0.2f);
  engine.Step(kDefaultDelta);
  Haptics::StopAllHaptics();
  EXPECT_FALSE(Haptics::IsPlaying());
  EXPECT_TRUE(first.Pulse()->stopped);
  EXPECT_EQ(first.Pulse()->endUs, kDtUs);
  const HapticPulse& tap = Haptics::Pulses()[1];
  EXPECT_EQ(tap.kind, HapticPulse::Kind::Emphasis);
  EXPECT_EQ(tap.amplitude, 0.39f);
  EXPECT_EQ(tap.endUs, kDtUs) << "cut short too: 50 ms had not passed";

  Haptics::SetHapticsActive(false);
  HapticHandle off = Haptics::PlayConstant(0.5f, 0.2f, 1.0f);
  Haptics::PlayEmphasis(1.0f, 0.1f);
  // With the switch off the caller still gets a handle, but an invalid one. Changing or stopping
  // it does nothing and its pulse is null, so callers need no check of their own.
  EXPECT_FALSE(off.IsValid());
  off.SetAmplitude(1.0f);
  off.Stop();
  EXPECT_EQ(off.Pulse(), nullptr);
  EXPECT_EQ(Haptics::Pulses().size(), 2u);

  Haptics::SetHapticsActive(true);
  Haptics::PlayEmphasis(1.0f, 0.1f);
  // 50,000 / 16,667 rounds down to 2 frames: at 33,334 us the tap still plays, and the third
  // frame, at 50,001 us, is just past its end.
  engine.RunFrames(static_cast<int>(kEmphasisDurationUs / kDtUs), kDefaultDelta);
  EXPECT_TRUE(Haptics::IsPlaying());
  engine.Step(kDefaultDelta);
  EXPECT_FALSE(Haptics::IsPlaying()) << "an emphasis tap lasts kEmphasisDurationUs";
}

}  // namespace
}  // namespace engine
