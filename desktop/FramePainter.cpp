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

#include "engine/camera/Camera.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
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
// A glyph's em as a share of its font size: DejaVu's letters are about 0.6 em wide, the
// layout gives each 0.5 em, so they are drawn a little smaller to sit in their boxes.
constexpr float kGlyphEm = 0.8f;
// Smallest em in pixels worth drawing a glyph at, and a sprite's name at.
constexpr float kSmallestGlyph = 5.0f;
constexpr float kSmallestLabel = 9.0f;
constexpr Rgba kHalo{0.05f, 0.05f, 0.07f, 0.7f};

Rgba ToRgba(const engine::Color& c, float alpha = 1.0f) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a, 0.0f, 1.0f) * std::clamp(alpha, 0.0f, 1.0f)};
}

Rgba Lit(Rgba c, float light) { return {c.r * light, c.g * light, c.b * light, 1.0f}; }

// Shapes without a colour of their own: a grey per layer, so layers tell apart.
Rgba LayerGrey(int layer) {
  static constexpr std::array<float, 5> kGreys{0.66f, 0.52f, 0.78f, 0.44f, 0.86f};
  const float g = kGreys[static_cast<std::size_t>(std::abs(layer)) % kGreys.size()];
  return {g, g, g * 1.03f, 1.0f};
}

// A renderer's main material colour, tinted by a sprite renderer's colour; without either,
// a grey of the layer.
Rgba ShapeColour(const engine::GameObject& object) {
  const engine::Renderer* renderer = nullptr;
  for (const auto* r : object.GetComponents<engine::Renderer>()) {
    if (r->enabled()) {
      renderer = r;
      break;
    }
  }
  if (!renderer) return LayerGrey(object.layer());
  engine::Color colour = engine::Color::White();
  const auto material = renderer->sharedMaterial();
  if (material) colour = material->color();
  const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(renderer);
  if (sprite) colour = {colour.r * sprite->color.r, colour.g * sprite->color.g, colour.b * sprite->color.b};
  if (!material && !sprite) return LayerGrey(object.layer());
  return ToRgba(colour.WithAlpha(1.0f));
}

