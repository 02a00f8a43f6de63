#include "engine/boot/CoreFacilities.h"

#include "engine/async/TaskScheduler.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/detail/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/UiSystem.h"

namespace engine::detail {

void CreateCoreFacilities(Engine& engine) {
  // The world first: its end-of-frame routines resume before the scheduler's end-of-frame
  // waits, and at shutdown it goes last, after the waits and tweens on its objects are dropped.
  engine.Get<World>();
  engine.Get<EventSystem>();
  engine.Get<TaskScheduler>();
  engine.Get<TweenRunner>();
  engine.Get<UiSystem>();
  // Last: playback advances after the components' Update, before routines and tweens read it.
  engine.Get<AudioSystem>();
}

}  // namespace engine::detail
