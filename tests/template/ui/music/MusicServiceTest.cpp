/*
 * Runs a music service and its tracks on a simulated engine and checks volumes, playback positions
 * and the active list frame by frame. The fixture wakes the service first, and tracks created
 * afterwards register with it by name. Tests then play, pause or stop tracks and advance the
 * engine, because fades and playback move only while frames run, whereas Play, StopAll and
 * disabling a track change the active list at once. Expected frames are derived from the service's
 * own fade and clean-up durations. The on/off switch goes through the save service, which some
 * tests read or write directly.
 */
#include "template/ui/music/MusicService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "engine/tween/Ease.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"
#include "template/ui/music/MusicType.h"

namespace Corvane::MusicSystem {
namespace music_service_test {

using engine::AudioClip;
using engine::AudioSource;
using SaveSystem::SaveService;

// A power of two, so a frame's length is exact in binary and sums of frames carry no rounding: 64
// frames make exactly one second.
constexpr double kDt = 1.0 / 64.0;
constexpr int kFramesPerSecond = 64;
// The cast truncates, so the duration has to be a whole number of frames; 0.5 s, for example,
// would give 32.
constexpr int kFadeFrames = static_cast<int>(MusicService::kFadeDuration * kFramesPerSecond);
constexpr int kPassFrames = static_cast<int>(MusicService::kCleanUpInterval * kFramesPerSecond);
// Track() sets no volume, so this has to equal the one a track picks up by default; the waking
// test checks it through PreviousVolume().
constexpr float kVolume = 0.75f;
// Tests that use this clip count on it not ending by itself while they run.
const AudioClip kLong{"theme", 30.0f};
const AudioClip kJingle{"jingle", 1.5f};  // ends between the clean-up's first and second pass
const engine::AudioMixerGroup kMusicGroup{"Master", "Music"};

/// The share of a default-ease fade after `frame` of its frames.
float Eased(int frame, int frames = kFadeFrames) {
  // Both counts are converted first, since an integer division would give 0 for every frame before
  // the last.
  return engine::Evaluate(engine::kDefaultEase, static_cast<float>(frame) / static_cast<float>(frames));
}

class MusicTest : public ::testing::Test {
 protected:
  // The engine member already exists when this body runs, so the scene can be built here. The
  // service has to be awake before a test adds its first track, because tracks register as they
  // are created.
  MusicTest() {
    SaveService::Data();  // the first read and its log lines, before any test listens
    engine::testing::SceneBuilder scene;
    service = &scene.Object("MusicService").Add<MusicService>([](MusicService& s) { s.musicMixerGroup = kMusicGroup; });
    scene.Wake();
  }

  // Creates a track that is awake on return. The audio source is added first, since the music
  // component configures it on waking, and the component's fields are set in the initialiser for
  // the same reason. `name` is both the object's name and the key the service looks it up by.
  MusicComponent& Track(const std::string& name, bool loop = true, const AudioClip& clip = kLong,
                        bool persist = false) {
    auto& object = engine::GameObject::Create(name);
    object.AddComponent<AudioSource>([](AudioSource& s) { s.playOnAwake = false; });
    return object.AddComponent<MusicComponent>([&](MusicComponent& m) {
      m.musicName = name;
      m.loop = loop;
      m.clips = {clip};
      m.persist = persist;
    });
  }
  static AudioSource& Source(MusicComponent& m) { return *m.AudioSource(); }
  // Unwraps the active list into plain pointers, in list order, so a comparison checks identity,
  // order and duplicates together.
  std::vector<MusicComponent*> Active() const {
    std::vector<MusicComponent*> out;
    for (const auto& r : service->ActiveMusicList()) out.push_back(r.Get());
    return out;
  }
  /// Plays `m` and runs its fade-in to the end.
  void PlayedIn(MusicComponent& m) {
    m.Play();
    engine.RunFrames(kFadeFrames, kDt);
  }

