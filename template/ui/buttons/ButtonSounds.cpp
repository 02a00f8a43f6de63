#include "template/ui/buttons/ButtonSounds.h"

namespace Corvane::ButtonSounds {

// Stand-ins until the sound and music services land: no service, so nothing plays or saves.
void Play(const std::string& name) { (void)name; }
bool SoundEnabled() { return false; }
void SetSoundEnabled(bool value) { (void)value; }
bool MusicEnabled() { return false; }
void SetMusicEnabled(bool value) { (void)value; }

}  // namespace Corvane::ButtonSounds
