#pragma once
// Draws what the current engine holds, as a player would see it: the 3D scene through the main
// camera as simple shaded shapes, then every root canvas in sort order on top.
//
// The picture is the screen profile scaled to the framebuffer (screen pixels have their origin
// at the lower-left, the picture at the top-left). Nothing here changes engine state, so a
// frame drawn or not drawn runs the same.
//
// Scene: every enabled renderer with a box (mesh, skinned mesh, sprite or any other kind) as
// the simple shape its mesh filter's mesh names ("Cube", "Sphere", "Capsule", "Cylinder", fitted
// to the box; capsules and cylinders stand along its longest side) or else as its box, turned
// with its object; other objects show their enabled colliders (boxes as boxes, spheres as balls,
// capsules as capsules, meshes as their triangles), unless every renderer they have is off.
// Shapes wholly outside the camera's view are skipped. Each is projected with the camera's own
// screen projection (the one touches are read with), depth-tested, shaded from above the camera.
// A shape's colour: its renderer's material colour (tinted by a sprite renderer's colour, plus
// any emission switched on), else a grey of its layer; where the scene has lights, times their
// tint at the shape (a directional light everywhere, a point or spot light fading out over its
// range, a spot light only ahead of it).
//
// UI: root canvases from the lowest sorting order up (equal orders in hierarchy order), each
// subtree parents before children, siblings in order; a disabled nested canvas hides its
// subtree, canvas-group alphas multiply down, a scroll view's viewport clips its content.
// An image without a sprite fills its rectangle; one with a sprite is a rounded card of its
// colour, or the sprite's first outline where it has one, and shows the sprite's name as a small
// caption only when nothing in its subtree has text or a picture of its own. A fill amount below
// 1 fills from the left. A button's image shows its state: darker while pressed, faded while not
// interactable.
// Texts keep the text layer's measurement (0.5 em a glyph plus spacing, 1.2 em a line, rich-text
// tags no glyphs), glyphs as high as the font size: a text the layout does not size to its content
// breaks its lines to fit its rectangle's width, a text with a wrap width where its measure broke
// them; lines are placed by the text's alignment; colour
// tags colour what they enclose. Text gets a dark halo so it reads on any colour.
#include <memory>
#include <string>
#include <vector>

#include "desktop/Font.h"
#include "desktop/Framebuffer.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace desktop {

struct PlacedLine;

/// A line of text or a sprite's caption as drawn in the last picture, picture pixels.
struct DrawnLabel {
  enum class Kind { Text, Caption };
  Kind kind = Kind::Text;
  /// The line's glyphs (UTF-8), or the sprite's name.
  std::string content;
  PixelRect box;
};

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
  /// The texts' lines and the captions the last Paint drew, in drawing order, without those an
  /// opaque image drawn later covers whole.
  const std::vector<DrawnLabel>& labels() const { return labels_; }

 private:
  struct Frame;
  void PaintScene(Frame& frame);
  void PaintCanvases(Frame& frame);
  void PaintSubtree(Frame& frame, engine::GameObject& object, float alpha, bool isRoot);
  void PaintImage(Frame& frame, const engine::Image& image, float alpha);
  void PaintText(Frame& frame, const engine::Text& text, float alpha);
  void PaintLines(Frame& frame, const std::vector<PlacedLine>& lines, float em, DrawnLabel::Kind kind);
  /// Drops the labels drawn so far that lie wholly inside `box`.
  void Cover(const PixelRect& box);

  std::unique_ptr<Font> font_;
  std::vector<DrawnLabel> labels_;
};

}  // namespace desktop
