#include "desktop/FramePainter.h"

#include "desktop/PhotoPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "desktop/TextLayout.h"
#include "engine/camera/Camera.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace desktop {
namespace {

// Behind the scene inside the camera's rectangle.
constexpr Rgba kSky{0.20f, 0.22f, 0.27f, 1.0f};
// Shapes keep this much of their colour on faces turned from the light.
constexpr float kAmbient = 0.45f;
// The light travels from above and behind the camera's left shoulder (view space: x right,
// y up, z forward).
const glm::vec3 kLightInView = glm::normalize(glm::vec3(0.35f, -0.75f, 0.55f));
// Box edges are drawn this much darker than their face, so shapes of one grey tell apart.
constexpr float kEdgeShade = 0.55f;
// Where a scene has lights, what a shape keeps of its colour far from all of them.
constexpr float kUnlit = 0.18f;
// A spot light reaches this far off its axis (cosine of the half angle).
constexpr float kSpotCone = 0.5f;
// DejaVu's letters are about 0.6 em wide and the layout gives each 0.5 em: they are drawn this
// much narrower, at their full height, to sit in their boxes.
constexpr float kGlyphWidth = 0.8f;
// Smallest em in pixels worth drawing a glyph at, and a caption at.
constexpr float kSmallestGlyph = 5.0f;
constexpr float kSmallestCaption = 8.0f;
// A caption is this share of its card's height at most, and never above this many screen pixels.
constexpr float kCaptionShare = 0.22f;
constexpr float kLargestCaption = 40.0f;
constexpr Rgba kHalo{0.05f, 0.05f, 0.07f, 0.7f};
// A card's corners: their radius as a share of its shorter side, at most so many screen pixels,
// and the points of each.
constexpr float kCornerShare = 0.18f;
constexpr float kLargestCorner = 36.0f;
constexpr int kCornerSteps = 4;
// Pressed buttons darken; buttons that take no taps fade towards grey.
constexpr float kPressedShade = 0.72f;
constexpr float kDisabledAlpha = 0.55f;
// Sides of a drawn cylinder or capsule.
constexpr int kRoundSides = 16;
// An image at least this opaque hides what is under it.
constexpr float kOpaque = 0.99f;

Rgba ToRgba(const engine::Color& c, float alpha = 1.0f) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f) * std::clamp(alpha, 0.0f, 1.0f)};
}

Rgba Lit(Rgba c, float light) { return {c.r * light, c.g * light, c.b * light, 1.0f}; }
Rgba Shade(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Shapes without a colour of their own: a grey per layer, so layers tell apart.
Rgba LayerGrey(int layer) {
  static constexpr std::array<float, 5> kGreys{0.66f, 0.52f, 0.78f, 0.44f, 0.86f};
  const float g = kGreys[static_cast<std::size_t>(std::abs(layer)) % kGreys.size()];
  return {g, g, g * 1.03f, 1.0f};
}

// A renderer's main material colour, tinted by a sprite renderer's colour, with the emission of
// any slot that has it on; without material or sprite, a grey of the layer.
Rgba RendererColour(const engine::Renderer* renderer, int layer) {
  if (!renderer) return LayerGrey(layer);
  const auto material = renderer->sharedMaterial();
  const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(renderer);
  if (!material && !sprite) return LayerGrey(layer);
  engine::Color colour = material ? material->color() : engine::Color::White();
  if (sprite) colour = {colour.r * sprite->color.r, colour.g * sprite->color.g, colour.b * sprite->color.b};
  for (const auto& slot : renderer->sharedMaterials()) {
    if (!slot || !slot->IsKeywordEnabled(engine::Material::kEmissionKeyword)) continue;
    const engine::Color glow = slot->GetColor(engine::Material::kEmissionColor);
    colour = {colour.r + glow.r, colour.g + glow.g, colour.b + glow.b};
  }
  return ToRgba(colour.WithAlpha(1.0f));
}

const engine::Renderer* FirstEnabledRenderer(const engine::GameObject& object) {
  for (const auto* r : object.GetComponents<engine::Renderer>()) {
    if (r->enabled()) return r;
  }
  return nullptr;
}

float MaxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Corner i of a box: bit 0 x, bit 1 y, bit 2 z; faces listed around, with their outward axis.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
const glm::vec3 kFaceNormals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

std::array<glm::vec3, 8> BoxCorners(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half) {
  std::array<glm::vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
    corners[static_cast<std::size_t>(i)] = centre + rotation * (sign * half);
  }
  return corners;
}

PixelRect BoundsOf(const std::vector<glm::vec2>& points) {
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& p : points) x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
          static_cast<int>(std::lround(y1))};
}

