#pragma once
// Draws what the current engine holds, as a player would see it: the 3D scene through the main
// camera as simple shaded shapes, then every root canvas in sort order on top.
//
// The picture is the screen profile scaled to the framebuffer (screen pixels have their origin
// at the lower-left, the picture at the top-left). Nothing here changes engine state, so a
// frame drawn or not drawn runs the same.
//
// Scene: each enabled collider (boxes and capsules as boxes, spheres as balls, meshes as their
// triangles) and each renderer with a non-empty bounds box, projected with the camera's own
// screen projection (the one touches are read with), depth-tested, lit from above the camera.
// A shape's colour: its object's renderer's material colour (tinted by a sprite renderer's
// colour), else a grey of its layer.
//
// UI: root canvases from the lowest sorting order up (equal orders in hierarchy order), each
// subtree parents before children, siblings in order; a disabled nested canvas hides its
// subtree, canvas-group alphas multiply down, a scroll view's viewport clips its content.
// Images fill their rectangle (a fill amount below 1 fills from the left); a sprite's name is
// written in it, as there are no sprite pictures. Texts keep the text layer's measurement
// (0.5 em a glyph plus spacing, 1.2 em a line, rich-text tags no glyphs): each glyph is drawn
// in its own box, lines centred in the rectangle; colour tags colour what they enclose. Text
// gets a dark halo so it reads on any colour.
#include <memory>
#include <vector>

#include "desktop/Font.h"
#include "desktop/Framebuffer.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace desktop {

class FramePainter {
 public:
  /// Height of the picture in pixels at scale 1 (the screen profile halved).
  static constexpr int kDefaultHeight = 960;
  /// The colour behind everything (no camera, or outside its rectangle).
  static constexpr Rgba kBackground{0.12f, 0.13f, 0.16f, 1.0f};

  /// The font draws the texts; null draws none.
  explicit FramePainter(std::unique_ptr<Font> font);
  ~FramePainter();
  FramePainter(const FramePainter&) = delete;
  FramePainter& operator=(const FramePainter&) = delete;

  /// The picture size for the current screen profile at `scale` (height 960 × scale).
  static glm::ivec2 PictureSize(float scale);
  /// Draws the current engine's state over the whole picture.
  void Paint(Framebuffer& picture);

 private:
  struct Frame;
  struct Glyph {
    char32_t code;
    Rgba colour;
  };
  void PaintScene(Frame& frame);
  void PaintCanvases(Frame& frame);
  void PaintSubtree(Frame& frame, engine::GameObject& object, float alpha, bool isRoot);
  void PaintImage(Frame& frame, const engine::Image& image, float alpha);
  void PaintText(Frame& frame, const engine::Text& text, float alpha);
  /// One line of glyphs centred on `centre`, each in its box of half an em, `advance` apart.
  void PaintLabel(Frame& frame, const std::vector<Glyph>& line, glm::vec2 centre, float em, float advance);

  std::unique_ptr<Font> font_;
};

}  // namespace desktop
