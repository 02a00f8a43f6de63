#pragma once
// Alpha, value and saturation changes on the colour of a UI graphic or a sprite renderer.
namespace engine {
class Graphic;
class SpriteRenderer;
}  // namespace engine

namespace Corvane {

class GraphicExtensions {
 public:
  /// Replaces the alpha of the graphic's colour.
  static void SetAlpha(engine::Graphic& graphic, float a);
  /// Replaces the HSV value of the colour, keeping its alpha.
  static void SetColorV(engine::Graphic& graphic, float v);
  /// Replaces the HSV saturation of the colour, keeping its alpha.
  static void SetColorS(engine::Graphic& graphic, float s);
};

class SpriteRendererExtensions {
 public:
  static void SetAlpha(engine::SpriteRenderer& renderer, float a);
  static void SetColorV(engine::SpriteRenderer& renderer, float v);
  static void SetColorS(engine::SpriteRenderer& renderer, float s);
};

}  // namespace Corvane
