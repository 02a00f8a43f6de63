#pragma once
// The common button sounds, played through the sound service when there is one.
#include <string>

namespace Corvane::ButtonSounds {

inline constexpr const char* kButtonTap = "ButtonTap";
inline constexpr const char* kButtonInactive = "ButtonInactive";
inline constexpr const char* kButtonDown = "ButtonDown";
inline constexpr const char* kButtonUp = "ButtonUp";
inline constexpr const char* kButtonEnabled = "ButtonEnabled";
inline constexpr const char* kButtonDisabled = "ButtonDisabled";

/// Plays `name`; nothing, and no log line, when no sound service is registered.
void Play(const std::string& name);

}  // namespace Corvane::ButtonSounds

namespace Corvane::ButtonSounds {

/// The saved switches of the sound and the music service; false, and nothing saved, without the
/// service.
bool SoundEnabled();
void SetSoundEnabled(bool value);
bool MusicEnabled();
void SetMusicEnabled(bool value);

}  // namespace Corvane::ButtonSounds