bool Inside(const PixelRect& inner, const PixelRect& outer) {
  return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// What names an image's subtree better than its own sprite: a shown text with glyphs, or a
// picture inside it (which names itself).
bool NamedInside(const engine::GameObject& object, bool isImage) {
  if (!object.activeInHierarchy()) return false;
  for (const auto* text : object.GetComponents<engine::Text>()) {
    if (text->enabled() && text->glyphCount() > 0 && text->color.a > 0.0f) return true;
  }
  if (!isImage) {
    for (const auto* image : object.GetComponents<engine::Image>()) {
      if (image->enabled() && !image->sprite.IsNone() && image->color.a > 0.0f) return true;
    }
  }
  const engine::Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) {
    if (NamedInside(t.GetChild(i).gameObject(), false)) return true;
  }
  return false;
}

// A rounded rectangle over the quad p (lower-left, upper-left, upper-right, lower-right).
std::vector<glm::vec2> RoundedCard(const std::array<glm::vec2, 4>& p, float radius) {
  const glm::vec2 across = p[3] - p[0], up = p[1] - p[0];
  const float width = glm::length(across), height = glm::length(up);
  if (width < 1.0f || height < 1.0f) return {p[0], p[1], p[2], p[3]};
  const float r = std::min({radius, width / 2.0f, height / 2.0f});
  const glm::vec2 ax = across / width, ay = up / height;
  const std::array<glm::vec2, 4> centres{p[0] + ax * r + ay * r, p[1] + ax * r - ay * r, p[2] - ax * r - ay * r,
                                         p[3] - ax * r + ay * r};
  // Each corner's arc, in the order the sides run (up the left, across the top, down the right).
  const std::array<glm::vec2, 4> from{-ay, -ax, ay, ax};
  const std::array<glm::vec2, 4> to{-ax, ay, ax, -ay};
  std::vector<glm::vec2> out;
  constexpr float kQuarter = 1.57079632679f;
  for (std::size_t c = 0; c < 4; ++c) {
    for (int s = 0; s <= kCornerSteps; ++s) {
      const float angle = kQuarter * static_cast<float>(s) / static_cast<float>(kCornerSteps);
      out.push_back(centres[c] + (from[c] * std::cos(angle) + to[c] * std::sin(angle)) * r);
    }
  }
  return out;
}

// An outline in the sprite's units placed over the quad: the sprite's rectangle is the quad.
std::vector<glm::vec2> SpriteOutline(const engine::Sprite& sprite, const std::array<glm::vec2, 4>& p) {
  const glm::vec2 size = glm::max(sprite.size, glm::vec2(1e-6f));
  std::vector<glm::vec2> out;
  for (const glm::vec2& point : sprite.physicsShapes.front()) {
    const glm::vec2 k = (point + sprite.pivot) / size;
    out.push_back(p[0] + (p[3] - p[0]) * k.x + (p[1] - p[0]) * k.y);
  }
  return out;
}

}  // namespace

struct FramePainter::Frame {
  Framebuffer& picture;
  float kx = 1, ky = 1;
  float screenHeight = 0;
  std::set<const engine::GameObject*> viewports;
  bool clearedToSky = false;

  glm::vec2 ToPicture(glm::vec2 screen) const { return {screen.x * kx, (screenHeight - screen.y) * ky}; }
  PixelRect BoxOf(const std::array<glm::vec3, 4>& corners) const {
    std::vector<glm::vec2> points;
    for (const auto& c : corners) points.push_back(ToPicture(glm::vec2(c)));
    return BoundsOf(points);
  }
};

namespace {

struct SceneLight {
  engine::LightType type;
  glm::vec3 position, forward, colour;
  float range;
};

// Draws through one camera: skips what it cannot see, clips polygons at its near plane and
// projects with its own world-to-screen mapping.
class SceneView {
 public:
  SceneView(const engine::Camera& camera, Framebuffer& picture, float kx, float ky, float screenHeight)
      : camera_(camera), picture_(picture), kx_(kx), ky_(ky), screenHeight_(screenHeight), area_(camera.pixelRect()) {
    position_ = camera.transform().position();
    rotation_ = camera.transform().rotation();
    forward_ = rotation_ * glm::vec3(0, 0, 1);
    up_ = rotation_ * glm::vec3(0, 1, 0);
    for (const engine::Light* light : engine::Object::FindObjectsByType<engine::Light>()) {
      if (!light->enabled() || !light->gameObject().activeInHierarchy()) continue;
      const float k = std::max(0.0f, light->intensity);
      lights_.push_back({light->type, light->transform().position(), light->transform().rotation() * glm::vec3(0, 0, 1),
                         glm::vec3(light->color.r, light->color.g, light->color.b) * k, std::max(1e-3f, light->range)});
    }
    hasLights_ = engine::Object::FindObjectsByType<engine::Light>().size() > 0;
  }