  // GoogleTest builds a new fixture for each test, so each one starts with its own engine and
  // service.
  engine::Engine engine;
  MusicService* service = nullptr;
};

TEST_F(MusicTest, NothingSavedMeansOnAndTheSwitchIsSavedAndAnnounced) {
  EXPECT_TRUE(service->IsMusicEnabled());
  std::vector<bool> seen;
  service->OnMusicStatusChanged += [&](bool on) { seen.push_back(on); };
  service->SetIsMusicEnabled(false);
  // The fallback passed here is true, so a false can only come from a stored value.
  EXPECT_FALSE(SaveService::GetBool("Tesk.MusicService.IsMusicEnabled", true));
  service->SetIsMusicEnabled(true);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

// Waking moves the authored volume into PreviousVolume() and silences the source, so a later
// fade-in has both its start, 0, and its target, 0.75. It registers the track but does not make it
// active.
TEST_F(MusicTest, WakingSetsTheSourceUpSilentWithTheAuthoredVolumeToFadeIn) {
  auto& menu = Track(MusicType::Common::Menu);
  EXPECT_EQ(Source(menu).outputAudioMixerGroup, kMusicGroup);
  EXPECT_FALSE(Source(menu).playOnAwake);
  EXPECT_EQ(Source(menu).clip, kLong);
  EXPECT_FLOAT_EQ(Source(menu).volume, 0.0f);
  EXPECT_TRUE(Source(menu).loop);
  EXPECT_FLOAT_EQ(menu.PreviousVolume(), kVolume);
  EXPECT_FALSE(Source(menu).isPlaying());
  EXPECT_TRUE(Active().empty());
}

TEST_F(MusicTest, PlayingByNameCrossFadesFromTheOtherTrackFrameByFrame) {
  auto& menu = Track(MusicType::Common::Menu);
  auto& game = Track(MusicType::Common::GamePlay);
  PlayedIn(game);
  ASSERT_FLOAT_EQ(Source(game).volume, kVolume);

  service->Play("Menu");
  EXPECT_EQ(Active(), std::vector<MusicComponent*>{&menu}) << "the other track leaves at once";
  EXPECT_FALSE(Source(menu).isPlaying()) << "it starts with its fade, in the next frame";
  // Both fades start in the same frame and last equally long, so the two volumes add up to 0.75
  // throughout. Where the eased share is 0.25, the new track is at 0.1875 and the old one at
  // 0.5625.
  for (int frame = 1; frame <= kFadeFrames; ++frame) {
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(Source(menu).volume, kVolume * Eased(frame)) << "frame " << frame;
    EXPECT_FLOAT_EQ(Source(game).volume, kVolume * (1.0f - Eased(frame))) << "frame " << frame;
    EXPECT_TRUE(Source(menu).isPlaying()) << "frame " << frame;
    // The old track stops in the very frame its volume reaches zero, not one later.
    EXPECT_EQ(Source(game).isPlaying(), frame < kFadeFrames) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(Source(menu).time(), static_cast<float>((kFadeFrames - 1) * kDt))
      << "from the start of its clip; the first frame of the fade started it";
  EXPECT_FLOAT_EQ(Source(game).time(), 0.0f) << "stopped";
  EXPECT_EQ(Active(), std::vector<MusicComponent*>{&menu});
}

TEST_F(MusicTest, PlayingTheTrackThatPlaysOnlyMovesItsVolume) {
  auto& menu = Track("Menu");
  PlayedIn(menu);
  const float before = Source(menu).time();
  // Written straight to the source, past SetVolume, so the track's remembered volume stays 0.75.
  // Play() then fades from where the source stands: 0.2 plus the eased share of the remaining
  // 0.55.
  Source(menu).volume = 0.2f;
  menu.Play();
  engine.Step(kDt);
  EXPECT_EQ(Source(menu).playCount(), 1) << "no restart";
  EXPECT_FLOAT_EQ(Source(menu).time(), before + static_cast<float>(kDt));
  EXPECT_FLOAT_EQ(Source(menu).volume, 0.2f + (kVolume - 0.2f) * Eased(1));
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_FLOAT_EQ(Source(menu).volume, kVolume);
  EXPECT_EQ(Active(), std::vector<MusicComponent*>{&menu}) << "once in the list";
}

TEST_F(MusicTest, SwitchingOffFadesEveryActiveTrackOutOverOneSecondAndPausesItThenOnResumes) {
  auto& menu = Track("Menu");
  auto& ambience = Track("Ambience");
  PlayedIn(menu);
  // The false keeps the other tracks active; a plain Play() would fade the menu out and take it
  // off the list.
  ambience.Play(false);
  engine.RunFrames(kFadeFrames, kDt);
  const float menuVolume = Source(menu).volume;
  ASSERT_FLOAT_EQ(menuVolume, kVolume);

  service->SetIsMusicEnabled(false);
  for (int frame = 1; frame <= kFadeFrames; ++frame) {
    engine.Step(kDt);
    for (MusicComponent* m : {&menu, &ambience}) {
      EXPECT_FLOAT_EQ(Source(*m).volume, kVolume * (1.0f - Eased(frame))) << m->MusicName() << " frame " << frame;
      // The pause comes only with the last frame of the fade; pausing earlier would cut the sound
      // off audibly.
      EXPECT_EQ(Source(*m).isPaused(), frame == kFadeFrames) << m->MusicName() << " frame " << frame;
    }
  }
  EXPECT_EQ(Active(), (std::vector<MusicComponent*>{&menu, &ambience})) << "still the active ones";
  const float pausedAt = Source(menu).time();
  engine.RunFrames(30, kDt);
  EXPECT_FLOAT_EQ(Source(menu).time(), pausedAt);

  service->SetIsMusicEnabled(true);
  engine.Step(kDt);
  EXPECT_TRUE(Source(menu).isPlaying());
  EXPECT_FLOAT_EQ(Source(menu).time(), pausedAt) << "resumes where it paused";
  EXPECT_FLOAT_EQ(Source(menu).volume, kVolume * Eased(1));
  // One frame of the fade-in has already run, so this completes it exactly.
  engine.RunFrames(kFadeFrames - 1, kDt);
  EXPECT_FLOAT_EQ(Source(menu).volume, kVolume);
  EXPECT_FLOAT_EQ(Source(ambience).volume, kVolume);
  // Resuming after a pause does not count as another play.
  EXPECT_EQ(Source(menu).playCount(), 1);
}

TEST_F(MusicTest, PlayingWhileSwitchedOffStaysSilentThenFadesInFromTheStartWhenOn) {
  auto& menu = Track("Menu");
  auto& game = Track("GamePlay");
  game.Play();
  // One frame is needed for the fade-in to start the source; the switch then has a playing track
  // to fade out and pause.
  engine.Step(kDt);
  service->SetIsMusicEnabled(false);
  engine.RunFrames(kFadeFrames, kDt);
  ASSERT_TRUE(Source(game).isPaused());

  // With the switch off, Play() only swaps the active list. The new track waits unstarted, and the
  // old one stays paused rather than stopped. Switching on then acts on the list alone, so just
  // the new track sounds.
  service->Play("Menu");
  EXPECT_EQ(Active(), std::vector<MusicComponent*>{&menu}) << "switched off: the other only leaves the list";
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_FALSE(Source(menu).isPlaying());
  EXPECT_FLOAT_EQ(Source(menu).volume, 0.0f);
  EXPECT_TRUE(Source(game).isPaused()) << "no fade was started on it";

  service->SetIsMusicEnabled(true);
  engine.Step(kDt);
  EXPECT_TRUE(Source(menu).isPlaying());
  EXPECT_FLOAT_EQ(Source(menu).time(), 0.0f) << "from the start";
  EXPECT_FLOAT_EQ(Source(menu).volume, kVolume * Eased(1));
  EXPECT_TRUE(Source(game).isPaused()) << "not active any more";
}

TEST_F(MusicTest, UnPauseDoesNothingWhileSwitchedOff) {
  auto& menu = Track("Menu");
  PlayedIn(menu);
  // Even a pause of zero duration takes effect in the next frame, hence the step before the check.
  menu.Pause(0.0f);
  engine.Step(kDt);
  ASSERT_TRUE(Source(menu).isPaused());
  // Changes the stored switch without the service's setter, so no fade is started and nothing is
  // announced. What keeps the track paused is UnPause() consulting the switch itself.
  SaveService::SetBool("Tesk.MusicService.IsMusicEnabled", false);
  menu.UnPause();
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_TRUE(Source(menu).isPaused());
  EXPECT_FLOAT_EQ(Source(menu).volume, 0.0f);
}

TEST_F(MusicTest, AVolumeSetOnAPlayingTrackIsTheOneItComesBackAt) {
  auto& menu = Track("Menu");
  PlayedIn(menu);
  // SetVolume also replaces the remembered volume; otherwise the track would come back at 0.75. A
  // finished FadeToVolume does the same, as the check on PreviousVolume() below shows.
  menu.SetVolume(0.3f);
  service->SetIsMusicEnabled(false);
  engine.RunFrames(kFadeFrames, kDt);
  service->SetIsMusicEnabled(true);
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_FLOAT_EQ(Source(menu).volume, 0.3f);
  menu.FadeToVolume(0.5f, 0.5f);
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_FLOAT_EQ(menu.PreviousVolume(), 0.5f);
  EXPECT_FLOAT_EQ(Source(menu).volume, 0.5f);
}

// Traces the clean-up's timing. The jingle lasts 1.5 s, or 96 frames, and starts in frame 1, so it
// ends in frame 97, after the first pass. It stays listed until the second pass at 2 *
// kPassFrames, where the list becomes empty and the routine ends. Playing it again has to start a
// new routine.
TEST_F(MusicTest, AFinishedTrackThatDoesNotLoopLeavesAtTheNextPassOfTheCleanUp) {
  auto& jingle = Track("Jingle", false, kJingle);
  jingle.Play();
  EXPECT_TRUE(service->IsCleaningUp());
  // Playback starts in frame 1 and advances from frame 2: the clip ends within the second pass.
  const int endFrame = 1 + static_cast<int>(kJingle.length * kFramesPerSecond);
  engine.RunFrames(kPassFrames, kDt);
  EXPECT_TRUE(Source(jingle).isPlaying()) << "the first pass finds it playing";
  EXPECT_EQ(Active(), std::vector<MusicComponent*>{&jingle});
  engine.RunFrames(endFrame - kPassFrames, kDt);
  EXPECT_FALSE(Source(jingle).isPlaying()) << "ended by itself";
  // Brings the total to one frame before the second pass; the single step that follows is the pass
  // itself.
  engine.RunFrames(2 * kPassFrames - endFrame - 1, kDt);
  EXPECT_EQ(Active(), std::vector<MusicComponent*>{&jingle}) << "until the next pass";
  engine.Step(kDt);
  EXPECT_TRUE(Active().empty());
  EXPECT_FALSE(service->IsCleaningUp()) << "the list was empty at the check";

  ASSERT_FLOAT_EQ(Source(jingle).volume, kVolume) << "the stop's fade has not begun";
  // The stop has been issued but its fade has not run a frame, so the source still stands at full
  // volume. Play() has to begin at zero all the same, and the old stop must not silence the new
  // playback.
  jingle.Play();
  EXPECT_TRUE(service->IsCleaningUp()) << "a new routine";
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(Source(jingle).volume, kVolume * Eased(1)) << "a track that starts fades in from silence";
  EXPECT_FLOAT_EQ(Source(jingle).time(), 0.0f);
  engine.RunFrames(kPassFrames, kDt);
  EXPECT_TRUE(Source(jingle).isPlaying());
  EXPECT_EQ(Active(), std::vector<MusicComponent*>{&jingle});
}

// A paused track does not count as playing, so the clean-up treats a non-looping one as finished
// even though its clip has not ended. Once off the list, it is not resumed when the switch comes
// back on.
TEST_F(MusicTest, APausedTrackThatDoesNotLoopIsStoppedByTheCleanUpAndStaysOff) {
  auto& jingle = Track("Jingle", false, kLong);
  jingle.Play();
  engine.Step(kDt);
  service->SetIsMusicEnabled(false);
  engine.RunFrames(kFadeFrames, kDt);
  ASSERT_TRUE(Source(jingle).isPaused());
  EXPECT_EQ(Active(), std::vector<MusicComponent*>{&jingle}) << "the first pass came while it faded out";
  // With the first step and the fade-out this adds up to 2 * kPassFrames - 1 frames, one short of
  // the second pass.
  engine.RunFrames(2 * kPassFrames - kFadeFrames - 2, kDt);
  EXPECT_EQ(Active(), std::vector<MusicComponent*>{&jingle});
  engine.Step(kDt);
  EXPECT_TRUE(Active().empty()) << "the second pass stopped it";
  service->SetIsMusicEnabled(true);
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_FALSE(Source(jingle).isPlaying());
  EXPECT_FLOAT_EQ(Source(jingle).volume, 0.0f);
}

TEST_F(MusicTest, DisablingAPlayingTrackFadesItOutStopsItAndUnregistersIt) {
  auto& menu = Track("Menu");
  PlayedIn(menu);
  // Disabling unregisters the track and empties its place in the active list at once, yet the
  // fade-out must keep running on the disabled component until the source stops.
  menu.SetEnabled(false);
  EXPECT_FALSE(service->Has("Menu"));
  EXPECT_TRUE(Active().empty());
  for (int frame = 1; frame <= kFadeFrames; ++frame) {
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(Source(menu).volume, kVolume * (1.0f - Eased(frame))) << "frame " << frame;
    EXPECT_EQ(Source(menu).isPlaying(), frame < kFadeFrames) << "frame " << frame;
  }
}

TEST_F(MusicTest, AFadeOfATrackThatIsDestroyedEndsWithoutItsCallback) {
  auto& menu = Track("Menu");
  AudioSource& source = Source(menu);
  int calls = 0;
  menu.FadeToVolume(0.2f, 0.5f, [&](MusicComponent&) { ++calls; });
  engine.Step(kDt);
  // Destroys the music component alone; the audio source stays on the object, so its volume can
  // still be read. After one frame on the way from 0 to 0.2 it has to remain below 0.2.
  engine::DestroyImmediate(menu);
  engine.RunFrames(kFadeFrames, kDt);
  auto& ambience = Track("Ambience");
  ambience.FadeToPitch(1.5f, 0.5f, [&](MusicComponent&) { ++calls; });
  engine.Step(kDt);
  engine::DestroyImmediate(ambience);
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_EQ(calls, 0);
  EXPECT_LT(source.volume, 0.2f) << "stopped where it stood";
}

TEST_F(MusicTest, AnUnknownNameIsLoggedTwiceAndChangesNothing) {
  auto& menu = Track("Menu");
  PlayedIn(menu);
  // Opened after the fade-in, so it holds just the messages of the failed lookup.
  engine::testing::LogRecorder log(engine);
  service->Play("menu");
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Can't find music: menu", "Can't find music: menu"}));
  EXPECT_EQ(Active(), std::vector<MusicComponent*>{&menu});
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_FLOAT_EQ(Source(menu).volume, kVolume);
  // Names are matched with surrounding spaces trimmed but with case respected: " Menu " finds the
  // track, "menu" does not.
  EXPECT_EQ(service->Get(" Menu "), &menu);
}

TEST_F(MusicTest, ADuplicateNameIsNotRegisteredAndAPersistentOneIsDestroyed) {
  engine::testing::LogRecorder log(engine);
  auto& first = Track("Menu");
  // The trailing space is ignored in the comparison, so this is a duplicate of "Menu", though the
  // message quotes the name as given. The object itself stays active and merely goes unregistered.
  auto& second = Track("Menu ");
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"Multiple music items added: Menu "});
  ASSERT_EQ(service->MusicList().size(), 1u);
  EXPECT_EQ(service->MusicList()[0].Get(), &first);
  EXPECT_TRUE(second.gameObject().activeSelf());

  // Held in a Ref, which tests false once its object is destroyed; a plain C++ reference could not
  // tell.
  engine::Ref<MusicComponent> third = Track(" Menu", true, kLong, true);
  EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Multiple music items added: Menu ",
                                                      "Multiple music items added:  Menu",
                                                      "Destroying duplicate:  Menu"}));
  EXPECT_FALSE(third) << "destroyed at once";
  EXPECT_EQ(service->MusicList().size(), 1u);
  engine.Step(kDt);
}

TEST_F(MusicTest, StopAllFadesEveryActiveTrackOutAndEmptiesTheList) {
  auto& menu = Track("Menu");
  auto& ambience = Track("Ambience");
  PlayedIn(menu);
  ambience.Play(false);
  // Lets the second track's fade-in start its source, so that StopAll meets one track at full
  // volume and one that has barely begun.
  engine.Step(kDt);
  service->StopAll();
  EXPECT_TRUE(Active().empty());
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_FALSE(Source(menu).isPlaying());
  EXPECT_FALSE(Source(ambience).isPlaying());
  EXPECT_EQ(Source(ambience).playCount(), 1) << "its fade-in had started it";
}

}  // namespace music_service_test
}  // namespace Corvane::MusicSystem
