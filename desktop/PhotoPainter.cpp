/*
 * Paints a raw image into the picture, either as a flat tinted polygon or as a small scene
 * rendered on the spot. For a photo, PaintRawImage sizes a temporary framebuffer to the rectangle,
 * PaintPhoto fills it with boxes and balls through a PhotoView, and the result is blended into the
 * picture pixel by pixel under the image's tint. The camera comes from the record, while the
 * objects are read from the engine as they stand at the call. The temporary picture has its own
 * depth, so shapes hide one another without being sorted.
 */
#include "desktop/PhotoPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/RawImage.h"

namespace desktop {
namespace {

constexpr Rgba kPhotoSky{0.18f, 0.19f, 0.22f, 1.0f};
constexpr Rgba kGrey{0.6f, 0.6f, 0.62f, 1.0f};
constexpr float kAmbient = 0.5f;
constexpr float kDegToRad = 0.017453292f;
// Corner i of a box: bit 0 x, bit 1 y, bit 2 z; faces listed around, with their outward axis.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
// Same order as kFaces: face 0 joins the corners with bit 0 clear, so it points to -x. The corner
// lists do not share one winding, so facing is decided from these normals.
const glm::vec3 kFaceNormals[6] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, {0, 0, -1}, {0, 0, 1}};

Rgba Clamped(const engine::Color& c, float alpha) {
  return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f),
          std::clamp(c.a * alpha, 0.0f, 1.0f)};
}

// The first enabled renderer with a material decides. Alpha is forced to 1 because the shapes are
// drawn opaque; an object with no such renderer, such as a bare collider, is grey.
Rgba ColourOf(const engine::GameObject& object) {
  for (const auto* renderer : object.GetComponents<engine::Renderer>()) {
    if (!renderer->enabled()) continue;
    if (const auto material = renderer->sharedMaterial()) return Clamped(material->color().WithAlpha(1.0f), 1.0f);
  }
  return kGrey;
}

// The recorded view's projection onto a picture of `size` pixels: (x, y) from the top-left, z
// the depth in front of the camera.
class PhotoView {
 public:
  PhotoView(const engine::CameraView& view, glm::ivec2 size, float aspect)
      : view_(view), inverse_(glm::inverse(view.rotation)), size_(size), aspect_(aspect) {
    // Half the height the camera sees: fixed when orthographic, otherwise at depth 1, so a 90
    // degree field of view gives 1. Project divides by depth to match.
    halfHeight_ = view.orthographic ? view.orthographicSize : std::tan(view.fieldOfView * 0.5f * kDegToRad);
  }

  glm::vec3 ToView(const glm::vec3& world) const { return inverse_ * (world - view_.position); }

  // Tests depth only; what lies off to the sides is left to the framebuffer's clip.
  bool Visible(const glm::vec3& viewPoint) const {
    return viewPoint.z >= view_.nearClipPlane && viewPoint.z <= view_.farClipPlane;
  }

  // Callers check Visible first, as perspective divides by the depth. With a 200x100 picture,
  // aspect 2 and a half height of 1, the view point (1, 0.5, 2) lands at (125, 37.5) and keeps
  // depth 2.
  glm::vec3 Project(const glm::vec3& viewPoint) const {
    const float scale = view_.orthographic ? 1.0f : 1.0f / viewPoint.z;
    const float x = 0.5f + 0.5f * viewPoint.x * scale / (halfHeight_ * aspect_);
    const float y = 0.5f + 0.5f * viewPoint.y * scale / halfHeight_;
    return {x * static_cast<float>(size_.x), (1.0f - y) * static_cast<float>(size_.y), viewPoint.z};
  }

  float Light(const glm::vec3& worldNormal) const {
    // A face pointing straight up gets 1, a vertical one 0.6, and one pointing down stays at the
    // ambient 0.5.
    return kAmbient + (1.0f - kAmbient) * std::max(0.0f, worldNormal.y * 0.8f + 0.2f);
  }

  void Box(Framebuffer& out, const glm::vec3& centre, const glm::quat& rotation, const glm::vec3& half, Rgba colour) const {
    glm::vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 sign{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
      corners[i] = ToView(centre + rotation * (sign * half));
    }
    for (int f = 0; f < 6; ++f) {
      const glm::vec3 normal = rotation * kFaceNormals[f];
      const glm::vec3 viewNormal = inverse_ * normal;
      const glm::vec3& a = corners[kFaces[f][0]];
      // Any point of the face serves as the direction from the eye, because its dot product with
      // the normal is the same across the plane. Orthographic rays are all parallel to z.
      const glm::vec3 toFace = view_.orthographic ? glm::vec3(0, 0, 1) : a;
      if (glm::dot(viewNormal, toFace) >= 0.0f) continue;
      bool inFront = true;
      // A face is drawn whole or skipped: one corner outside the near and far planes drops it, so
      // Project never sees a depth outside that range.
      for (int k : kFaces[f]) inFront = inFront && Visible(corners[k]);
      if (!inFront) continue;
      const float light = Light(normal);
      const Rgba lit{colour.r * light, colour.g * light, colour.b * light, 1.0f};
      const glm::vec3 p0 = Project(corners[kFaces[f][0]]), p1 = Project(corners[kFaces[f][1]]);
      const glm::vec3 p2 = Project(corners[kFaces[f][2]]), p3 = Project(corners[kFaces[f][3]]);
      // The two triangles share the diagonal p0 to p2, which works because kFaces lists the
      // corners around the face.
      out.FillTriangleDepth(p0, p1, p2, lit, !view_.orthographic);
      out.FillTriangleDepth(p0, p2, p3, lit, !view_.orthographic);
    }
  }

