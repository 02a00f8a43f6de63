/*
 * Checks the sound service and its effects through the audio sources they drive, on a fresh engine
 * and service for each test. Effects wake as they are created and by default add themselves to the
 * service, so a test can act on them by name through the service or directly through the reference
 * it holds. The on/off switch lives in saved data, which some tests change through the service and
 * one changes behind it. Sound and fades move on when a test runs frames, so positions and fade
 * values can be worked out from the frame count.
 */
#include "template/ui/sound/SoundService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/tween/Ease.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"
#include "template/ui/sound/SoundType.h"

namespace Corvane::SoundSystem {
namespace sound_service_test {

using engine::AudioClip;
using engine::AudioSource;
using SaveSystem::SaveService;

// A power of two, so frame times add up without rounding: four frames are exactly 0.0625 s.
constexpr double kDt = 1.0 / 64.0;
constexpr const char* kSwitchKey = "Tesk.SoundService.IsSoundEnabled";
const AudioClip kTap{"tap", 0.25f};
const AudioClip kTapAlt{"tap-2", 0.25f};
// Given to the service alone; Effect never sets it, so finding it on a source shows that the
// effect took it from the service.
const engine::AudioMixerGroup kEffects{"Master", "Effects"};

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    SaveService::Data();  // the first read and its log lines, before any test listens
    engine::testing::SceneBuilder scene;
    // The group is set in the initialiser, before Wake, so it is in place when the first effect
    // looks for it.
    service = &scene.Object("SoundService").Add<SoundService>([](SoundService& s) { s.soundMixerGroup = kEffects; });
    scene.Wake();
  }

  /// An effect object as the content builds them: the source first, then the effect.
  SoundComponent& Effect(const std::string& name, std::vector<AudioClip> clips = {kTap}, float volume = 0.75f) {
    auto& object = engine::GameObject::Create(name);
    // With playOnAwake off, a source is silent until a test plays it, and play counts start at
    // zero.
    object.AddComponent<AudioSource>([](AudioSource& s) { s.playOnAwake = false; });
    // Name, clips and volume must be set in this initialiser: the effect registers under its name
    // and sets up its source as it wakes, before AddComponent returns.
    return object.AddComponent<SoundComponent>([&](SoundComponent& c) {
      c.soundName = name;
      c.clips = std::move(clips);
      c.volume = volume;
    });
  }

  // Members are built before the constructor body runs, so the save read and the scene setup there
  // already have an engine.
  engine::Engine engine;
  SoundService* service = nullptr;
};

TEST_F(SoundTest, ANamedEffectPlaysOnlyWhileTheSwitchIsOn) {
  EXPECT_TRUE(service->IsSoundEnabled()) << "nothing saved: on";
  // Created through the constant but played by the literal below, which also pins the constant's
  // text.
  auto& tap = Effect(SoundType::Common::ButtonTap);
  // Off comes first: the play count never goes back, so starting with on would leave it at 1 when
  // 0 is expected.
  for (bool on : {false, true}) {
    service->SetIsSoundEnabled(on);
    // The fallback is the opposite value, so a key that was never written fails the check.
    EXPECT_EQ(SaveService::GetBool(kSwitchKey, !on), on);
    service->Play("ButtonTap");
    EXPECT_EQ(tap.AudioSource()->isPlaying(), on) << "switch " << on;
    EXPECT_EQ(tap.AudioSource()->playCount(), on ? 1 : 0);
  }
}

struct LookupCase {
  const char* asked;
  bool found;
};

TEST_F(SoundTest, NamesAreTrimmedAndExactAnUnknownOneLogsOnceAndPlaysNothing) {
  auto& tap = Effect("ButtonTap");
  // Outer spaces and tabs are ignored, but case counts, part of a name is no match, and an empty
  // name finds nothing.
  const LookupCase cases[] = {{"  ButtonTap\t", true}, {"ButtonTap", true}, {"buttontap", false}, {"Tap", false},
                              {"", false}};
  for (const auto& c : cases) {
    // A new recorder per case. Has and Play both run under it, so a missing name may give one
    // message in total, not one from each.
    engine::testing::LogRecorder log(engine);
    // Silences the play of the case before, which would otherwise look like a match for this name.
    tap.Stop();
    EXPECT_EQ(service->Has(c.asked), c.found) << c.asked;
    service->Play(c.asked);
    EXPECT_EQ(tap.AudioSource()->isPlaying(), c.found) << c.asked;
    const std::vector<std::string> expected =
        c.found ? std::vector<std::string>{} : std::vector<std::string>{std::string("Can't find sound: ") + c.asked};
    EXPECT_EQ(log.Messages(), expected) << c.asked;
  }
}