  /// The lights' tint at a point: white in a scene without lights.
  Rgba Tinted(Rgba colour, const glm::vec3& at) const {
    if (!hasLights_) return colour;
    glm::vec3 sum(kUnlit);
    for (const SceneLight& light : lights_) {
      float reach = 1.0f;
      if (light.type != engine::LightType::Directional) {
        const glm::vec3 to = at - light.position;
        const float distance = glm::length(to);
        reach = std::clamp(1.0f - distance / light.range, 0.0f, 1.0f);
        if (light.type == engine::LightType::Spot && distance > 1e-4f && glm::dot(to / distance, light.forward) < kSpotCone) {
          reach = 0.0f;
        }
      }
      sum += light.colour * reach;
    }
    sum = glm::min(sum, glm::vec3(1.0f));
    return {colour.r * sum.x, colour.g * sum.y, colour.b * sum.z, colour.a};
  }

  /// False when the box lies wholly outside the view: behind the near plane, past the far one,
  /// or (all of it in front) off one side of the camera's rectangle.
  bool Sees(const std::array<glm::vec3, 8>& corners) const {
    int behind = 0, beyond = 0, left = 0, right = 0, below = 0, above = 0;
    for (const auto& c : corners) {
      const float depth = Depth(c);
      if (depth < camera_.nearClipPlane) {
        ++behind;
        continue;
      }
      if (depth > camera_.farClipPlane) ++beyond;
      const glm::vec3 s = camera_.WorldToScreenPoint(c);
      left += s.x < area_.x;
      right += s.x > area_.x + area_.width;
      below += s.y < area_.y;
      above += s.y > area_.y + area_.height;
    }
    if (behind == 8 || beyond == 8) return false;
    if (behind > 0) return true;
    return left < 8 && right < 8 && below < 8 && above < 8;
  }

  float Depth(const glm::vec3& p) const { return glm::dot(p - position_, forward_); }

  float Light(const glm::vec3& worldNormal) const {
    const glm::vec3 n = glm::inverse(rotation_) * worldNormal;
    return kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(n, -kLightInView));
  }

  bool FacesCamera(const glm::vec3& normal, const glm::vec3& at) const {
    const glm::vec3 view = camera_.orthographic ? forward_ : at - position_;
    return glm::dot(normal, view) < 0.0f;
  }

  glm::vec3 Project(const glm::vec3& world) const {
    const glm::vec3 s = camera_.WorldToScreenPoint(world);
    return {s.x * kx_, (screenHeight_ - s.y) * ky_, s.z};
  }

  /// Fills the part in front of the near plane, then (with `edges`) draws its outline darker.
  void Polygon(const std::vector<glm::vec3>& world, Rgba colour, bool edges) const {
    const float near = camera_.nearClipPlane;
    std::vector<glm::vec3> kept;
    for (std::size_t i = 0; i < world.size(); ++i) {
      const glm::vec3& a = world[i];
      const glm::vec3& b = world[(i + 1) % world.size()];
      const float da = Depth(a) - near, db = Depth(b) - near;
      if (da >= 0) kept.push_back(a);
      if ((da >= 0) != (db >= 0)) kept.push_back(a + (b - a) * (da / (da - db)));
    }
    if (kept.size() < 3) return;
    std::vector<glm::vec3> projected;
    projected.reserve(kept.size());
    for (const auto& p : kept) projected.push_back(Project(p));
    for (std::size_t i = 1; i + 1 < projected.size(); ++i) {
      picture_.FillTriangleDepth(projected[0], projected[i], projected[i + 1], colour, !camera_.orthographic);
    }
    if (!edges) return;
    const Rgba edge{colour.r * kEdgeShade, colour.g * kEdgeShade, colour.b * kEdgeShade, 1.0f};
    for (std::size_t i = 0; i < projected.size(); ++i) {
      picture_.LineDepth(projected[i], projected[(i + 1) % projected.size()], edge, !camera_.orthographic);
    }
  }

  void Box(const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half, Rgba colour) const {
    const auto corners = BoxCorners(centre, rotation, half);
    if (!Sees(corners)) return;
    colour = Tinted(colour, centre);
    for (int f = 0; f < 6; ++f) {
      const glm::vec3 normal = rotation * kFaceNormals[f];
      std::vector<glm::vec3> quad;
      for (int k : kFaces[f]) quad.push_back(corners[static_cast<std::size_t>(k)]);
      const glm::vec3 mid = (quad[0] + quad[2]) * 0.5f;
      if (!FacesCamera(normal, mid)) continue;
      Polygon(quad, Lit(colour, Light(normal)), true);
    }
  }

