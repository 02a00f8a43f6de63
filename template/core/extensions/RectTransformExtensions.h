#pragma once
// Bounds of UI rectangles in another transform's space, centring a scroll view on an
// element, and overlap of rectangles given by centre and size.
#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/Rect.h"

namespace engine {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace engine

namespace Corvane {

/// An axis-aligned box: centre and size.
struct Bounds {
  glm::vec3 center{0.0f};
  glm::vec3 size{0.0f};
  glm::vec3 min() const { return center - size * 0.5f; }
  glm::vec3 max() const { return center + size * 0.5f; }
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

class RectTransformExtensions {
 public:
  /// The box in `target`'s local space spanned by the world corners of `source`; the zero box
  /// for no source. Overwrites `corners`.
  static Bounds TransformBoundsTo(const engine::RectTransform* source, const engine::Transform& target);
  /// x and y from the world position, width and height from the rectangle.
  static engine::Rect SimpleRect(const engine::RectTransform& rect);

  /// Scratch space shared by every TransformBoundsTo call.
  static std::array<glm::vec3, 4>& corners();
};

class ScrollRectExtensions {
 public:
  /// A content distance as a fraction of the scrollable range along axis 0 (x), 1 (y) or 2
  /// (z); 0 where the content is not larger than the view. Another axis throws
  /// ArgumentOutOfRangeException.
  static float NormalizeScrollDistance(const engine::ScrollRect& scrollRect, int axis, float distance);
  /// Normalised positions (each 0 to 1) at which `target` is centred in the view.
  static glm::vec2 GetScrollToCenter(const engine::ScrollRect& scrollRect, const engine::RectTransform& target);
  static void ScrollToCenter(engine::ScrollRect& scrollRect, const engine::RectTransform& target);
};

class RectExtensions {
 public:
  /// x and y are centres; touching edges collide.
  static bool CollidesWith(const engine::Rect& r1, const engine::Rect& r2);
};

}  // namespace Corvane
