/*
 * Plays clips on an AudioSource in an engine stepped by fixed 1/64 s frames, and checks the
 * playback position, the moment a clip ends, and what pausing, stopping and disabling do to it. A
 * clip here is a name and a length in seconds, so its end follows from counting frames. Most tests
 * get their source from MakeSource, start it by hand and then step. The last two tests cover the
 * tweens on a source's volume and pitch and the log of mixer snapshot transitions.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioTweens.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"
#include "engine/tween/Ease.h"

namespace engine {
namespace {

// A binary-exact frame, so frame counts follow from the clip lengths without rounding.
constexpr double kDt = 1.0 / 64.0;
// Has to stay the inverse of kDt: expected frame counts come from this constant, while the engine
// is stepped with the other.
constexpr int kFramesPerSecond = 64;
// At 64 frames a second this clip lasts 32 frames and the next one 16.
const AudioClip kHalfSecond{"Tick", 0.5f};
const AudioClip kQuarterSecond{"Pop", 0.25f};

// The fields are set in the callback because a source may start playing as soon as it is added,
// and then needs its clip already. playOnAwake is turned off so that the tests decide when
// playback begins.
AudioSource& MakeSource(const AudioClip& clip, bool loop = false, float pitch = 1.0f) {
  return GameObject::Create("Speaker").AddComponent<AudioSource>([&](AudioSource& s) {
    s.clip = clip;
    s.loop = loop;
    s.pitch = pitch;
    s.playOnAwake = false;
  });
}

// Adding a half before the cast rounds to the nearest frame for lengths that are not negative:
// 0.25 s gives 16.5, cut to 16.
int Frames(float seconds) { return static_cast<int>(seconds * kFramesPerSecond + 0.5f); }

struct EndCase {
  const char* name;
  float pitch;
  float timeScale;
  // Clip length divided by pitch, in frames: the half-second clip at pitch 0.5 takes a full
  // second, 64 frames. The time scale does not enter into it.
  int framesToEnd;  // after Play between frames
};
// gtest's own printer would dump the struct's bytes, padding included.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ClipEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(ClipEnd, AClipThatDoesNotLoopStopsByItselfAtItsEnd) {
  const EndCase c = GetParam();
  Engine engine;
  engine.SetTimeScale(c.timeScale);
  auto& source = MakeSource(kHalfSecond, false, c.pitch);
  source.Play();
  // Stops one frame short of the end, where the clip must still be playing. At pitch 2 that is 15
  // frames, a position of 15 / 64 * 2 = 0.46875 s of 0.5 s.
  engine.RunFrames(c.framesToEnd - 1, kDt);
  EXPECT_TRUE(source.isPlaying()) << c.name;
  EXPECT_FLOAT_EQ(source.time(), static_cast<float>((c.framesToEnd - 1) * kDt * c.pitch)) << c.name;
  // This frame brings the position exactly to the clip's length, so reaching the end must count as
  // ending, not just passing it.
  engine.Step(kDt);
  EXPECT_FALSE(source.isPlaying()) << c.name;
  EXPECT_FLOAT_EQ(source.time(), 0.0f) << c.name << ": back to the start";
  EXPECT_EQ(source.playCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(AudioSource, ClipEnd,
                         ::testing::Values(EndCase{"pitch 1", 1.0f, 1.0f, Frames(0.5f)},
                                           EndCase{"pitch 2 plays twice as fast", 2.0f, 1.0f, Frames(0.25f)},
                                           EndCase{"time scale 0 does not hold audio", 1.0f, 0.0f, Frames(0.5f)},
                                           EndCase{"half pitch", 0.5f, 1.0f, Frames(1.0f)}),
                         [](const auto& info) {
                           // gtest accepts only letters, digits and underscores in a parameter's
                           // name, so other characters become underscores, as in "pitch_1". The
                           // cast matters because isalnum is undefined for negative char values.
                           std::string n = info.param.name;
                           for (char& ch : n) {
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return n;
                         });

TEST(AudioSource, ALoopingClipWrapsAroundAndPitchZeroHoldsThePosition) {
  Engine engine;
  auto& source = MakeSource(kHalfSecond, true);
  source.Play();
  engine.RunFrames(Frames(0.5f) + 8, kDt);
  EXPECT_TRUE(source.isPlaying());
  // 40 frames are 0.625 s; the wrap takes off one clip length of 0.5 s and keeps the remaining
  // 0.125 s, which is 8 frames, instead of restarting at zero.
  EXPECT_FLOAT_EQ(source.time(), 8.0f / kFramesPerSecond);
  source.pitch = 0.0f;
  engine.RunFrames(10, kDt);
  // With pitch 0 the source still counts as playing; the position just gains nothing per frame,
  // unlike a pause, which makes isPlaying false.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_FLOAT_EQ(source.time(), 8.0f / kFramesPerSecond);
}

TEST(AudioSource, PauseHoldsWhereItStandsUnPauseGoesOnAndStopStartsOver) {
  Engine engine;
  auto& source = MakeSource(kHalfSecond);
  source.UnPause();
  EXPECT_FALSE(source.isPlaying()) << "nothing to resume";
  source.Play();
  engine.RunFrames(8, kDt);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  // The pause lasts far longer than the 32 frames of the clip, so any counted paused time would
  // have ended it.
  engine.RunFrames(100, kDt);
  EXPECT_FLOAT_EQ(source.time(), 8.0f / kFramesPerSecond);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  engine.RunFrames(Frames(0.5f) - 8, kDt);
  EXPECT_FALSE(source.isPlaying()) << "the paused frames did not count";

  source.Play();
  engine.RunFrames(4, kDt);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_FALSE(source.isPaused());
  EXPECT_FLOAT_EQ(source.time(), 0.0f);
  source.Play();
  source.Play();
  // Four calls of Play so far: the first, the one after the clip ended, and the two in a row.
  // UnPause adds nothing to the count.
  EXPECT_EQ(source.playCount(), 4) << "Play restarts, also while playing";
}

TEST(AudioSource, OneShotsPlayOnTopUntilTheirOwnEndAndStopEndsThem) {
  Engine engine;
  auto& source = MakeSource(kHalfSecond);
  source.Play();
  source.PlayOneShot(kQuarterSecond);
  engine.RunFrames(8, kDt);
  source.PlayOneShot(kHalfSecond);
  // Shots are listed in the order they were started. The first ends at frame 16; the second,
  // started at frame 8, would run to frame 40, beyond the clip itself.
  EXPECT_EQ(source.oneShotsPlaying(), (std::vector<AudioClip>{kQuarterSecond, kHalfSecond}));
  engine.RunFrames(Frames(0.25f) - 8, kDt);
  EXPECT_EQ(source.oneShotsPlaying(), (std::vector<AudioClip>{kHalfSecond})) << "the first shot has ended";
  EXPECT_TRUE(source.isPlaying()) << "the clip itself goes on";
  source.Stop();
  EXPECT_TRUE(source.oneShotsPlaying().empty());
  // Stop ends the sounds but leaves the counters alone, since these tell how many were started.
  EXPECT_EQ(source.oneShotCount(), 2);
  EXPECT_EQ(source.playCount(), 1);
}

TEST(AudioSource, WithoutAClipNothingPlaysAndAWarningSaysSo) {
  Engine engine;
  // Has to exist before the calls below, whose warnings it collects.
  testing::LogRecorder log(engine);
  auto& source = MakeSource(AudioClip{});
  source.Play();
  source.PlayOneShot(AudioClip{});
  EXPECT_FALSE(source.isPlaying());
  // The refused calls are not counted, so the counters stand for sounds that really started.
  EXPECT_EQ(source.playCount(), 0);
  EXPECT_EQ(source.oneShotCount(), 0);
  EXPECT_TRUE(log.Contains("AudioSource on 'Speaker' has no clip to play."));
  EXPECT_TRUE(log.Contains("AudioSource on 'Speaker' was given no clip to play once."));
}

TEST(AudioSource, PlaysWhenEnabledWithPlayOnAwakeAndFallsSilentWhenDisabled) {
  Engine engine;
  // playOnAwake is left at its default, which is on, so the source plays as soon as it has been
  // added with its clip.
  auto& source = GameObject::Create("Jukebox").AddComponent<AudioSource>([](AudioSource& s) { s.clip = kHalfSecond; });
  EXPECT_TRUE(source.isPlaying());
  source.PlayOneShot(kQuarterSecond);
  // Deactivating the object silences the clip and its one-shots alike. Reactivating does not take
  // them up again; with playOnAwake off the source stays silent.
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.oneShotsPlaying().empty());
  source.playOnAwake = false;
  source.gameObject().SetActive(true);
  EXPECT_FALSE(source.isPlaying());
}

// Records what the scene's code reads of a source in its Update and LateUpdate.
class Reader : public Behaviour {
 public:
  // Must be set in the callback that configures the component, because Update and LateUpdate read
  // through it without a check.
  Ref<AudioSource> source;
  std::vector<float> inUpdate, inLateUpdate;

 protected:
  void Update() override { inUpdate.push_back(source->time()); }
  void LateUpdate() override { inLateUpdate.push_back(source->time()); }
};

TEST(AudioSource, PlaybackAdvancesAfterTheComponentsUpdateOfTheFrame) {
  Engine engine;
  auto& source = MakeSource(kHalfSecond, true);
  auto& reader = GameObject::Create("Reader").AddComponent<Reader>([&](Reader& r) { r.source = source; });
  engine.Step(kDt);  // the reader starts
  reader.inUpdate.clear();
  reader.inLateUpdate.clear();
  source.Play();
  engine.RunFrames(2, kDt);
  const float f = 1.0f / kFramesPerSecond;
  // Within one frame Update still sees the old position and LateUpdate the new one, so playback
  // moves between the two. Comparing floats exactly works because 1/64 and its double have exact
  // binary forms.
  EXPECT_EQ(reader.inUpdate, (std::vector<float>{0.0f, f}));
  EXPECT_EQ(reader.inLateUpdate, (std::vector<float>{f, 2 * f}));
}

TEST(AudioTweens, VolumeAndPitchTweenWithTheDefaultEaseAndDieByTheSourcesId) {
  Engine engine;
  auto& source = MakeSource(kHalfSecond, true);
  source.volume = 1.0f;
  bool completed = false;
  Tweens::Volume(source, 0.0f, 0.25f).OnComplete([&] { completed = true; });
  Tweens::Pitch(source, 2.0f, 0.25f);
  // Four of the tweens' 16 frames: the last step has a progress of 4 / 64 / 0.25 = 0.25 before
  // easing. Volume falls from 1 to 0 and pitch rises from 1 to 2, hence 1 - p and 1 + p.
  for (int frame = 1; frame <= 4; ++frame) {
    engine.Step(kDt);
    const float p = Evaluate(kDefaultEase, static_cast<float>(frame * kDt / 0.25));
    EXPECT_FLOAT_EQ(source.volume, 1.0f - p) << "frame " << frame;
    EXPECT_FLOAT_EQ(source.pitch, 1.0f + p) << "frame " << frame;
  }
  // Both tweens carry the source's id without being given one, so a single Kill ends the two and
  // returns their number.
  EXPECT_EQ(Tweens::Kill(TweenId(source)), 2);
  const float volume = source.volume;
  const float pitch = source.pitch;
  // Another 16 frames would be enough for both tweens to finish if they were still alive.
  engine.RunFrames(Frames(0.25f), kDt);
  EXPECT_FLOAT_EQ(source.volume, volume) << "stopped where it stood";
  EXPECT_FLOAT_EQ(source.pitch, pitch);
  EXPECT_FALSE(completed) << "no callback";
}

TEST(AudioMixers, SnapshotTransitionsAreRecordedPerMixerInOrder) {
  Engine engine;
  const AudioMixerSnapshot calm{"Master", "Calm"};
  const AudioMixerSnapshot loud{"Master", "Loud"};
  const AudioMixerSnapshot duck{"Voices", "Duck"};
  EXPECT_EQ(AudioMixers::CurrentSnapshot("Master"), "");
  calm.TransitionTo(0.5f);
  engine.Step(kDt);
  AudioMixers::TransitionToSnapshot(duck, 0.0f);
  loud.TransitionTo(2.0f);
  AudioMixers::TransitionToSnapshot(AudioMixerSnapshot{}, 1.0f);
  // The snapshot's own method and the static one write to the same list, in call order across
  // mixers, with the frame count at the time of the call.
  const auto& all = AudioMixers::Transitions();
  ASSERT_EQ(all.size(), 3u) << "a none snapshot is ignored";
  EXPECT_EQ(all[0].snapshot, calm);
  EXPECT_FLOAT_EQ(all[0].duration, 0.5f);
  EXPECT_EQ(all[0].frame, 0);
  EXPECT_EQ(all[2].snapshot, loud);
  EXPECT_EQ(all[2].frame, 1);
  // The latest request counts as current straight away, though no frame of its two-second
  // transition has run.
  EXPECT_EQ(AudioMixers::CurrentSnapshot("Master"), "Loud");
  EXPECT_EQ(AudioMixers::CurrentSnapshot("Voices"), "Duck");
}

}  // namespace
}  // namespace engine
