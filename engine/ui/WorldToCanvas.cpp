/*
 * Projects a world point to screen pixels through the camera, then restates it relative to the
 * root canvas's centre in canvas units.
 */
#include "engine/ui/WorldToCanvas.h"

#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec3 WorldToCanvasPoint(const Camera& camera, glm::vec3 world) {
  const glm::vec3 screen = camera.WorldToScreenPoint(world);
  return {screen.x, screen.y, 0.0f};
}

glm::vec2 WorldToRootCanvas(const Camera& camera, Canvas& canvas, glm::vec3 world) {
  Canvas& root = canvas.rootCanvas();
  const glm::vec3 point = WorldToCanvasPoint(camera, world);
  glm::vec3 centre{0.0f};
  if (const auto* rect = root.GetComponent<RectTransform>()) {
    const auto corners = rect->GetWorldCorners();
    centre = (corners[0] + corners[2]) * 0.5f;
  }
  // With the centre at (960, 540) and a scale of 2, screen point (1160, 540) becomes (100, 0). A
  // scale that is not above 0 counts as 1, so the division stays defined.
  const float scale = root.scaleFactor() > 0.0f ? root.scaleFactor() : 1.0f;
  return glm::vec2(point - centre) / scale;
}

bool InFrontOf(const Camera& camera, glm::vec3 world) { return camera.WorldToScreenPoint(world).z > 0.0f; }

}  // namespace engine
