/*
 * Keeps two lists, the registered tracks and the active ones, and turns requests by name into
 * calls on the tracks, which do the fading themselves. A name is resolved by trimmed comparison
 * against the registered list, while membership goes by pointer. The bulk calls and the clean-up
 * work on the active list, so a registered track that was never activated is not touched by them.
 */
#include "template/ui/music/MusicService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "template/core/save/SaveService.h"
#include "template/ui/sound/Trim.h"

namespace Corvane::MusicSystem {

using SaveSystem::SaveService;

namespace {

bool Contains(const MusicService::TrackList& list, const MusicComponent* music) {
  return std::any_of(list.begin(), list.end(), [music](const auto& entry) { return entry.Get() == music; });
}

}  // namespace

bool MusicService::IsMusicEnabled() const { return SaveService::GetBool(SaveKeyPrefix() + ".IsMusicEnabled", true); }

// The value is stored before anything is resumed, because a track's UnPause acts only while music
// is on and would otherwise still find the old setting.
void MusicService::SetIsMusicEnabled(bool value) {
  SaveService::SetBool(SaveKeyPrefix() + ".IsMusicEnabled", value);
  OnMusicStatusChanged.Invoke(value);
  if (value) {
    UnPauseAll();
  } else {
    PauseAll();
  }
}

bool MusicService::IsActive(const MusicComponent* music) const { return music && Contains(activeMusicList_, music); }

void MusicService::Activate(MusicComponent* music) {
  if (music && !Contains(activeMusicList_, music)) activeMusicList_.emplace_back(music);
}

void MusicService::Deactivate(MusicComponent* music) {
  // Compares pointers, so a null argument drops the entries whose track is gone.
  std::erase_if(activeMusicList_, [music](const auto& entry) { return entry.Get() == music; });
}

void MusicService::Add(MusicComponent* music) {
  if (!music || Contains(musicList_, music)) return;
  const std::string_view name = TrimBlanks(music->MusicName());
  // An empty entry is skipped and cannot block a name. "Menu " and "Menu" count as the same name.
  const bool duplicate = std::any_of(musicList_.begin(), musicList_.end(), [name](const auto& entry) {
    return entry && TrimBlanks(entry->MusicName()) == name;
  });
  if (!duplicate) {
    musicList_.emplace_back(music);
    return;
  }
  engine::Debug::Log("Multiple music items added: " + music->MusicName());
  // This destroys the whole object, not just the component, so the pointer must not be used
  // afterwards. A duplicate that does not persist is left alive but unregistered.
  if (music->Persist()) {
    engine::Debug::Log("Destroying duplicate: " + music->MusicName());
    engine::DestroyImmediate(music->gameObject());
  }
}

void MusicService::Remove(MusicComponent* music) {
  // A duplicate that Add turned away is not in the list, so removing it leaves the registered
  // track of the same name playing.
  if (!music || !Contains(musicList_, music)) return;
  music->Stop(kFadeDuration);
  std::erase_if(musicList_, [music](const auto& entry) { return entry.Get() == music; });
}

MusicComponent* MusicService::Get(std::string_view name) {
  const std::string_view wanted = TrimBlanks(name);
  for (const auto& entry : musicList_) {
    if (entry && TrimBlanks(entry->MusicName()) == wanted) return entry.Get();
  }
  engine::Debug::Log("Can't find music: " + std::string(name));
  return nullptr;
}

bool MusicService::Has(std::string_view name) const {
  const std::string_view wanted = TrimBlanks(name);
  return std::any_of(musicList_.begin(), musicList_.end(),
                     [wanted](const auto& entry) { return entry && TrimBlanks(entry->MusicName()) == wanted; });
}

void MusicService::Play(std::string_view name) {
  MusicComponent* music = Get(name);
  if (!music) {
    engine::Debug::Log("Can't find music: " + std::string(name));
    return;
  }
  music->Play(true, kFadeDuration);
}

void MusicService::PauseAll() {
  const TrackList list = activeMusicList_;
  for (const auto& entry : list) {
    if (entry) entry->Pause(kFadeDuration);
  }
}

void MusicService::UnPauseAll() {
  const TrackList list = activeMusicList_;
  for (const auto& entry : list) {
    if (entry) entry->UnPause(kFadeDuration);
  }
}

void MusicService::StopAll() {
  // A copy is needed because Stop takes the track out of the active list, which would invalidate a
  // loop over the list itself.
  const TrackList list = activeMusicList_;
  for (const auto& entry : list) {
    if (entry) entry->Stop(kFadeDuration);
  }
}

void MusicService::TransitionToSnapshot(const engine::AudioMixerSnapshot& snapshot, float duration) {
  engine::AudioMixers::TransitionToSnapshot(snapshot, duration);
}

void MusicService::CleanUp() {
  if (cleanUpRoutine_.IsRunning()) return;
  cleanUpRoutine_ = StartRoutine(CleanUpRoutine());
}

// The first pass comes one interval after the start, so a track that was just asked to play
// has begun before it is looked at.
engine::Routine MusicService::CleanUpRoutine() {
  // The routine ends once the active list is found empty; the next CleanUp call then starts a new
  // one.
  while (!activeMusicList_.empty()) {
    co_await engine::routine::Seconds(kCleanUpInterval);
    const TrackList list = activeMusicList_;
    for (const auto& entry : list) {
      MusicComponent* music = entry.Get();
      if (!music || music->Loop()) continue;
      const engine::AudioSource* source = music->AudioSource();
      // A track without a source counts as finished. One that ends 2.3 s after the routine started
      // is noticed by the pass at about 3 s.
      if (!source || !source->isPlaying()) music->Stop(kFadeDuration);
    }
  }
}

}  // namespace Corvane::MusicSystem
