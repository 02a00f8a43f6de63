#pragma once
// An RGBA picture the front-end draws into: the window uploads it, a screenshot writes it.
// Pixel (0, 0) is the top-left corner; rows run downwards, four bytes a pixel (R, G, B, A).
//
// Shapes are filled at pixel centres (no anti-aliasing), so the same state gives the same
// bytes on every machine. Every fill is clipped to the current clip rectangle.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace desktop {

/// A straight (not premultiplied) colour, channels 0 to 1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

/// Pixels from (x0, y0) up to but not including (x1, y1).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  PixelRect Intersect(const PixelRect& o) const;
};

class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

  /// Every pixel to the colour (opaque), the depth to far, the clip to the whole picture.
  void Clear(Rgba colour);
  /// The colour at a pixel, bytes R, G, B, A; the pixel must lie inside.
  std::uint32_t PixelAt(int x, int y) const;

  const PixelRect& clip() const { return clip_; }
  /// Narrows the clip to its intersection with `rect` and returns the previous clip.
  PixelRect PushClip(const PixelRect& rect);
  void RestoreClip(const PixelRect& previous) { clip_ = previous; }

  /// Blends `colour` over one pixel by its alpha times `coverage` (0 to 1).
  void Blend(int x, int y, Rgba colour, float coverage = 1.0f);
  /// A convex polygon (either winding) in pixel coordinates.
  void FillConvex(const std::vector<glm::vec2>& points, Rgba colour);
  /// An opaque triangle with a depth test: each point is (x, y, depth), depth in front of
  /// the camera (smaller is nearer), interpolated as 1/depth (perspective-correct).
  void FillTriangleDepth(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, Rgba colour, bool perspective);
  /// A one-pixel line between two points like FillTriangleDepth's, drawn where it is not
  /// behind what is drawn already (a face's own edge passes); it leaves the depth as it is.
  void LineDepth(const glm::vec3& a, const glm::vec3& b, Rgba colour, bool perspective);
  /// A depth-tested ball: a disc shaded as a sphere lit from `light` (view space, x right, y
  /// down the picture, z away), its front surface at centre depth minus the radius in world
  /// units times the profile.
  void FillBall(glm::vec2 centre, float radiusPixels, float depth, float radiusWorld, Rgba colour, glm::vec3 light);

 private:
  /// A colour as bytes and its alpha in 0 to 255, computed once for a whole fill.
  struct Ink {
    std::uint8_t r = 0, g = 0, b = 0;
    int a = 0;
  };
  static Ink InkOf(Rgba colour, float coverage);
  /// Blends the ink over pixels [x0, x1) of row y, already clipped.
  void Span(int y, int x0, int x1, const Ink& ink);

  std::size_t Index(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> bytes_;
  std::vector<float> depth_;
  PixelRect clip_;
};

}  // namespace desktop
