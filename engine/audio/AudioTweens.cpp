/*
 * Builds float tweens over an audio source's volume and pitch: each launcher picks a getter and
 * setter pair, and Make binds it to a Ref of the source.
 */
#include "engine/audio/AudioTweens.h"

#include "engine/audio/AudioSource.h"

namespace engine {
namespace {

struct SourceVolume {
  static float Get(const AudioSource& s) { return s.volume; }
  static void Set(AudioSource& s, float v) { s.volume = v; }
};
struct SourcePitch {
  static float Get(const AudioSource& s) { return s.pitch; }
  static void Set(AudioSource& s, float v) { s.pitch = v; }
};

// Prop needs only static Get and Set, so tweening another float field takes one more pair and a
// launcher.
template <class Prop>
Tween Make(AudioSource& target, float to, float duration) {
  return detail::LaunchProperty<float>(detail::RefAccess<AudioSource, Prop>{Ref<AudioSource>(target)}, to, duration);
}

}  // namespace

namespace Tweens {

Tween Volume(AudioSource& target, float to, float duration) { return Make<SourceVolume>(target, to, duration); }
Tween Pitch(AudioSource& target, float to, float duration) { return Make<SourcePitch>(target, to, duration); }

}  // namespace Tweens
}  // namespace engine