// "<color=#RRGGBB>" or "#RRGGBBAA": the colour it names.
std::optional<engine::Color> TagColour(std::string_view tag) {
  constexpr std::string_view kOpen = "<color=#";
  if (tag.substr(0, kOpen.size()) != kOpen || tag.back() != '>') return std::nullopt;
  const std::string_view hex = tag.substr(kOpen.size(), tag.size() - kOpen.size() - 1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  int channels[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    int value = 0;
    for (const char c : hex.substr(i * 2, 2)) {
      const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    channels[i] = value;
  }
  return engine::Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

float MaxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Corner i of a box: bit 0 x, bit 1 y, bit 2 z; faces listed around, with their outward axis.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
const glm::vec3 kFaceNormals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

}  // namespace

struct FramePainter::Frame {
  Framebuffer& picture;
  float kx = 1, ky = 1;
  float screenHeight = 0;
  std::set<const engine::GameObject*> viewports;

  glm::vec2 ToPicture(glm::vec2 screen) const { return {screen.x * kx, (screenHeight - screen.y) * ky}; }
  PixelRect BoxOf(const std::array<glm::vec3, 4>& corners) const {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& c : corners) {
      const glm::vec2 p = ToPicture(glm::vec2(c));
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
            static_cast<int>(std::lround(y1))};
  }
};

namespace {

// Draws through one camera: clips polygons at its near plane and projects with its own
// world-to-screen mapping.
class SceneView {
 public:
  SceneView(const engine::Camera& camera, Framebuffer& picture, float kx, float ky, float screenHeight)
      : camera_(camera), picture_(picture), kx_(kx), ky_(ky), screenHeight_(screenHeight) {
    position_ = camera.transform().position();
    rotation_ = camera.transform().rotation();
    forward_ = rotation_ * glm::vec3(0, 0, 1);
    up_ = rotation_ * glm::vec3(0, 1, 0);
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
    // Keeps the part in front of the near plane.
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
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
      corners[static_cast<std::size_t>(i)] = centre + rotation * (sign * half);
    }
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
    const float depth = Depth(centre);
    if (depth - radius < camera_.nearClipPlane) return;
    const glm::vec3 c = Project(centre);
    const glm::vec3 edge = Project(centre + up_ * radius);
    const float pixels = glm::length(glm::vec2(edge) - glm::vec2(c));
    picture_.FillBall(glm::vec2(c), pixels, depth, radius, colour,
                      glm::vec3(kLightInView.x, -kLightInView.y, kLightInView.z));
  }

  void Triangles(const engine::MeshCollider& mesh, Rgba colour) const {
    const engine::Transform& t = mesh.transform();
    const glm::vec3 p = t.position(), s = t.lossyScale();
    const glm::quat q = t.rotation();
    const auto& v = mesh.vertices;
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
  glm::vec3 position_{0.0f}, forward_{0, 0, 1}, up_{0, 1, 0};
  glm::quat rotation_{1, 0, 0, 0};
};

}  // namespace

FramePainter::FramePainter(std::unique_ptr<Font> font) : font_(std::move(font)) {}
FramePainter::~FramePainter() = default;

glm::ivec2 FramePainter::PictureSize(float scale) {
  const float height = std::max(1.0f, std::round(static_cast<float>(kDefaultHeight) * scale));
  const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(std::max(1, engine::Screen::height()));
  return {std::max(1, static_cast<int>(std::lround(height * aspect))), static_cast<int>(height)};
}

void FramePainter::Paint(Framebuffer& picture) {
  Frame frame{picture, 1, 1, 0, {}};
  const float width = static_cast<float>(std::max(1, engine::Screen::width()));
  frame.screenHeight = static_cast<float>(std::max(1, engine::Screen::height()));
  frame.kx = static_cast<float>(picture.width()) / width;
  frame.ky = static_cast<float>(picture.height()) / frame.screenHeight;
  picture.Clear(kBackground);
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
  const auto x0 = static_cast<float>(sky.x0), y0 = static_cast<float>(sky.y0);
  const auto x1 = static_cast<float>(sky.x1), y1 = static_cast<float>(sky.y1);
  frame.picture.FillConvex({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, kSky);
  const SceneView view(*camera, frame.picture, frame.kx, frame.ky, frame.screenHeight);
  for (const engine::Collider* collider : engine::Object::FindObjectsByType<engine::Collider>()) {
    if (!collider->enabled() || !collider->gameObject().activeInHierarchy()) continue;
    const engine::Transform& t = collider->transform();
    const glm::vec3 p = t.position(), s = t.lossyScale();
    const glm::quat q = t.rotation();
    const Rgba colour = ShapeColour(collider->gameObject());
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
      view.Box(p + q * (box->center * s), q, glm::abs(box->size * s) * 0.5f, colour);
    } else if (const auto* ball = dynamic_cast<const engine::SphereCollider*>(collider)) {
      view.Ball(p + q * (ball->center * s), std::fabs(ball->radius) * MaxAbs(s), colour);
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(collider)) {
      const int axis = std::clamp(capsule->direction, 0, 2);
      glm::vec3 half(std::fabs(capsule->radius) * MaxAbs(s));
      half[axis] = std::max(half[axis], std::fabs(capsule->height * s[axis]) * 0.5f);
      view.Box(p + q * (capsule->center * s), q, half, colour);
    } else if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(collider)) {
      view.Triangles(*mesh, colour);
    }
  }
  for (const engine::Renderer* renderer : engine::Object::FindObjectsByType<engine::Renderer>()) {
    if (!renderer->enabled() || !renderer->gameObject().activeInHierarchy()) continue;
    const engine::Bounds bounds = renderer->bounds();
    if (bounds.size == glm::vec3(0.0f)) continue;
    view.Box(bounds.center, glm::quat(1, 0, 0, 0), bounds.extents(), ShapeColour(renderer->gameObject()));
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
  const Rgba colour = ToRgba(image.color, alpha);
  if (colour.a <= 0.0f) return;
  const auto corners = image.rectTransform()->GetWorldCorners();
  std::array<glm::vec2, 4> p;  // lower-left, upper-left, upper-right, lower-right
  for (std::size_t i = 0; i < 4; ++i) p[i] = frame.ToPicture(glm::vec2(corners[i]));
  const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f) return;
  const glm::vec2 upperRight = p[1] + (p[2] - p[1]) * fill;
  const glm::vec2 lowerRight = p[0] + (p[3] - p[0]) * fill;
  frame.picture.FillConvex({p[0], p[1], upperRight, lowerRight}, colour);
  // A darker rim, so a rectangle shows on a background of its own colour.
  const Rgba rim{colour.r * 0.7f, colour.g * 0.7f, colour.b * 0.7f, colour.a * 0.8f};
  const std::array<glm::vec2, 4> outline{p[0], p[1], upperRight, lowerRight};
  for (std::size_t i = 0; i < 4; ++i) {
    const glm::vec2 a = outline[i], b = outline[(i + 1) % 4];
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    if (length < 1.0f) continue;
    const glm::vec2 inward = glm::vec2(-along.y, along.x) / length;
    // Either winding: step towards the centre.
    const glm::vec2 centre = (outline[0] + outline[2]) * 0.5f;
    const glm::vec2 in = glm::dot(inward, centre - a) >= 0.0f ? inward : -inward;
    frame.picture.FillConvex({a, b, b + in * 1.5f, a + in * 1.5f}, rim);
  }
  if (image.sprite.IsNone()) return;
  const std::u32string name = DecodeUtf8(image.sprite.name);
  const float width = glm::length(upperRight - p[1]);
  const float height = glm::length(p[1] - p[0]);
  if (name.empty()) return;
  const float em = std::min(height * 0.3f, width * 0.9f / (static_cast<float>(name.size()) * engine::Text::kGlyphAdvance));
  if (em < kSmallestLabel) return;
  const float luminance = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
  const Rgba ink = luminance > 0.5f ? Rgba{0.1f, 0.1f, 0.12f, colour.a * 0.85f} : Rgba{0.95f, 0.95f, 0.95f, colour.a * 0.85f};
  std::vector<Glyph> label;
  for (const char32_t code : name) label.push_back({code, ink});
  PaintLabel(frame, label, (p[0] + upperRight) * 0.5f, em, em * engine::Text::kGlyphAdvance);
}

