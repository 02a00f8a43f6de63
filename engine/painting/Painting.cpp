/*
 * Paints colour stamps onto a texel grid laid over a mesh's UVs and keeps running counts of
 * changed texels. A stamp passes from DecalPainter to PaintableTexture::PaintAt, which tests
 * texels triangle by triangle and hands each change to Write. Write adjusts the up-to-date
 * counters by that one texel, whereas replacing the whole grid raises version_, and a counter that
 * finds another version recounts on its next read. A counter joins the paintable's list in
 * Recount, so it has to count once before stamps can reach it.
 */
#include "engine/painting/Painting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

std::uint8_t Channel(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Going from 0 to 255 at pressure 0.5 gives 127.5, which rounds to 128. A step of less than half a
// level rounds back to the old value, and PaintAt then treats the texel as unchanged.
std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float pressure) {
  const float mixed = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * pressure;
  return static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 255.0f)));
}

Color32 Blend(Color32 from, Color32 to, float pressure) {
  if (pressure >= 1.0f) return to;
  return {Blend(from.r, to.r, pressure), Blend(from.g, to.g, pressure), Blend(from.b, to.b, pressure),
          Blend(from.a, to.a, pressure)};
}

// The texel of `grid` nearest to texel (x, y) of a grid of `width` × `height`.
Color32 Sample(const PixelGrid& grid, int x, int y, int width, int height) {
  if (grid.width == width && grid.height == height) return grid.at(x, y);
  // Scales by integer division: for a grid 4 wide under a texture 64 wide, x = 40 reads column 40
  // * 4 / 64 = 2. The grid must hold at least one texel.
  const int gx = std::min(grid.width - 1, x * grid.width / width);
  const int gy = std::min(grid.height - 1, y * grid.height / height);
  return grid.at(gx, gy);
}

}  // namespace

PixelGrid PixelGrid::Filled(int width, int height, Color32 color) {
  PixelGrid grid;
  grid.width = std::max(0, width);
  grid.height = std::max(0, height);
  grid.pixels.assign(static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height), color);
  return grid;
}

Color32 ToColor32(const Color& color) { return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)}; }

PaintSurface PaintSurface::Quad(glm::vec2 size) {
  const float x = size.x / 2, z = size.y / 2;
  PaintSurface quad;
  quad.vertices = {{-x, 0.0f, -z}, {x, 0.0f, -z}, {x, 0.0f, z}, {-x, 0.0f, z}};
  quad.uvs = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
  // Wound so that the cross product of the edges points to +Y: for a 2 by 2 quad the first
  // triangle's edges are (2, 0, 2) and (2, 0, 0), whose cross product is (0, 4, 0).
  quad.triangles = {0, 2, 1, 0, 3, 2};
  return quad;
}

// --- PaintableTexture ---

void PaintableTexture::EnsurePixels() {
  // width and height are public, so an edit to them shows up only here, as a mismatch with the
  // grid; the painted texels are then dropped for a fresh fill.
  if (pixels_.width == width && pixels_.height == height && !pixels_.empty()) return;
  pixels_ = PixelGrid::Filled(width, height, ToColor32(baseColor));
  ++version_;
}

const PixelGrid& PaintableTexture::Pixels() {
  EnsurePixels();
  return pixels_;
}

void PaintableTexture::Clear() {
  pixels_ = PixelGrid::Filled(width, height, ToColor32(baseColor));
  ++version_;
}

void PaintableTexture::SetPixels(PixelGrid pixels) {
  // The public size has to follow the new grid, or the next EnsurePixels would see a mismatch and
  // refill it with baseColor.
  width = pixels.width;
  height = pixels.height;
  pixels_ = std::move(pixels);
  ++version_;
}

// Leaves version_ alone, so counters that follow along stay current. The index must lie inside the
// grid.
void PaintableTexture::Write(std::size_t index, Color32 to) {
  const Color32 from = pixels_.pixels[index];
  pixels_.pixels[index] = to;
  for (const auto& ref : counters_) {
    ChangeCounter* counter = ref.Get();
    // A counter that is stale, behind or counting another texture is passed over, since its next
    // read recounts from scratch anyway.
    if (counter && counter->counted_.Get() == this && !counter->stale_ && counter->countedVersion_ == version_) {
      counter->TexelChanged(index, from, to);
    }
  }
}

