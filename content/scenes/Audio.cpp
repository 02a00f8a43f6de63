// The game's sound effects and music tracks, from their tables under resources: the sound and
// music services, each with one child object per effect or track (an audio source that does not
// play on wake, and its effect or track). They live in the persistent main scene.
#include <string>
#include <tuple>
#include <vector>

#include "content/Content.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "template/ui/music/MusicService.h"
#include "template/ui/sound/SoundService.h"

namespace Corvane::Content {
namespace {

// Name and length go unchanged into an engine::AudioClip; the length is the table's figure, not
// one measured from audio here.
struct ClipEntry {
  std::string name;
  float length = 0.0f;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("name", &ClipEntry::name), engine::JsonMember("length", &ClipEntry::length)};
  }
};

// JsonMembers pairs each key with the field it fills, so a new field needs a pair here and a copy
// line in BuildAudio's loop. The initialisers are what a field holds until something sets it.
struct SoundEntry {
  std::string name;
  std::vector<ClipEntry> clips;
  float volume = 0.75f;
  float pitch = 1.0f;
  bool loop = false;
  static constexpr auto JsonMembers() {
    using S = SoundEntry;
    return std::tuple{engine::JsonMember("name", &S::name), engine::JsonMember("clips", &S::clips),
                      engine::JsonMember("volume", &S::volume), engine::JsonMember("pitch", &S::pitch),
                      engine::JsonMember("loop", &S::loop)};
  }
};

// The mixer and group are set on the service, once for the whole table, so a single entry cannot
// pick its own.
struct SoundTable {
  std::string mixer;
  std::string group;
  std::vector<SoundEntry> sounds;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("mixer", &SoundTable::mixer), engine::JsonMember("group", &SoundTable::group),
                      engine::JsonMember("sounds", &SoundTable::sounds)};
  }
};

struct TrackEntry {
  std::string name;
  std::vector<ClipEntry> clips;
  float volume = 0.75f;
  float pitch = 1.0f;
  // Unlike a sound effect, a track starts out looping.
  bool loop = true;
  static constexpr auto JsonMembers() {
    using T = TrackEntry;
    return std::tuple{engine::JsonMember("name", &T::name), engine::JsonMember("clips", &T::clips),
                      engine::JsonMember("volume", &T::volume), engine::JsonMember("pitch", &T::pitch),
                      engine::JsonMember("loop", &T::loop)};
  }
};

struct MusicTable {
  std::string mixer;
  std::string group;
  std::vector<TrackEntry> tracks;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::JsonMember("mixer", &MusicTable::mixer), engine::JsonMember("group", &MusicTable::group),
                      engine::JsonMember("tracks", &MusicTable::tracks)};
  }
};

// Keeps the table's order. An entry without clips gives an empty vector, so its effect or track is
// still made, only with no clips.
std::vector<engine::AudioClip> Clips(const std::vector<ClipEntry>& entries) {
  std::vector<engine::AudioClip> clips;
  for (const auto& e : entries) clips.push_back(engine::AudioClip{e.name, e.length});
  return clips;
}

// Adds the audio source first and returns the object, so the source is already there when the
// caller adds the effect or track component beside it.
engine::GameObject& SourceObject(const std::string& name, engine::Transform& parent) {
  auto& object = engine::GameObject::Create(name, &parent);
  object.AddComponent<engine::AudioSource>().playOnAwake = false;
  return object;
}

}  // namespace

void BuildAudio() {
  // A missing table is logged by the loader; the service is still there, with nothing in it.
  auto sounds = engine::Resources::Load<SoundTable>(SoundTableAsset);
  auto& soundRoot = engine::GameObject::Create("SoundService");
  auto& soundService = soundRoot.AddComponent<SoundSystem::SoundService>();
  if (sounds) {
    soundService.soundMixerGroup = engine::AudioMixerGroup{sounds->mixer, sounds->group};
    for (const auto& entry : sounds->sounds) {
      // The entry's name serves as both the child object's name and soundName. Names are not
      // compared, so two entries with the same name make two children.
      auto& effect = SourceObject(entry.name, soundRoot.transform()).AddComponent<SoundSystem::SoundComponent>();
      effect.soundName = entry.name;
      effect.clips = Clips(entry.clips);
      effect.volume = entry.volume;
      effect.pitch = entry.pitch;
      effect.loop = entry.loop;
    }
  }

  // Loaded and tested apart from the sounds, so a missing sound table does not keep the music from
  // being built, nor the other way round.
  auto music = engine::Resources::Load<MusicTable>(MusicTableAsset);
  auto& musicRoot = engine::GameObject::Create("MusicService");
  auto& musicService = musicRoot.AddComponent<MusicSystem::MusicService>();
  if (music) {
    musicService.musicMixerGroup = engine::AudioMixerGroup{music->mixer, music->group};
    for (const auto& entry : music->tracks) {
      // Same steps as for the effects, but the children hang under the music service's object and
      // carry musicName.
      auto& track = SourceObject(entry.name, musicRoot.transform()).AddComponent<MusicSystem::MusicComponent>();
      track.musicName = entry.name;
      track.clips = Clips(entry.clips);
      track.volume = entry.volume;
      track.pitch = entry.pitch;
      track.loop = entry.loop;
    }
  }
}

}  // namespace Corvane::Content
