/*
 * Launches a relative tween of a virtual camera's lens field of view through a getter and setter
 * bound to a Ref.
 */
#include "engine/camera/CameraTweens.h"

namespace engine::Tweens {
namespace {

struct LensFieldOfView {
  static float Get(const VirtualCamera& camera) { return camera.lens.fieldOfView; }
  static void Set(VirtualCamera& camera, float v) { camera.lens.fieldOfView = v; }
};

using Access = detail::RefAccess<VirtualCamera, LensFieldOfView>;

}  // namespace

Tween FieldOfViewBy(VirtualCamera& target, float by, float duration) {
  // Relative mode makes by an offset: from 60, a by of -5 ends at 55.
  return detail::LaunchProperty<float>(Access{Ref<VirtualCamera>(target)}, by, duration, detail::EndMode::Relative);
}

}  // namespace engine::Tweens