// Works in world space: for each triangle it projects the point onto the plane, turns the disc cut
// by the stamp's sphere into a box in UV space, and tests the texel centres inside that box.
int PaintableTexture::PaintAt(const glm::vec3& world, float radius, float pressure) {
  if (!isActiveAndEnabled() || radius <= 0.0f || pressure <= 0.0f) return 0;
  EnsurePixels();
  if (pixels_.empty()) return 0;
  // Drops references to destroyed counters once per stamp, before Write walks the list for each
  // texel.
  std::erase_if(counters_, [](const Ref<ChangeCounter>& c) { return !c; });
  const Color32 paint = ToColor32(color);
  const Transform& frame = transform();
  const float r2 = radius * radius;
  // An index is usable only if it has both a position and a UV, so the shorter list sets the
  // limit.
  const std::size_t count = std::min(surface.vertices.size(), surface.uvs.size());
  int changed = 0;
  for (std::size_t t = 0; t + 2 < surface.triangles.size(); t += 3) {
    const int i0 = surface.triangles[t], i1 = surface.triangles[t + 1], i2 = surface.triangles[t + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || static_cast<std::size_t>(std::max({i0, i1, i2})) >= count) continue;
    const glm::vec3 p0 = frame.TransformPoint(surface.vertices[static_cast<std::size_t>(i0)]);
    const glm::vec3 p1 = frame.TransformPoint(surface.vertices[static_cast<std::size_t>(i1)]);
    const glm::vec3 p2 = frame.TransformPoint(surface.vertices[static_cast<std::size_t>(i2)]);
    const glm::vec3 e1 = p1 - p0, e2 = p2 - p0;
    const glm::vec3 n = glm::cross(e1, e2);
    const float n2 = glm::dot(n, n);
    // A triangle without area has no normal, and the divisions below would be by zero.
    if (n2 <= 0.0f) continue;
    // The stamp's sphere meets the triangle's plane in a disc around the foot of the point.
    const float d = glm::dot(world - p0, n) / std::sqrt(n2);
    if (d * d > r2) continue;
    const glm::vec3 lo = glm::min(glm::min(p0, p1), p2) - radius, hi = glm::max(glm::max(p0, p1), p2) + radius;
    if (glm::any(glm::lessThan(world, lo)) || glm::any(glm::greaterThan(world, hi))) continue;
    const glm::vec2 uv0 = surface.uvs[static_cast<std::size_t>(i0)];
    const glm::vec2 uv1 = surface.uvs[static_cast<std::size_t>(i1)];
    const glm::vec2 uv2 = surface.uvs[static_cast<std::size_t>(i2)];
    const glm::vec2 du1 = uv1 - uv0, du2 = uv2 - uv0;
    // Twice the signed area in UV space; at zero the weights below cannot be solved for.
    const float uvArea = du1.x * du2.y - du1.y * du2.x;
    if (uvArea == 0.0f) continue;
    // In-plane gradients of u and v (world units to UV), through the dual basis of the edges.
    const glm::vec3 b1 = glm::cross(e2, n) / glm::dot(e1, glm::cross(e2, n));
    const glm::vec3 b2 = glm::cross(n, e1) / glm::dot(e2, glm::cross(n, e1));
    const glm::vec3 gu = du1.x * b1 + du2.x * b2, gv = du1.y * b1 + du2.y * b2;
    const glm::vec3 foot = world - d * n / std::sqrt(n2);
    const glm::vec2 uvFoot = uv0 + glm::vec2(glm::dot(foot - p0, gu), glm::dot(foot - p0, gv));
    // Pythagoras: a radius of 0.5 at a distance of 0.3 from the plane leaves a disc of radius 0.4.
    const float disc = std::sqrt(r2 - d * d);
    // The gradient's length is the fastest change of u or v per world unit, so no point of the
    // disc lies further than this from uvFoot.
    const glm::vec2 reach{disc * glm::length(gu), disc * glm::length(gv)};
    const glm::vec2 uvLo = glm::max(uvFoot - reach, glm::min(glm::min(uv0, uv1), uv2));
    const glm::vec2 uvHi = glm::min(uvFoot + reach, glm::max(glm::max(uv0, uv1), uv2));
    // Texel x has its centre at (x + 0.5) / width, so u maps back to u * width - 0.5. At width 64,
    // u = 0.25 gives 15.5, which floors to 15 as a lower bound and rounds up to 16 as an upper
    // one. UVs outside 0 to 1 are cut off, not wrapped.
    const int x0 = std::max(0, static_cast<int>(std::floor(uvLo.x * static_cast<float>(width) - 0.5f)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(uvHi.x * static_cast<float>(width) - 0.5f)));
    const int y0 = std::max(0, static_cast<int>(std::floor(uvLo.y * static_cast<float>(height) - 0.5f)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(uvHi.y * static_cast<float>(height) - 0.5f)));
    // A small tolerance, so that rounding cannot make both neighbours reject a texel centre on
    // their shared edge.
    constexpr float kEdge = -1e-5f;
    for (int y = y0; y <= y1; ++y) {
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(height);
      for (int x = x0; x <= x1; ++x) {
        const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(width);
        // The texel centre's barycentric weights in UV space, then its point on the surface.
        const glm::vec2 q = glm::vec2(u, v) - uv0;
        const float w1 = (q.x * du2.y - q.y * du2.x) / uvArea;
        const float w2 = (du1.x * q.y - du1.y * q.x) / uvArea;
        if (w1 < kEdge || w2 < kEdge || w1 + w2 > 1.0f - kEdge) continue;
        // Position and UV both vary linearly across a triangle, so the weights found in UV space
        // hold in world space too.
        const glm::vec3 p = p0 + w1 * e1 + w2 * e2;
        const glm::vec3 off = p - world;
        // The box is only a rough bound; this test gives the stamp its round shape.
        if (glm::dot(off, off) > r2) continue;
        const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
        const Color32 to = Blend(pixels_.pixels[index], paint, pressure);
        if (to == pixels_.pixels[index]) continue;
        Write(index, to);
        ++changed;
      }
    }
  }
  return changed;
}

