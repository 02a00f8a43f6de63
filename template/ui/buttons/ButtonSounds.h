#pragma once
// The button sounds go through the sound service only when one is registered: a scene without
// one plays nothing and logs nothing.
#include <string_view>

#include "template/ui/sound/SoundType.h"

namespace Corvane::ButtonSounds {

using Common = SoundSystem::SoundType::Common;

/// Plays `name` through the registered sound service; nothing without one.
void Play(std::string_view name);

}  // namespace Corvane::ButtonSounds