  void Ball(const glm::vec3& centre, float radius, Rgba colour) const {
    if (!Sees(BoxCorners(centre, glm::quat(1, 0, 0, 0), glm::vec3(radius)))) return;
    const float depth = Depth(centre);
    if (depth - radius < camera_.nearClipPlane) return;
    const glm::vec3 c = Project(centre);
    const glm::vec3 edge = Project(centre + up_ * radius);
    const float pixels = glm::length(glm::vec2(edge) - glm::vec2(c));
    picture_.FillBall(glm::vec2(c), pixels, depth, radius, Tinted(colour, centre),
                      glm::vec3(kLightInView.x, -kLightInView.y, kLightInView.z));
  }

  /// A round shape standing along the rotation's y: rings of the section (radii x and z across)
  /// at heights along y, each scaled, joined by bands; the first and last are closed flat.
  void Rings(const glm::vec3& centre, const glm::quat& rotation, glm::vec2 radii, const std::vector<glm::vec2>& rings,
             Rgba colour) const {
    const float height = std::max(std::fabs(rings.front().x), std::fabs(rings.back().x));
    if (!Sees(BoxCorners(centre, rotation, {radii.x, height, radii.y}))) return;
    colour = Tinted(colour, centre);
    const glm::vec3 axis = rotation * glm::vec3(0, 1, 0);
    const auto point = [&](const glm::vec2& ring, int side) {
      const float angle = 6.28318530718f * static_cast<float>(side % kRoundSides) / static_cast<float>(kRoundSides);
      return centre + rotation * glm::vec3(std::cos(angle) * radii.x * ring.y, ring.x, std::sin(angle) * radii.y * ring.y);
    };
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
      for (int i = 0; i < kRoundSides; ++i) {
        const std::vector<glm::vec3> quad{point(rings[r], i), point(rings[r], i + 1), point(rings[r + 1], i + 1),
                                          point(rings[r + 1], i)};
        glm::vec3 normal = glm::cross(quad[1] - quad[0], quad[3] - quad[0]);
        if (!(glm::dot(normal, normal) > 0.0f)) normal = glm::cross(quad[2] - quad[1], quad[3] - quad[1]);
        if (!(glm::dot(normal, normal) > 0.0f)) continue;
        normal = glm::normalize(normal);
        const glm::vec3 mid = (quad[0] + quad[2]) * 0.5f;
        // Outward: away from the axis.
        if (glm::dot(normal, mid - centre - axis * glm::dot(mid - centre, axis)) < 0.0f) normal = -normal;
        if (!FacesCamera(normal, mid)) continue;
        Polygon(quad, Lit(colour, Light(normal)), false);
      }
    }
    for (const glm::vec2* end : {&rings.front(), &rings.back()}) {
      if (end->y <= 0.0f) continue;
      const glm::vec3 normal = end->x > 0.0f ? axis : -axis;
      std::vector<glm::vec3> cap;
      for (int i = 0; i < kRoundSides; ++i) cap.push_back(point(*end, i));
      if (FacesCamera(normal, centre + axis * end->x)) Polygon(cap, Lit(colour, Light(normal)), true);
    }
  }

  /// A cylinder standing along the rotation's y, `halfHeight` up and down from the centre.
  void Cylinder(const glm::vec3& centre, const glm::quat& rotation, glm::vec2 radii, float halfHeight, Rgba colour) const {
    Rings(centre, rotation, radii, {{-halfHeight, 1.0f}, {halfHeight, 1.0f}}, colour);
  }

  /// A capsule standing along the rotation's y, `halfHeight` to the tips of its round ends.
  void Capsule(const glm::vec3& centre, const glm::quat& rotation, glm::vec2 radii, float halfHeight, Rgba colour) const {
    const float end = std::min({radii.x, radii.y, halfHeight});
    const float shaft = halfHeight - end;
    std::vector<glm::vec2> rings;
    constexpr int kSteps = 4;
    // From the lower tip up its quarter circle, along the shaft, up the upper one to its tip.
    for (int k = -kSteps; k <= kSteps; ++k) {
      const float angle = 1.57079632679f * static_cast<float>(std::abs(k)) / static_cast<float>(kSteps);
      const float along = shaft + end * std::sin(angle);
      if (k == 0) {
        rings.push_back({-shaft, 1.0f});
        rings.push_back({shaft, 1.0f});
      } else {
        rings.push_back({k < 0 ? -along : along, std::cos(angle)});
      }
    }
    rings.front().y = rings.back().y = 0.0f;
    Rings(centre, rotation, radii, rings, colour);
  }

  /// A flat band from a to b, `wa` and `wb` wide at its ends, turned across the view.
  void Band(const glm::vec3& a, const glm::vec3& b, float wa, float wb, Rgba colour) const {
    const glm::vec3 along = b - a;
    const glm::vec3 view = camera_.orthographic ? forward_ : a - position_;
    glm::vec3 side = glm::cross(along, view);
    if (!(glm::dot(side, side) > 0.0f)) return;
    side = glm::normalize(side) * 0.5f;
    Polygon({a - side * wa, b - side * wb, b + side * wb, a + side * wa}, Tinted(colour, a), false);
  }

  void Triangles(const engine::MeshCollider& mesh, Rgba colour) const {
    const engine::Transform& t = mesh.transform();
    const glm::vec3 p = t.position(), s = t.lossyScale();
    const glm::quat q = t.rotation();
    const auto& v = mesh.vertices;
    colour = Tinted(colour, p);
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
      const int ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
      const int n = static_cast<int>(v.size());
      if (ia < 0 || ib < 0 || ic < 0 || ia >= n || ib >= n || ic >= n) continue;
      const glm::vec3 a = p + q * (v[static_cast<std::size_t>(ia)] * s);
      const glm::vec3 b = p + q * (v[static_cast<std::size_t>(ib)] * s);
      const glm::vec3 c = p + q * (v[static_cast<std::size_t>(ic)] * s);
      glm::vec3 normal = glm::cross(b - a, c - a);
      if (!(glm::dot(normal, normal) > 0.0f)) continue;
      normal = glm::normalize(normal);
      // Both sides show: an open mesh seen from behind still has a face.
      if (!FacesCamera(normal, a)) normal = -normal;
      Polygon({a, b, c}, Lit(colour, Light(normal)), false);
    }
  }

 private:
  const engine::Camera& camera_;
  Framebuffer& picture_;
  float kx_, ky_, screenHeight_;
  engine::Rect area_;
  glm::vec3 position_{0.0f}, forward_{0, 0, 1}, up_{0, 1, 0};
  glm::quat rotation_{1, 0, 0, 0};
  std::vector<SceneLight> lights_;
  bool hasLights_ = false;
};