  void Ball(Framebuffer& out, const glm::vec3& centre, float radius, Rgba colour) const {
    const glm::vec3 v = ToView(centre);
    // Tests the ball's nearest point, so a ball that reaches in front of the near plane is
    // skipped.
    if (!Visible(v - glm::vec3(0.0f, 0.0f, radius))) return;
    const glm::vec3 c = Project(v);
    // A point one radius up at the same depth gives the radius in pixels, with the perspective
    // scale already applied.
    const glm::vec3 edge = Project(v + glm::vec3(0.0f, radius, 0.0f));
    out.FillBall(glm::vec2(c), std::fabs(edge.y - c.y), v.z, radius, colour, glm::vec3(0.35f, 0.75f, 0.55f));
  }

 private:
  engine::CameraView view_;
  glm::quat inverse_;
  glm::ivec2 size_;
  float aspect_;
  float halfHeight_ = 1.0f;
};

void PaintPhoto(Framebuffer& photo, const engine::RenderRecord& record, float aspect) {
  photo.Clear(kPhotoSky);
  const PhotoView view(record.view, {photo.width(), photo.height()}, aspect);
  for (const engine::Renderer* renderer : engine::Object::FindObjectsByType<engine::Renderer>()) {
    if (!renderer->enabled() || !renderer->gameObject().activeInHierarchy()) continue;
    const engine::Bounds bounds = renderer->bounds();
    if (bounds.size == glm::vec3(0.0f)) continue;
    // The identity rotation fits because bounds are boxes along the world axes.
    view.Box(photo, bounds.center, glm::quat(1, 0, 0, 0), bounds.extents(), ColourOf(renderer->gameObject()));
  }
  for (const engine::Collider* collider : engine::Object::FindObjectsByType<engine::Collider>()) {
    // A trigger is a volume, not a surface a camera sees.
    if (!collider->enabled() || collider->isTrigger || !collider->gameObject().activeInHierarchy()) continue;
    const engine::Transform& t = collider->transform();
    const glm::vec3 p = t.position(), s = t.lossyScale();
    const glm::quat q = t.rotation();
    const Rgba colour = ColourOf(collider->gameObject());
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(collider)) {
      // The centre offset is scaled, then rotated, then moved. Taking the absolute size keeps the
      // normals outward under a mirrored scale: size 2 at scale -3 gives a half extent of 3.
      view.Box(photo, p + q * (box->center * s), q, glm::abs(box->size * s) * 0.5f, colour);
    } else if (const auto* ball = dynamic_cast<const engine::SphereCollider*>(collider)) {
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1, -3, 2) becomes 1.5.
      const float scale = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
      view.Ball(photo, p + q * (ball->center * s), std::fabs(ball->radius) * scale, colour);
    }
  }
}

}  // namespace

void PaintRawImage(Framebuffer& picture, const engine::RawImage& image, const std::array<glm::vec2, 4>& corners,
                   float alpha) {
  const Rgba tint = Clamped(image.color, alpha);
  if (tint.a <= 0.0f) return;
  float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
  for (const glm::vec2& c : corners) {
    x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
  }
  // Rounds both edges rather than the width, so images sharing an edge meet without gap or
  // overlap: 10.4 to 20.6 covers pixels 10 up to 21, a width of 11.
  const int left = static_cast<int>(std::lround(x0)), top = static_cast<int>(std::lround(y0));
  const int width = static_cast<int>(std::lround(x1)) - left, height = static_cast<int>(std::lround(y1)) - top;
  if (width < 1 || height < 1) return;
  const engine::Texture2D& texture = image.texture;
  if (!texture.photo) {
    picture.FillConvex({corners[0], corners[1], corners[2], corners[3]}, tint);
    return;
  }
  Framebuffer photo(width, height);
  // The texture's aspect, not the rectangle's, shapes the view, so a rectangle of other
  // proportions stretches the photo.
  const float aspect = texture.height > 0 ? static_cast<float>(texture.width) / static_cast<float>(texture.height) : 1.0f;
  PaintPhoto(photo, *texture.photo, aspect);
  const PixelRect& clip = picture.clip();
  // Starting at the clip skips hidden pixels, while subtracting left and top still reads the
  // matching photo pixel.
  for (int y = std::max(top, clip.y0); y < std::min(top + height, clip.y1); ++y) {
    for (int x = std::max(left, clip.x0); x < std::min(left + width, clip.x1); ++x) {
      const std::uint32_t bytes = photo.PixelAt(x - left, y - top);
      const auto channel = [bytes](int shift) { return static_cast<float>((bytes >> shift) & 0xFFu) / 255.0f; };
      // Red is in the top byte. The photo's own alpha is ignored and the tint's decides the blend;
      // a byte of 128 under a tint of 0.5 gives about 0.25.
      picture.Blend(x, y, {channel(24) * tint.r, channel(16) * tint.g, channel(8) * tint.b, tint.a});
    }
  }
}

}  // namespace desktop