bool PaintableTexture::PointAtTextureCoord(const glm::vec2& uv, glm::vec3& world) const {
  const std::size_t count = std::min(surface.vertices.size(), surface.uvs.size());
  constexpr float kEdge = -1e-5f;
  for (std::size_t t = 0; t + 2 < surface.triangles.size(); t += 3) {
    const int i0 = surface.triangles[t], i1 = surface.triangles[t + 1], i2 = surface.triangles[t + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || static_cast<std::size_t>(std::max({i0, i1, i2})) >= count) continue;
    const glm::vec2 uv0 = surface.uvs[static_cast<std::size_t>(i0)];
    const glm::vec2 du1 = surface.uvs[static_cast<std::size_t>(i1)] - uv0;
    const glm::vec2 du2 = surface.uvs[static_cast<std::size_t>(i2)] - uv0;
    const float uvArea = du1.x * du2.y - du1.y * du2.x;
    if (uvArea == 0.0f) continue;
    const glm::vec2 q = uv - uv0;
    const float w1 = (q.x * du2.y - q.y * du2.x) / uvArea;
    const float w2 = (du1.x * q.y - du1.y * q.x) / uvArea;
    if (w1 < kEdge || w2 < kEdge || w1 + w2 > 1.0f - kEdge) continue;
    const Transform& frame = transform();
    const glm::vec3 p0 = frame.TransformPoint(surface.vertices[static_cast<std::size_t>(i0)]);
    const glm::vec3 p1 = frame.TransformPoint(surface.vertices[static_cast<std::size_t>(i1)]);
    const glm::vec3 p2 = frame.TransformPoint(surface.vertices[static_cast<std::size_t>(i2)]);
    // Written only once a triangle is found, which HandleHitPoint relies on to keep its fallback
    // point.
    world = p0 + w1 * (p1 - p0) + w2 * (p2 - p0);
    return true;
  }
  return false;
}

int PaintableTexture::PaintAtTextureCoord(const glm::vec2& uv, float radius, float pressure) {
  glm::vec3 world{0.0f};
  return PointAtTextureCoord(uv, world) ? PaintAt(world, radius, pressure) : 0;
}

// --- ChangeCounter ---

void ChangeCounter::SetReference(PixelGrid reference) {
  reference_ = std::move(reference);
  // Marks the reference as given from outside, so Recount keeps it when the texture changes.
  snapshot_ = false;
  stale_ = true;
}

void ChangeCounter::SetMask(PixelGrid mask) {
  mask_ = std::move(mask);
  stale_ = true;
}

bool ChangeCounter::Differs(std::size_t index, Color32 value) const {
  const Color32 ref = compare_[index];
  // The default 0.1 gives 25.5, rounded to 26, so a channel must be off by at least 27 to count.
  const int limit = static_cast<int>(std::lround(std::clamp(threshold, 0.0f, 1.0f) * 255.0f));
  return std::abs(value.r - ref.r) > limit || std::abs(value.g - ref.g) > limit || std::abs(value.b - ref.b) > limit ||
         std::abs(value.a - ref.a) > limit;
}