// Turns a shape standing along y to stand along x, y or z.
glm::quat AlongAxis(int axis) {
  static const glm::quat kToAxis[3] = {glm::angleAxis(-1.57079632679f, glm::vec3(0, 0, 1)), glm::quat(1, 0, 0, 0),
                                       glm::angleAxis(1.57079632679f, glm::vec3(1, 0, 0))};
  return kToAxis[std::clamp(axis, 0, 2)];
}

// A renderer's shape as its mesh filter names it, fitted to its box and turned with its object.
void DrawRenderer(const SceneView& view, const engine::Renderer& renderer) {
  const engine::Transform& t = renderer.transform();
  const glm::vec3 s = t.lossyScale();
  const glm::quat q = t.rotation();
  const glm::vec3 centre = t.position() + q * (renderer.localBounds.center * s);
  const glm::vec3 half = glm::abs(renderer.localBounds.extents() * s);
  const Rgba colour = RendererColour(&renderer, renderer.gameObject().layer());
  std::string_view shape;
  if (const auto* filter = renderer.GetComponent<engine::MeshFilter>(); filter && filter->sharedMesh) {
    shape = filter->sharedMesh->name();
  }
  // Round shapes stand along the box's longest side.
  const int axis = half.x > half.y && half.x >= half.z ? 0 : half.z > half.y ? 2 : 1;
  // The section's radii across, in the turned shape's x and z.
  const glm::vec2 radii = axis == 0 ? glm::vec2(half.y, half.z) : axis == 1 ? glm::vec2(half.x, half.z) : glm::vec2(half.x, half.y);
  if (shape == "Sphere") {
    view.Ball(centre, MaxAbs(half), colour);
  } else if (shape == "Capsule") {
    view.Capsule(centre, q * AlongAxis(axis), radii, half[axis], colour);
  } else if (shape == "Cylinder") {
    view.Cylinder(centre, q * AlongAxis(axis), radii, half[axis], colour);
  } else {
    view.Box(centre, q, half, colour);
  }
}

// A line's points joined by bands, the width running from its start to its end along the line.
void DrawLine(const SceneView& view, const engine::LineRenderer& line) {
  const std::vector<glm::vec3> points = line.WorldPositions();
  if (points.size() < 2) return;
  std::vector<float> along(points.size(), 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
  const float total = along.back();
  const auto width = [&](std::size_t i) {
    const float t = total > 0.0f ? along[i] / total : 0.0f;
    return line.startWidth + (line.endWidth - line.startWidth) * t;
  };
  const Rgba colour = RendererColour(&line, line.gameObject().layer());
  for (std::size_t i = 0; i + 1 < points.size(); ++i) view.Band(points[i], points[i + 1], width(i), width(i + 1), colour);
}

void DrawCollider(const SceneView& view, const engine::Collider& collider, Rgba colour) {
  const engine::Transform& t = collider.transform();
  const glm::vec3 p = t.position(), s = t.lossyScale();
  const glm::quat q = t.rotation();
  if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
    view.Box(p + q * (box->center * s), q, glm::abs(box->size * s) * 0.5f, colour);
  } else if (const auto* ball = dynamic_cast<const engine::SphereCollider*>(&collider)) {
    view.Ball(p + q * (ball->center * s), std::fabs(ball->radius) * MaxAbs(s), colour);
  } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
    const int axis = std::clamp(capsule->direction, 0, 2);
    const float radius = std::fabs(capsule->radius) * MaxAbs(s);
    const float half = std::max(radius, std::fabs(capsule->height * s[axis]) * 0.5f);
    view.Capsule(p + q * (capsule->center * s), q * AlongAxis(axis), glm::vec2(radius), half, colour);
  } else if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) {
    view.Triangles(*mesh, colour);
  }
}

}  // namespace

