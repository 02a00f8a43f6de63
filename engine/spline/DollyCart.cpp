/*
 * The setters and the per-frame update change the stored state and then call Place, which clamps
 * only the value it looks up and moves nothing while no path is set.
 */
#include "engine/spline/DollyCart.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {

void DollyCart::SetPath(Spline* path) {
  path_ = Ref<Spline>(path);
  Place();
}

void DollyCart::SetPosition(float position) {
  position_ = position;
  Place();
}

void DollyCart::Update() {
  if (speed == 0.0f) return;
  position_ += speed * Time::deltaTime();
  Place();
}

void DollyCart::Place() {
  Spline* path = path_.Get();
  if (!path) return;
  transform().SetPosition(path->PointAtPercent(std::clamp(position_, 0.0f, 1.0f)));
}

}  // namespace engine
