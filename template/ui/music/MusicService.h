#pragma once
// The registry of named music tracks, the tracks currently wanted (the active list, in the order
// they were asked for) and the player's saved music switch. Play(name) cross-fades from every
// other active track to the named one over 1 s. A clean-up routine stops finished tracks that do
// not loop. The switch lives only in the template save file and is read on every access.
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "template/core/locator/BaseService.h"
#include "template/ui/music/MusicComponent.h"

namespace Corvane::MusicSystem {

class MusicService : public BaseService<MusicService> {
 public:
  ENGINE_AUTHORED(MusicService, musicMixerGroup)
  /// The output of every track.
  engine::AudioMixerGroup musicMixerGroup;
  /// Seconds between the clean-up's passes (scaled time).
  static constexpr float kCleanUpInterval = 1.0f;
  /// The cross-fade of Play(name) and the fades of the "All" calls.
  static constexpr float kFadeDuration = 1.0f;

  std::string SaveKeyPrefix() const override { return "Tesk.MusicService"; }

  /// True when never saved.
  bool IsMusicEnabled() const;
  /// Stores it, tells the listeners, then resumes (on) or pauses (off) every active track.
  void SetIsMusicEnabled(bool value);
  const engine::AudioMixerGroup& MusicMixerGroup() const { return musicMixerGroup; }
  /// Raised with the new switch on every write.
  engine::Event<bool> OnMusicStatusChanged;

  using TrackList = std::vector<engine::Ref<MusicComponent>>;
  const TrackList& MusicList() const { return musicList_; }
  void SetMusicList(TrackList list) { musicList_ = std::move(list); }
  const TrackList& ActiveMusicList() const { return activeMusicList_; }
  void SetActiveMusicList(TrackList list) { activeMusicList_ = std::move(list); }
  /// In the active list.
  bool IsActive(const MusicComponent* music) const;
  /// Puts it last in the active list unless it is there.
  void Activate(MusicComponent* music);
  /// Takes it out of the active list.
  void Deactivate(MusicComponent* music);

  /// Once per component; a second of the same name is logged and not registered (and destroyed
  /// when it persists).
  void Add(MusicComponent* music);
  /// Fades a registered track out and drops it.
  void Remove(MusicComponent* music);
  /// The first registered track of that trimmed name (exact case); null and a log line when none.
  MusicComponent* Get(std::string_view name);
  bool Has(std::string_view name) const;
  /// Cross-fades to the named track over 1 s.
  void Play(std::string_view name);
  // Pause(1), UnPause(1) or Stop(1) of every track of a copy of the active list.
  void PauseAll();
  void UnPauseAll();
  void StopAll();
  void TransitionToSnapshot(const engine::AudioMixerSnapshot& snapshot, float duration);
  /// Starts the clean-up routine unless it runs.
  void CleanUp();
  bool IsCleaningUp() const { return cleanUpRoutine_.IsRunning(); }

 private:
  engine::Routine CleanUpRoutine();

  TrackList musicList_;
  TrackList activeMusicList_;
  /// Not running once it has ended or its object went inactive.
  engine::RoutineHandle cleanUpRoutine_;
};

}  // namespace Corvane::MusicSystem