void FramePainter::PaintText(Frame& frame, const engine::Text& text, float alpha) {
  if (!font_ || text.text.empty()) return;
  const Rgba colour = ToRgba(text.color, alpha);
  if (colour.a <= 0.0f) return;
  const engine::RectTransform& rect = *text.rectTransform();
  const auto corners = rect.GetWorldCorners();
  glm::vec2 centre(0.0f);
  for (const auto& c : corners) centre += frame.ToPicture(glm::vec2(c)) * 0.25f;
  const float em = text.fontSize * std::fabs(rect.lossyScale().y) * frame.ky;
  if (em < kSmallestGlyph) return;
  const float advance = (engine::Text::kGlyphAdvance + text.characterSpacing / 100.0f) * em;
  // The text layer's own pieces, so every glyph it measures gets its box and no tag does;
  // colour tags colour the glyphs after them until closed.
  std::vector<std::vector<Glyph>> lines(1);
  std::vector<Rgba> colours{colour};
  for (const auto& piece : engine::Text::Split(text.text, text.supportRichText)) {
    if (piece.isTag) {
      if (piece.text == "</color>" && colours.size() > 1) colours.pop_back();
      if (const auto tagged = TagColour(piece.text)) {
        colours.push_back(ToRgba(*tagged, alpha * std::clamp(text.color.a, 0.0f, 1.0f)));
      }
      continue;
    }
    if (piece.text == "\n") {
      lines.emplace_back();
      continue;
    }
    const std::u32string code = DecodeUtf8(std::string(piece.text));
    lines.back().push_back({code.size() == 1 ? code[0] : U'\uFFFD', colours.back()});
  }
  const float lineHeight = engine::Text::kLineHeight * em;
  const float top = centre.y - lineHeight * static_cast<float>(lines.size()) / 2.0f;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const glm::vec2 lineCentre(centre.x, top + lineHeight * (static_cast<float>(i) + 0.5f));
    PaintLabel(frame, lines[i], lineCentre, em, advance);
  }
}

void FramePainter::PaintLabel(Frame& frame, const std::vector<Glyph>& line, glm::vec2 centre, float em, float advance) {
  if (!font_ || line.empty()) return;
  const float n = static_cast<float>(line.size());
  // The text layer's width: n boxes of half an em, spacing between neighbours.
  const float width = n * engine::Text::kGlyphAdvance * em + (n - 1.0f) * (advance - engine::Text::kGlyphAdvance * em);
  const float left = centre.x - width / 2.0f;
  const int pixels = static_cast<int>(std::lround(em * kGlyphEm));
  constexpr std::array<glm::vec2, 4> kHaloSteps{glm::vec2(-1, 0), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(0, 1)};
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t k = 0; k < line.size(); ++k) {
      const glm::vec2 box(left + static_cast<float>(k) * advance + engine::Text::kGlyphAdvance * em / 2.0f, centre.y);
      const Glyph& glyph = line[k];
      if (pass == 0) {
        const Rgba halo{kHalo.r, kHalo.g, kHalo.b, kHalo.a * glyph.colour.a};
        for (const auto& step : kHaloSteps) font_->DrawGlyph(frame.picture, glyph.code, pixels, box + step, halo);
      } else {
        font_->DrawGlyph(frame.picture, glyph.code, pixels, box, glyph.colour);
      }
    }
  }
}

}  // namespace desktop