// Rebuilds the per-texel tables and both counts from nothing; without a texture it stops early
// with zero counts.
void ChangeCounter::Recount() {
  PaintableTexture* paintable = texture.Get();
  // A snapshot shows only the texture it was taken from, so it is dropped when another one is
  // assigned.
  if (snapshot_ && counted_.Get() != paintable) {
    reference_ = {};
    snapshot_ = false;
  }
  counted_ = texture;
  changed_ = 0;
  kept_ = 0;
  compare_.clear();
  keep_.clear();
  stale_ = false;
  if (!paintable) return;
  const PixelGrid& pixels = paintable->Pixels();
  // Read after Pixels(), which may fill the grid and raise version_; an earlier reading would
  // leave this counter behind at once.
  countedVersion_ = paintable->version_;
  // Registered at most once, as a second entry would apply each texel change twice.
  const bool known = std::any_of(paintable->counters_.begin(), paintable->counters_.end(),
                                 [this](const Ref<ChangeCounter>& c) { return c.Get() == this; });
  if (!known) paintable->counters_.emplace_back(*this);
  if (reference_.empty()) {
    reference_ = pixels;
    snapshot_ = true;
  }
  const std::size_t n = pixels.pixels.size();
  compare_.resize(n);
  if (!mask_.empty()) keep_.resize(n);
  for (int y = 0; y < pixels.height; ++y) {
    for (int x = 0; x < pixels.width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels.width) + static_cast<std::size_t>(x);
      compare_[i] = reference_.empty() ? pixels.pixels[i] : Sample(reference_, x, y, pixels.width, pixels.height);
      if (!mask_.empty()) keep_[i] = Sample(mask_, x, y, pixels.width, pixels.height).a >= 128;
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!Kept(i)) continue;
    ++kept_;
    if (Differs(i, pixels.pixels[i])) ++changed_;
  }
}

void ChangeCounter::Sync() {
  PaintableTexture* paintable = texture.Get();
  // Applies a pending change of size first, so that the version compared below already reflects
  // it.
  if (paintable) paintable->EnsurePixels();
  if (stale_ || counted_.Get() != paintable || (paintable && countedVersion_ != paintable->version_)) Recount();
}

void ChangeCounter::TexelChanged(std::size_t index, Color32 from, Color32 to) {
  if (!Kept(index)) return;
  // Adds 1 when a texel starts to differ, takes 1 away when it matches again, and adds 0 when its
  // state stays the same.
  changed_ += static_cast<int>(Differs(index, to)) - static_cast<int>(Differs(index, from));
}

int ChangeCounter::ChangedCount() {
  Sync();
  return changed_;
}

int ChangeCounter::CountedTexels() {
  Sync();
  return kept_;
}

float ChangeCounter::Ratio() {
  Sync();
  return kept_ > 0 ? static_cast<float>(changed_) / static_cast<float>(kept_) : 0.0f;
}

// --- DecalPainter ---

int DecalPainter::PaintAt(const glm::vec3& world) {
  PaintableTexture* paintable = target.Get();
  if (!paintable || !isActiveAndEnabled()) return 0;
  return paintable->PaintAt(world, radius, pressure);
}

int DecalPainter::HandleHitPoint(const RaycastHit& hit) {
  if (!isActiveAndEnabled()) return 0;
  PaintableTexture* paintable = target.Get();
  if (!paintable && hit.collider) paintable = hit.collider->gameObject().GetComponent<PaintableTexture>();
  if (!paintable) return 0;
  // Stays at the hit point if the UV lookup finds no triangle.
  glm::vec3 at = hit.point;
  if (hit.hasTextureCoord) paintable->PointAtTextureCoord(hit.textureCoord, at);
  return paintable->PaintAt(at, radius, pressure);
}

void DecalPainter::LateUpdate() {
  if (!paintEveryFrame) return;
  const glm::vec3 origin = transform().position();
  // A painter at rest stamps once; otherwise a pressure below 1 would build up frame after frame.
  // Only the position is compared, so turning on the spot does not stamp again.
  if (hasLast_ && origin == last_) return;
  RaycastHit hit;
  const glm::vec3 direction = transform().TransformDirection(rayDirection);
  // A miss leaves last_ as it was, so a painter that has not hit anything from here casts again
  // next frame.
  if (!Physics::Raycast(origin, direction, hit, rayLength, layerMask)) return;
  hasLast_ = true;
  last_ = origin;
  HandleHitPoint(hit);
}

}  // namespace engine
