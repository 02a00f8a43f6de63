#pragma once
// Tweens of an audio source's volume and pitch. Each is known by its source, so
// Tweens::Kill(source) stops every one of them where it stands, and ends silently with it.
// The scene header first: the tween internals declare a detail::Component of their own.
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace engine {

class AudioSource;

namespace Tweens {

Tween Volume(AudioSource& target, float to, float duration);
Tween Pitch(AudioSource& target, float to, float duration);

}  // namespace Tweens
}  // namespace engine
