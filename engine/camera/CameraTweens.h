#pragma once
// Lens tweens of virtual cameras (see engine/tween/Tweens.h for the common rules). Each is known
// by its virtual camera (`Tweens::Kill(camera)`) and ends silently when the camera is destroyed.
#include "engine/camera/VirtualCamera.h"
#include "engine/tween/Tweens.h"

namespace engine::Tweens {

/// The lens's field of view by `by` degrees from where it stands when the tween starts: with
/// yoyo loops a punch that ends where it began, wherever that was.
Tween FieldOfViewBy(VirtualCamera& target, float by, float duration);

}  // namespace engine::Tweens
