/*
 * Tests a rectangle's four world corners against the screen size and counts the hits, projecting
 * each through the camera first when there is one.
 */
#include "engine/ui/RectVisibility.h"

#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int CountCornersVisibleFrom(const RectTransform& rect, const Camera* camera) {
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  int visible = 0;
  for (const glm::vec3& corner : rect.GetWorldCorners()) {
    const glm::vec3 p = camera ? camera->WorldToScreenPoint(corner) : corner;
    // On a screen 1920 wide, x = 1919.5 counts and 1920 does not.
    if (p.x >= 0.0f && p.x < width && p.y >= 0.0f && p.y < height) ++visible;
  }
  return visible;
}

}  // namespace engine