TEST_F(SoundTest, PlayingAgainWhilePlayingPlaysTheClipOnceMoreOnTop) {
  auto& tap = Effect("ButtonTap");
  tap.Play();
  engine.RunFrames(4, kDt);
  tap.Play();
  AudioSource& source = *tap.AudioSource();
  // The second Play does not restart the source: it stays at one play and the clip is added as a
  // one-shot, while the first goes on from 4/64 s.
  EXPECT_EQ(source.playCount(), 1);
  EXPECT_EQ(source.oneShotCount(), 1);
  EXPECT_EQ(source.oneShotsPlaying(), std::vector<AudioClip>{kTap});
  EXPECT_FLOAT_EQ(source.time(), static_cast<float>(4 * kDt)) << "the first play goes on";
}

TEST_F(SoundTest, SwitchingOffStopsEveryEffectOnceAndSwitchingOnPlaysNothing) {
  auto& a = Effect("Confetti");
  auto& b = Effect("Swoosh");
  std::vector<std::string> seen;
  // Records whether the first effect still sounds at the moment of the call, which shows the order
  // of event and stop.
  service->OnSoundStatusChanged += [&](bool on) {
    seen.push_back(std::string(on ? "on" : "off") + (a.AudioSource()->isPlaying() ? " a playing" : " a quiet"));
  };
  a.Play();
  // Looped, so it cannot fall silent by running out; only the switch can stop it.
  b.SetLoop(true).Play();
  service->SetIsSoundEnabled(false);
  EXPECT_EQ(seen, std::vector<std::string>{"off a playing"}) << "listeners hear it before the stop";
  EXPECT_FALSE(a.AudioSource()->isPlaying());
  EXPECT_FALSE(b.AudioSource()->isPlaying());
  a.UnPause();
  b.Play();
  EXPECT_FALSE(b.AudioSource()->isPlaying()) << "off: Play does nothing";
  service->SetIsSoundEnabled(true);
  EXPECT_EQ(seen, (std::vector<std::string>{"off a playing", "on a quiet"}));
  // One more frame, so that a start put off until the next update would show too.
  engine.Step(kDt);
  EXPECT_FALSE(a.AudioSource()->isPlaying());
  EXPECT_FALSE(b.AudioSource()->isPlaying());
}

TEST_F(SoundTest, PauseAndStopWorkWithTheSwitchOffButUnPauseWaitsForIt) {
  auto& a = Effect("Unlock");
  a.SetLoop(true).Play();
  engine.RunFrames(3, kDt);
  service->PauseAll();
  EXPECT_TRUE(a.AudioSource()->isPaused());
  // Written straight to the save, because SetIsSoundEnabled(false) would stop the effect and lose
  // its pause. UnPauseAll has to look at the saved value when it is called.
  SaveService::SetBool(kSwitchKey, false);
  service->UnPauseAll();
  EXPECT_TRUE(a.AudioSource()->isPaused()) << "switched off";
  SaveService::SetBool(kSwitchKey, true);
  service->UnPauseAll();
  EXPECT_TRUE(a.AudioSource()->isPlaying());
  // No frame ran since the pause, so playback resumes at 3/64 s and not from the start.
  EXPECT_FLOAT_EQ(a.AudioSource()->time(), static_cast<float>(3 * kDt));
  service->StopAll();
  EXPECT_FALSE(a.AudioSource()->isPlaying());
}

TEST_F(SoundTest, ASecondEffectOfTheSameNameIsLoggedAndFoundOnlyOnceTheFirstIsDisabled) {
  engine::testing::LogRecorder log(engine);
  auto& first = Effect("PopupAppear");
  // The padded name counts as the same once trimmed, yet the message quotes it as authored, hence
  // the two spaces after the colon. Both effects stay in the list and the earlier one answers to
  // the name.
  auto& second = Effect(" PopupAppear ");
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"Multiple sound items added:  PopupAppear "});
  ASSERT_EQ(service->SoundList().size(), 2u);
  service->Play("PopupAppear");
  EXPECT_TRUE(first.AudioSource()->isPlaying());
  EXPECT_FALSE(second.AudioSource()->isPlaying());

  // Disabling takes an effect out of the lookup; enabling puts it back at the end, so the order
  // follows the last enabling and not creation.
  first.SetEnabled(false);
  EXPECT_EQ(service->Get("PopupAppear"), &second);
  service->Play("PopupAppear");
  EXPECT_TRUE(second.AudioSource()->isPlaying());
  first.SetEnabled(true);
  EXPECT_EQ(service->Get("PopupAppear"), &second) << "re-enabled behind the other";
}

TEST_F(SoundTest, AnEffectThatIsNotAddedToTheServiceIsNotFoundByName) {
  auto& object = engine::GameObject::Create("Private");
  object.AddComponent<AudioSource>([](AudioSource& s) { s.playOnAwake = false; });
  object.AddComponent<SoundComponent>([](SoundComponent& c) {
    c.soundName = "Private";
    c.addToService = false;
  });
  EXPECT_FALSE(service->Has("Private"));
}

