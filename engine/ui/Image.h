#pragma once
// A sprite drawn in a rectangle, with a fill amount (radial or bar fills).
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

/// A sprite as the UI needs it: its name, pixel size and pivot (pixels from lower-left).
struct Sprite {
  std::string name;
  glm::vec2 size{0.0f};
  glm::vec2 pivot{0.0f};
  /// Outlines for 2D colliders, each a closed path of points in the sprite's local units; none by default.
  std::vector<std::vector<glm::vec2>> physicsShapes{};
  bool IsNone() const { return name.empty(); }
  int GetPhysicsShapeCount() const { return static_cast<int>(physicsShapes.size()); }
};

class Image : public Graphic {
 public:
  ENGINE_CLONEABLE(Image)
  Image() = default;
  Image(const Image&) = default;

  /// None (empty name) draws a plain rectangle of the colour.
  Sprite sprite;
  /// 0 to 1; how much of a filled image shows.
  float fillAmount = 1.0f;
  bool preserveAspect = false;

  /// Sizes the rectangle to the sprite's pixel size; nothing without a sprite.
  void SetNativeSize();
};

}  // namespace engine
