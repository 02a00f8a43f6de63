// The authored sound and music tables: they load, and once the game is up the main scene holds
// both services with every common effect and track, each with clips that have a length.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "tests/content/GameStart.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/music/MusicService.h"
#include "template/ui/music/MusicType.h"
#include "template/ui/sound/SoundService.h"
#include "template/ui/sound/SoundType.h"

namespace Corvane::Content {
namespace audio_content_test {

// Starts the whole game on a bare engine and inspects the sound and music services it leaves
// behind. The test records the log from before the start, finds each service through Tesk, and
// walks the common names to see that each has playable clips and the right playback settings. The
// start has to come first, since the services are looked up from the running game.
void StartTheGame(engine::Engine& engine) { ASSERT_TRUE(StartTheGameScenes(engine)); }

// A template so that effects and tracks can both pass whatever collection their Clips() gives.
template <class Clips>
void ExpectPlayableClips(const std::string& name, const Clips& clips) {
  // Checked apart from the loop, which would pass without a single check on an empty collection.
  EXPECT_FALSE(clips.empty()) << name;
  for (const auto& clip : clips) {
    EXPECT_FALSE(clip.IsNone()) << name;
    EXPECT_GT(clip.length, 0.0f) << name << ": " << clip.name;
  }
}

TEST(AudioContent, TheMainSceneHoldsEveryCommonEffectAndTrackFromTheTables) {
  engine::Engine engine;
  // Attached before the start, because the messages searched for below would be logged while the
  // tables load.
  engine::testing::LogRecorder log(engine);
  StartTheGame(engine);
  for (const std::string table : {SoundTableAsset, MusicTableAsset}) {
    EXPECT_FALSE(log.Contains("'" + table + "'")) << "the table loads: " << table;
  }

  ASSERT_TRUE(Tesk::HasService<SoundSystem::SoundService>());
  auto* sounds = Tesk::GetService<SoundSystem::SoundService>();
  EXPECT_EQ(sounds->gameObject().scene().name(), MainSceneName);
  // With a real group here, the comparison for each effect below cannot hold merely because both
  // sides are unset.
  EXPECT_FALSE(sounds->SoundMixerGroup().IsNone());
  for (const char* name : SoundSystem::SoundType::Common::All) {
    // Fatal, so that a missing name ends the test before the pointer from Get is used.
    ASSERT_TRUE(sounds->Has(name)) << name;
    auto* effect = sounds->Get(name);
    ExpectPlayableClips(name, effect->Clips());
    EXPECT_EQ(effect->AudioSource()->outputAudioMixerGroup, sounds->SoundMixerGroup()) << name;
    EXPECT_FALSE(effect->AudioSource()->isPlaying()) << name << " plays only when asked";
  }

  ASSERT_TRUE(Tesk::HasService<MusicSystem::MusicService>());
  auto* music = Tesk::GetService<MusicSystem::MusicService>();
  EXPECT_EQ(music->gameObject().scene().name(), MainSceneName);
  for (const char* name : MusicSystem::MusicType::Common::All) {
    ASSERT_TRUE(music->Has(name)) << name;
    auto* track = music->Get(name);
    ExpectPlayableClips(name, track->Clips());
    EXPECT_TRUE(track->Loop()) << name;
    EXPECT_GT(track->Volume(), 0.0f) << name;
  }
  EXPECT_TRUE(music->ActiveMusicList().empty()) << "no track plays until a scene event asks";
}

}  // namespace audio_content_test
}  // namespace Corvane::Content
