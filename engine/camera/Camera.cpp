/*
 * Converts points between world, view, viewport and screen space, and finds cameras in the loaded
 * scenes. World points pass through ViewToViewport and then pixelRect; the way back runs the
 * inverse steps in reverse order. Everything is computed at call time from the transform, the lens
 * fields and the current screen or target texture size, so no cached matrix can go stale.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/detail/World.h"

namespace engine {

namespace {

constexpr float kDegToRad = 0.017453292f;

}  // namespace

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(targetTexture ? targetTexture->width() : Screen::width());
  const float h = static_cast<float>(targetTexture ? targetTexture->height() : Screen::height());
  const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
  const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f);
  const float y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return Rect(x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h);
}

void Camera::Render() {
  if (!targetTexture) {
    Debug::LogError("Camera on '" + gameObject().name() + "' has no target texture to render into.");
    return;
  }
  const Transform& t = transform();
  CameraView view;
  view.position = t.position();
  view.rotation = t.rotation();
  view.orthographic = orthographic;
  view.fieldOfView = fieldOfView;
  view.orthographicSize = orthographicSize;
  view.nearClipPlane = nearClipPlane;
  view.farClipPlane = farClipPlane;
  targetTexture->Record({Ref<Camera>(*this), Time::frameCount(), view});
}

float Camera::aspect() const {
  const Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

// Inverts the pose without a general matrix inverse: the inverse rotation fills the upper part,
// and the translation is the negated position turned by that same rotation. The transform's scale
// is left out.
glm::mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  const glm::quat inverse = glm::inverse(t.rotation());
  glm::mat4 m = glm::mat4_cast(inverse);
  const glm::vec3 p = inverse * t.position();
  m[3] = glm::vec4(-p, 1.0f);
  return m;
}

// Divides by the half extents of the visible area, so its edges land on 0 and 1. In perspective
// the half height is per unit of depth: at 60 degrees it is about 0.577, so at depth 10 a point
// 5.77 up maps to y 1. A perspective depth of 0 has no finite result.
glm::vec3 Camera::ViewToViewport(const glm::vec3& view) const {
  float halfHeight = orthographicSize;
  float scale = 1.0f;
  if (!orthographic) {
    halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad);
    scale = 1.0f / view.z;
  }
  const float halfWidth = halfHeight * aspect();
  return {0.5f + 0.5f * view.x * scale / halfWidth, 0.5f + 0.5f * view.y * scale / halfHeight, view.z};
}

// Undoes ViewToViewport, multiplying by the depth where that divides, so both must use the same
// half extents.
glm::vec3 Camera::ViewportToView(const glm::vec3& viewport) const {
  float halfHeight = orthographicSize;
  float scale = 1.0f;
  if (!orthographic) {
    halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad);
    scale = viewport.z;
  }
  const float halfWidth = halfHeight * aspect();
  return {(viewport.x - 0.5f) * 2.0f * halfWidth * scale, (viewport.y - 0.5f) * 2.0f * halfHeight * scale, viewport.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const Transform& t = transform();
  return ViewToViewport(glm::inverse(t.rotation()) * (world - t.position()));
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * ViewportToView(viewport);
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  const Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

// Needs a pixel rectangle with a width and height above 0, since it divides by both.
glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  const Rect r = pixelRect();
  return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Orthographic rays are all parallel to forward. Perspective rays fan out from the camera's
// position through the near-plane point, so nearClipPlane must not be 0 there.
Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
  const glm::vec3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(origin, transform().forward());
  return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

void Camera::MatchScreenPixels(float distance) {
  orthographic = true;
  rect = Rect(0.0f, 0.0f, 1.0f, 1.0f);
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // One world unit becomes one pixel: a 1080-pixel-high screen gets a half height of 540 and a
  // camera centred at y 540, so world y runs from 0 to 1080 across the view.
  orthographicSize = h * 0.5f;
  transform().SetPositionAndRotation({w * 0.5f, h * 0.5f, -distance}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

namespace {
// The cameras the scene search finds, in its order: objects in search order, each object's
// cameras in component order.
std::vector<Camera*> FindableCameras() {
  std::vector<Camera*> out;
  World* world = World::TryCurrent();
  if (!world) return out;
  // The cast relies on only cameras reporting ComponentList::Cameras from ListedIn.
  for (Component* c : world->ListedInSearchOrder(detail::ComponentList::Cameras)) out.push_back(static_cast<Camera*>(c));
  return out;
}
}  // namespace

Camera* Camera::main() {
  for (Camera* c : FindableCameras()) {
    // Disabled cameras are passed over here, whereas FindWithTag accepts them.
    if (c->CompareTag(kMainCameraTag) && c->enabled()) return c;
  }
  return nullptr;
}

Camera* Camera::FindWithTag(std::string_view tag) {
  for (Camera* c : FindableCameras()) {
    if (c->CompareTag(tag)) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (Camera* c : FindableCameras()) {
    if (c->isActiveAndEnabled()) out.push_back(c);
  }
  // The stable sort keeps cameras of equal depth in search order.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

}  // namespace engine