TEST_F(SoundTest, WakingSetsTheSourceUpAndSettersLeaveTheAuthoredValues) {
  auto& tap = Effect("ButtonDown", {kTapAlt, kTap}, 0.4f);
  AudioSource& source = *tap.AudioSource();
  EXPECT_EQ(source.outputAudioMixerGroup, kEffects);
  EXPECT_FALSE(source.playOnAwake);
  EXPECT_EQ(source.clip, kTapAlt);
  EXPECT_FLOAT_EQ(source.volume, 0.4f);
  EXPECT_FLOAT_EQ(source.pitch, 1.0f);
  EXPECT_FALSE(source.loop);

  // Setters write to the source only. The effect's own getters keep the authored values, and
  // SetDefaults copies those back.
  tap.SetVolume(0.1f).SetPitch(1.5f).SetLoop(true).SetMute(true).SetClip(kTap);
  EXPECT_FLOAT_EQ(source.volume, 0.1f);
  EXPECT_FLOAT_EQ(source.pitch, 1.5f);
  EXPECT_TRUE(source.loop);
  EXPECT_TRUE(source.mute);
  EXPECT_EQ(source.clip, kTap);
  EXPECT_FLOAT_EQ(tap.Volume(), 0.4f);
  EXPECT_FLOAT_EQ(tap.Pitch(), 1.0f);
  EXPECT_FALSE(tap.Loop());

  tap.SetDefaults();
  EXPECT_FALSE(source.mute);
  EXPECT_EQ(source.clip, kTapAlt);

  for (int i = 0; i < 20; ++i) {
    tap.SetRandomPitch(0.9f, 1.1f).SetRandomVolume(0.5f, 0.6f);
    EXPECT_GE(source.pitch, 0.9f);
    EXPECT_LE(source.pitch, 1.1f);
    EXPECT_GE(source.volume, 0.5f);
    EXPECT_LE(source.volume, 0.6f);
  }
}

TEST_F(SoundTest, ARandomClipOfTwoAlwaysSwitchesToTheOtherAndOneClipIsRefused) {
  auto& two = Effect("TeskSpawn", {kTap, kTapAlt});
  engine::Random::Seed(7);
  // A plain pick between two clips would pass all eight draws by luck once in 2^8 = 256 runs;
  // leaving out the current clip passes every time.
  for (int i = 0; i < 8; ++i) {
    const AudioClip before = two.AudioSource()->clip;
    two.SetRandomClip();
    EXPECT_NE(two.AudioSource()->clip, before) << "draw " << i;
  }
  auto& one = Effect("TeskReach", {kTap});
  engine::testing::LogRecorder log(engine);
  one.SetRandomClip();
  EXPECT_EQ(one.AudioSource()->clip, kTap);
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"You have only one clip in clips list. Can't set random clip!"});
}

TEST_F(SoundTest, AVolumeFadeEndsARunningPitchFadeWhereItStandsWithoutItsCallback) {
  auto& tap = Effect("ButtonTick");
  AudioSource& source = *tap.AudioSource();
  std::vector<std::string> done;
  tap.FadeToPitch(2.0f, 0.5f, [&] { done.push_back("pitch"); });
  engine.RunFrames(8, kDt);
  // Eight frames are 0.125 s, a quarter of the 0.5 s fade from 1 to 2, so the pitch is 1 plus the
  // eased value at 0.25.
  const float pitchThen = 1.0f + engine::Evaluate(engine::kDefaultEase, static_cast<float>(8 * kDt / 0.5));
  EXPECT_FLOAT_EQ(source.pitch, pitchThen);
  tap.FadeToVolume(0.0f, 0.25f, [&] { done.push_back("volume"); });
  // Sixteen frames are exactly the 0.25 s volume fade. A pitch fade still alive would have reached
  // three quarters of its way by now.
  engine.RunFrames(16, kDt);
  EXPECT_FLOAT_EQ(source.pitch, pitchThen);
  EXPECT_FLOAT_EQ(source.volume, 0.0f);
  EXPECT_EQ(done, std::vector<std::string>{"volume"});
}

TEST_F(SoundTest, ASnapshotTransitionGoesToTheMixer) {
  service->TransitionToSnapshot(engine::AudioMixerSnapshot{"Master", "Paused"}, 0.3f);
  ASSERT_EQ(engine::AudioMixers::Transitions().size(), 1u);
  EXPECT_FLOAT_EQ(engine::AudioMixers::Transitions()[0].duration, 0.3f);
  // No frame has run: the target counts as current from the start of the transition, not from its
  // end.
  EXPECT_EQ(engine::AudioMixers::CurrentSnapshot("Master"), "Paused");
}

}  // namespace sound_service_test
}  // namespace Corvane::SoundSystem
