/*
 * Tells whether a camera is in this one's stack, and fetches a camera's render data, adding the
 * component on first request.
 */
#include "engine/camera/CameraRenderData.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

bool CameraRenderData::StackHolds(const Camera& camera) const {
  // Matches by address, so a destroyed entry equals no camera.
  return std::any_of(cameraStack.begin(), cameraStack.end(),
                     [&camera](const Ref<Camera>& entry) { return entry.Get() == &camera; });
}

CameraRenderData& CameraRenderData::Of(Camera& camera) {
  if (auto* data = camera.gameObject().GetComponent<CameraRenderData>()) return *data;
  return camera.gameObject().AddComponent<CameraRenderData>();
}

}  // namespace engine
