/*
 * Looks the sound service up at every call, so one registered later is used from then on.
 */
#include "template/ui/buttons/ButtonSounds.h"

#include "template/core/locator/Tesk.h"
#include "template/ui/sound/SoundService.h"

namespace Corvane::ButtonSounds {

void Play(std::string_view name) {
  if (!Tesk::HasService<SoundSystem::SoundService>()) return;
  if (auto* sounds = Tesk::GetService<SoundSystem::SoundService>()) sounds->Play(name);
}

}  // namespace Corvane::ButtonSounds
