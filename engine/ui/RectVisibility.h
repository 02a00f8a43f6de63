#pragma once
// How much of a user-interface rectangle shows on the screen.
namespace engine {

class Camera;
class RectTransform;

/// The rectangle's world corners seen through `camera` (a root canvas's world space is screen
/// pixels, so a null camera takes them as they are) that fall in 0 <= x < width and
/// 0 <= y < height of the screen: 0 to 4.
int CountCornersVisibleFrom(const RectTransform& rect, const Camera* camera);
inline bool IsFullyVisibleFrom(const RectTransform& rect, const Camera* camera) {
  return CountCornersVisibleFrom(rect, camera) == 4;
}
inline bool IsVisibleFrom(const RectTransform& rect, const Camera* camera) {
  return CountCornersVisibleFrom(rect, camera) > 0;
}

}  // namespace engine