FramePainter::FramePainter(std::unique_ptr<Font> font) : font_(std::move(font)) {}
FramePainter::~FramePainter() = default;

glm::ivec2 FramePainter::PictureSize(float scale) {
  const float height = std::max(1.0f, std::round(static_cast<float>(kDefaultHeight) * scale));
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
  return {std::max(1, static_cast<int>(std::lround(height * aspect))), static_cast<int>(height)};
}

void FramePainter::Paint(Framebuffer& picture) {
  Frame frame{picture, 1, 1, 0, {}, false};
  labels_.clear();
  const float width = static_cast<float>(std::max(1, engine::Screen::width()));
  frame.screenHeight = static_cast<float>(std::max(1, engine::Screen::height()));
  frame.kx = static_cast<float>(picture.width()) / width;
  frame.ky = static_cast<float>(picture.height()) / frame.screenHeight;
  // A camera over the whole picture: the picture is cleared to its sky at once.
  const engine::Camera* camera = engine::Camera::main();
  bool allSky = false;
  if (camera) {
    const engine::Rect area = camera->pixelRect();
    allSky = area.x <= 0.0f && area.y <= 0.0f && area.x + area.width >= width && area.y + area.height >= frame.screenHeight;
  }
  picture.Clear(allSky ? kSky : kBackground);
  frame.clearedToSky = allSky;
  PaintScene(frame);
  PaintCanvases(frame);
}

void FramePainter::PaintScene(Frame& frame) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Rect area = camera->pixelRect();
  const std::array<glm::vec3, 4> corners{glm::vec3(area.x, area.y, 0), glm::vec3(area.x, area.y + area.height, 0),
                                         glm::vec3(area.x + area.width, area.y + area.height, 0),
                                         glm::vec3(area.x + area.width, area.y, 0)};
  const PixelRect box = frame.BoxOf(corners);
  const PixelRect previous = frame.picture.PushClip(box);
  const PixelRect& sky = frame.picture.clip();
  if (!frame.clearedToSky) {
    const auto x0 = static_cast<float>(sky.x0), y0 = static_cast<float>(sky.y0);
    const auto x1 = static_cast<float>(sky.x1), y1 = static_cast<float>(sky.y1);
    frame.picture.FillConvex({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, kSky);
  }
  const SceneView view(*camera, frame.picture, frame.kx, frame.ky, frame.screenHeight);
  // Objects a renderer draws, and those whose every renderer is off: neither shows its colliders.
  std::set<const engine::GameObject*> shown;
  for (const engine::Renderer* renderer : engine::Object::FindObjectsByType<engine::Renderer>()) {
    const engine::GameObject& object = renderer->gameObject();
    if (!object.activeInHierarchy()) continue;
    if (!engine::LayerMask::Contains(camera->cullingMask, object.layer())) {
      shown.insert(&object);
      continue;
    }
    if (!FirstEnabledRenderer(object)) shown.insert(&object);
    if (const auto* line = dynamic_cast<const engine::LineRenderer*>(renderer)) {
      if (line->enabled()) {
        shown.insert(&object);
        DrawLine(view, *line);
      }
      continue;
    }
    if (!renderer->enabled() || renderer->localBounds.size == glm::vec3(0.0f)) continue;
    shown.insert(&object);
    DrawRenderer(view, *renderer);
  }
  for (const engine::Collider* collider : engine::Object::FindObjectsByType<engine::Collider>()) {
    const engine::GameObject& object = collider->gameObject();
    if (!collider->enabled() || !object.activeInHierarchy() || shown.count(&object)) continue;
    if (!engine::LayerMask::Contains(camera->cullingMask, object.layer())) continue;
    DrawCollider(view, *collider, RendererColour(FirstEnabledRenderer(object), object.layer()));
  }
  frame.picture.RestoreClip(previous);
}

void FramePainter::PaintCanvases(Frame& frame) {
  for (const engine::ScrollRect* scroll : engine::Object::FindObjectsByType<engine::ScrollRect>()) {
    if (!scroll->enabled()) continue;
    if (const auto* viewport = scroll->viewport.Get()) frame.viewports.insert(&viewport->gameObject());
  }
  std::vector<engine::Canvas*> roots;
  for (engine::Canvas* canvas : engine::Object::FindObjectsByType<engine::Canvas>()) {
    if (canvas->enabled() && canvas->isRootCanvas()) roots.push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const engine::Canvas* a, const engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (engine::Canvas* canvas : roots) PaintSubtree(frame, canvas->gameObject(), 1.0f, true);
}

void FramePainter::PaintSubtree(Frame& frame, engine::GameObject& object, float alpha, bool isRoot) {
  if (!object.activeInHierarchy()) return;
  if (!isRoot) {
    if (const auto* nested = object.GetComponent<engine::Canvas>(); nested && !nested->enabled()) return;
  }
  for (const auto* group : object.GetComponents<engine::CanvasGroup>()) {
    if (group->enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  }
  if (alpha <= 0.0f) return;
  std::optional<PixelRect> previous;
  if (frame.viewports.count(&object)) {
    if (const auto* rect = dynamic_cast<const engine::RectTransform*>(&object.transform())) {
      previous = frame.picture.PushClip(frame.BoxOf(rect->GetWorldCorners()));
    }
  }
  for (const auto* graphic : object.GetComponents<engine::Graphic>()) {
    if (!graphic->enabled() || !graphic->rectTransform()) continue;
    if (const auto* image = dynamic_cast<const engine::Image*>(graphic)) {
      PaintImage(frame, *image, alpha);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(graphic)) {
      PaintText(frame, *text, alpha);
    } else if (const auto* raw = dynamic_cast<const engine::RawImage*>(graphic)) {
      const auto c = raw->rectTransform()->GetWorldCorners();
      PaintRawImage(frame.picture, *raw, {frame.ToPicture(glm::vec2(c[0])), frame.ToPicture(glm::vec2(c[1])),
                                          frame.ToPicture(glm::vec2(c[2])), frame.ToPicture(glm::vec2(c[3]))}, alpha);
    }
  }
  engine::Transform& t = object.transform();
  for (int i = 0; i < t.childCount(); ++i) PaintSubtree(frame, t.GetChild(i).gameObject(), alpha, false);
  if (previous) frame.picture.RestoreClip(*previous);
}

void FramePainter::PaintImage(Frame& frame, const engine::Image& image, float alpha) {
  Rgba colour = ToRgba(image.color, alpha);
  const engine::GameObject& object = image.gameObject();
  if (const auto* button = object.GetComponent<engine::Button>(); button && button->enabled()) {
    if (!button->IsInteractable()) {
      const float grey = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
      colour = {(colour.r + grey) / 2.0f, (colour.g + grey) / 2.0f, (colour.b + grey) / 2.0f, colour.a * kDisabledAlpha};
    } else if (engine::EventSystem::Current().IsPressed(object)) {
      colour = Shade(colour, kPressedShade);
    }
  }
  if (colour.a <= 0.0f) return;
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  const auto corners = image.rectTransform()->GetWorldCorners();
  std::array<glm::vec2, 4> p;  // lower-left, upper-left, upper-right, lower-right
  for (std::size_t i = 0; i < 4; ++i) p[i] = frame.ToPicture(glm::vec2(corners[i]));
  const float width = glm::length(p[3] - p[0]);
  const float height = glm::length(p[1] - p[0]);

  std::vector<glm::vec2> shape;
  if (image.sprite.IsNone()) {
    shape = {p[0], p[1], p[2], p[3]};
  } else if (!image.sprite.physicsShapes.empty() && image.sprite.physicsShapes.front().size() >= 3) {
    shape = SpriteOutline(image.sprite, p);
  } else {
    shape = RoundedCard(p, std::min(std::min(width, height) * kCornerShare, kLargestCorner * frame.ky));
  }
  const PixelRect bounds = BoundsOf(shape);
  // A fill below 1 shows the part left of its edge.
  std::optional<PixelRect> previous;
  if (fill < 1.0f) {
    PixelRect part = bounds;
    part.x1 = bounds.x0 + static_cast<int>(std::lround(static_cast<float>(bounds.x1 - bounds.x0) * fill));
    previous = frame.picture.PushClip(part);
  }
  frame.picture.FillConvex(shape, colour);
  if (colour.a >= kOpaque) {
    // A darker rim along the outline, so a card shows on a background of its own colour.
    const glm::vec2 middle = (p[0] + p[2]) * 0.5f;
    const float rim = std::min(1.5f, std::min(width, height) / 4.0f);
    const Rgba edge = Shade(colour, 0.7f);
    for (std::size_t i = 0; i < shape.size(); ++i) {
      const glm::vec2 a = shape[i], b = shape[(i + 1) % shape.size()];
      const glm::vec2 toA = middle - a, toB = middle - b;
      const float la = glm::length(toA), lb = glm::length(toB);
      if (la <= rim || lb <= rim) continue;
      frame.picture.FillConvex({a, b, b + toB / lb * rim, a + toA / la * rim}, edge);
    }
  }
  if (previous) frame.picture.RestoreClip(*previous);
  if (colour.a >= kOpaque && fill >= 1.0f) Cover(bounds.Intersect(frame.picture.clip()));

  if (image.sprite.IsNone() || !font_ || NamedInside(object, true)) return;
  const std::u32string name = DecodeUtf8(image.sprite.name);
  if (name.empty()) return;
  TextMetrics caption;
  caption.em = std::min({height * kCaptionShare, kLargestCaption * frame.ky,
                         width * 0.85f / (static_cast<float>(name.size()) * engine::Text::kGlyphAdvance)});
  caption.advance = caption.em * engine::Text::kGlyphAdvance;
  if (caption.em < kSmallestCaption) return;
  const float luminance = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
  const Rgba ink = luminance > 0.5f ? Rgba{0.1f, 0.1f, 0.12f, colour.a * 0.8f} : Rgba{0.95f, 0.95f, 0.95f, colour.a * 0.8f};
  // Low in the card, where a picture's label goes.
  const float lineWidth = LineWidth(name.size(), caption);
  const glm::vec2 at((p[0].x + p[3].x) / 2.0f - lineWidth / 2.0f, p[0].y - height * 0.08f - caption.em);
  PlacedLine line;
  for (std::size_t k = 0; k < name.size(); ++k) {
    line.glyphs.push_back({name[k], ink, {at.x + caption.advance * (static_cast<float>(k) + 0.5f), at.y + caption.em / 2.0f}});
  }
  line.box = {static_cast<int>(std::lround(at.x)), static_cast<int>(std::lround(at.y)),
              static_cast<int>(std::lround(at.x + lineWidth)), static_cast<int>(std::lround(at.y + caption.em))};
  const std::size_t before = labels_.size();
  PaintLines(frame, {line}, caption.em, DrawnLabel::Kind::Caption);
  if (labels_.size() > before) labels_.back().content = image.sprite.name;
}

void FramePainter::PaintText(Frame& frame, const engine::Text& text, float alpha) {
  if (!font_ || text.text.empty()) return;
  const Rgba colour = ToRgba(text.color, alpha);
  if (colour.a <= 0.0f) return;
  const engine::RectTransform& rect = *text.rectTransform();
  const auto corners = rect.GetWorldCorners();
  std::vector<glm::vec2> points;
  for (const auto& c : corners) points.push_back(frame.ToPicture(glm::vec2(c)));
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const auto& q : points) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
  TextMetrics metrics;
  metrics.em = text.fontSize * std::fabs(rect.lossyScale().y) * frame.ky;
  if (metrics.em < kSmallestGlyph) return;
  metrics.advance = (engine::Text::kGlyphAdvance + text.characterSpacing / 100.0f) * metrics.em;
  const auto lines = PlaceText(text, metrics, {x0, y0}, {x1 - x0, y1 - y0}, colour, alpha, !text.sizeToContent);
  PaintLines(frame, lines, metrics.em, DrawnLabel::Kind::Text);
}

void FramePainter::PaintLines(Frame& frame, const std::vector<PlacedLine>& lines, float em, DrawnLabel::Kind kind) {
  const int pixels = static_cast<int>(std::lround(em));
  const int across = std::max(1, static_cast<int>(std::lround(em * kGlyphWidth)));
  constexpr std::array<glm::vec2, 4> kHaloSteps{glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1)};
  for (const PlacedLine& line : lines) {
    if (line.glyphs.empty()) continue;
    for (int pass = 0; pass < 2; ++pass) {
      for (const PlacedGlyph& glyph : line.glyphs) {
        if (pass == 0) {
          const Rgba halo{kHalo.r, kHalo.g, kHalo.b, kHalo.a * glyph.colour.a};
          for (const auto& step : kHaloSteps) font_->DrawGlyph(frame.picture, glyph.code, pixels, glyph.centre + step, halo, across);
        } else {
          font_->DrawGlyph(frame.picture, glyph.code, pixels, glyph.centre, glyph.colour, across);
        }
      }
    }
    DrawnLabel label;
    label.kind = kind;
    for (const PlacedGlyph& glyph : line.glyphs) label.content += EncodeUtf8(glyph.code);
    label.box = line.box.Intersect(frame.picture.clip());
    if (!label.box.Empty()) labels_.push_back(std::move(label));
  }
}

void FramePainter::Cover(const PixelRect& box) {
  if (box.Empty()) return;
  labels_.erase(std::remove_if(labels_.begin(), labels_.end(), [&box](const DrawnLabel& l) { return Inside(l.box, box); }),
                labels_.end());
}

}  // namespace desktop
