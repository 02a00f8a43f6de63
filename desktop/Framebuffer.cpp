/*
 * Software drawing into one RGBA byte buffer and a matching float depth buffer, both row by row.
 * Triangles and balls test and write depth, lines test it without writing, and convex fills, spans
 * and single blended pixels ignore it, so flat drawing lands on top of whatever is there. Shapes
 * are limited to the current clip rectangle before any memory is touched; the inner loops and
 * spans do no bounds checks of their own. Clearing resets colour, depth and clip together, so it
 * belongs before the scene and before any clip is pushed.
 */
#include "desktop/Framebuffer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include <glm/geometric.hpp>

namespace desktop {
namespace {

// Infinity as the empty depth lets any finite depth pass the first test at a pixel.
constexpr float kFar = std::numeric_limits<float>::infinity();
// Lit shapes keep this much of their colour in shadow, so no face goes black.
constexpr float kAmbient = 0.45f;

// Rounds to nearest after clamping: 0.5 becomes 127.5 and then 128, while 1.7 stays at 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Twice the signed area of a, b, p; the sign tells which side of the line a-b the point is on. For
// (0,0), (4,0), (0,3) it is 12, and swapping two points gives -12.
float EdgeFunction(glm::vec2 a, glm::vec2 b, glm::vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
  return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Negative sizes count as 0. Pixels start as transparent black, unlike after Clear, which leaves
// them opaque.
Framebuffer::Framebuffer(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0),
      depth_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kFar),
      clip_{0, 0, width_, height_} {}

// The colour's alpha is ignored. Copying the four bytes through a word keeps their order in memory
// whatever the machine's endianness.
void Framebuffer::Clear(Rgba colour) {
  const std::uint8_t px[4] = {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), 255};
  std::uint32_t word;
  std::memcpy(&word, px, 4);
  for (std::size_t i = 0; i < bytes_.size(); i += 4) std::memcpy(bytes_.data() + i, &word, 4);
  std::fill(depth_.begin(), depth_.end(), kFar);
  clip_ = {0, 0, width_, height_};
}

// Coverage scales only the alpha, not the colour: alpha 0.5 at coverage 0.5 gives 0.25, stored as
// 64.
Framebuffer::Ink Framebuffer::InkOf(Rgba colour, float coverage) {
  return {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b),
          static_cast<int>(std::lround(std::clamp(colour.a * coverage, 0.0f, 1.0f) * 255.0f))};
}

// Paints pixels x0 up to but not including x1. The caller must already have clipped the row and
// both ends.
void Framebuffer::Span(int y, int x0, int x1, const Ink& ink) {
  if (ink.a <= 0 || x1 <= x0) return;
  std::uint8_t* p = bytes_.data() + Index(x0, y);
  std::uint8_t* const end = p + static_cast<std::ptrdiff_t>(x1 - x0) * 4;
  if (ink.a >= 255) {
    const std::uint8_t px[4] = {ink.r, ink.g, ink.b, 255};
    std::uint32_t word;
    std::memcpy(&word, px, 4);
    for (; p < end; p += 4) std::memcpy(p, &word, 4);
    return;
  }
  // Integer "over" with rounding: (src·a + dst·(255 − a)) / 255.
  const int a = ink.a, keep = 255 - ink.a;
  // The 127 rounds the division by 255 to nearest. It also makes blending a colour over itself
  // exact, (c·255 + 127) / 255 = c, so an opaque pixel stays at alpha 255.
  const int r = ink.r * a + 127, g = ink.g * a + 127, b = ink.b * a + 127, alpha = 255 * a + 127;
  for (; p < end; p += 4) {
    p[0] = static_cast<std::uint8_t>((r + p[0] * keep) / 255);
    p[1] = static_cast<std::uint8_t>((g + p[1] * keep) / 255);
    p[2] = static_cast<std::uint8_t>((b + p[2] * keep) / 255);
    p[3] = static_cast<std::uint8_t>((alpha + p[3] * keep) / 255);
  }
}

// Packs red into the highest byte and alpha into the lowest, so opaque red reads 0xFF0000FF. The
// coordinates must lie inside the picture.
std::uint32_t Framebuffer::PixelAt(int x, int y) const {
  const std::size_t i = Index(x, y);
  return static_cast<std::uint32_t>(bytes_[i]) << 24 | static_cast<std::uint32_t>(bytes_[i + 1]) << 16 |
         static_cast<std::uint32_t>(bytes_[i + 2]) << 8 | static_cast<std::uint32_t>(bytes_[i + 3]);
}

// Can only narrow the clip, so nested clips stay within their parents and within the picture. The
// returned rectangle is what the caller needs to put the outer clip back.
PixelRect Framebuffer::PushClip(const PixelRect& rect) {
  const PixelRect previous = clip_;
  clip_ = clip_.Intersect(rect);
  return previous;
}

void Framebuffer::Blend(int x, int y, Rgba colour, float coverage) {
  if (x < clip_.x0 || x >= clip_.x1 || y < clip_.y0 || y >= clip_.y1) return;
  Span(y, x, x + 1, InkOf(colour, coverage));
}

// Scanline fill for either winding. Each row is filled between its outermost edge crossings, which
// is why the outline has to be convex; a notch would be filled over.
void Framebuffer::FillConvex(const std::vector<glm::vec2>& points, Rgba colour) {
  if (points.size() < 3 || colour.a <= 0.0f || clip_.Empty()) return;
  float minY = points[0].y, maxY = points[0].y;
  for (const auto& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const Ink ink = InkOf(colour, 1.0f);
  // A row counts when its centre lies in [minY, maxY): from 2.3 to 5.5 that is rows 2 to 4.
  // Half-open ranges keep two shapes sharing an edge from both blending the same pixels.
  const int yStart = std::max(clip_.y0, static_cast<int>(std::ceil(minY - 0.5f)));
  const int yEnd = std::min(clip_.y1, static_cast<int>(std::ceil(maxY - 0.5f)));
  for (int y = yStart; y < yEnd; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    float left = kFar, right = -kFar;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const glm::vec2 a = points[i];
      const glm::vec2 b = points[(i + 1) % points.size()];
      // Skips edges the row's centre line doesn't cross, horizontal ones included, so the division
      // below never has a zero divisor.
      if ((py < a.y) == (py < b.y)) continue;
      const float x = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left > right) continue;
    const int xStart = std::max(clip_.x0, static_cast<int>(std::ceil(left - 0.5f)));
    const int xEnd = std::min(clip_.x1, static_cast<int>(std::ceil(right - 0.5f)));
    Span(y, xStart, xEnd, ink);
  }
}

// Draws opaque, ignoring the colour's alpha. Dividing by the signed area makes the weights
// positive inside for either winding, so back faces are drawn too.
void Framebuffer::FillTriangleDepth(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, Rgba colour,
                                    bool perspective) {
  const glm::vec2 pa(a), pb(b), pc(c);
  const float area = EdgeFunction(pa, pb, pc);
  // Written as a negated comparison so that a NaN area is rejected along with slivers.
  if (!(std::fabs(area) > 1e-6f) || clip_.Empty()) return;
  const int x0 = std::max(clip_.x0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(clip_.x1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))) + 1);
  const int y0 = std::max(clip_.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(clip_.y1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))) + 1);
  const std::uint8_t px[4] = {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), 255};
  // Barycentric weights step by a constant along a row, so each row starts from its first
  // pixel and adds.
  const float inv = 1.0f / area;
  const float dw0 = -(pc.y - pb.y) * inv, dw1 = -(pa.y - pc.y) * inv;
  const float ia = 1.0f / a.z, ib = 1.0f / b.z, ic = 1.0f / c.z;
  const float dw2 = -dw0 - dw1;
  for (int y = y0; y < y1; ++y) {
    const glm::vec2 first(static_cast<float>(x0) + 0.5f, static_cast<float>(y) + 0.5f);
    const float s0 = EdgeFunction(pb, pc, first) * inv;
    const float s1 = EdgeFunction(pc, pa, first) * inv;
    const float s2 = 1.0f - s0 - s1;
    // The row's pixels inside all three edges, give or take one: only those are tested.
    float lo = 0.0f, hi = static_cast<float>(x1 - x0 - 1);
    // Each weight is linear in k, so its zero crossing bounds the row: start -0.5 with step 0.25
    // crosses at k = 2, and lo becomes 1. A constant negative weight rules out the whole row.
    for (const auto& [start, step] : {std::pair{s0, dw0}, std::pair{s1, dw1}, std::pair{s2, dw2}}) {
      if (step > 0.0f) {
        lo = std::max(lo, std::floor(-start / step) - 1.0f);
      } else if (step < 0.0f) {
        hi = std::min(hi, std::ceil(start / -step) + 1.0f);
      } else if (start < 0.0f) {
        hi = -1.0f;
      }
    }
    if (hi < lo) continue;
    const int k0 = static_cast<int>(lo), k1 = static_cast<int>(hi);
    for (int k = k0; k <= k1; ++k) {
      const int x = x0 + k;
      const float w0 = s0 + dw0 * static_cast<float>(k), w1 = s1 + dw1 * static_cast<float>(k);
      const float w2 = 1.0f - w0 - w1;
      if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
      // Under perspective 1/z, not z, is linear across the picture: halfway between depths 2 and 6
      // the depth is 3, not 4.
      const float z = perspective ? 1.0f / (w0 * ia + w1 * ib + w2 * ic) : w0 * a.z + w1 * b.z + w2 * c.z;
      const std::size_t d = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      // Strictly nearer wins, so at equal depth the shape drawn first stays; a NaN depth is
      // rejected.
      if (!(z < depth_[d])) continue;
      depth_[d] = z;
      std::uint8_t* p = bytes_.data() + d * 4;
      p[0] = px[0], p[1] = px[1], p[2] = px[2], p[3] = px[3];
    }
  }
}

// Takes one step per pixel along the longer axis, so the line has no gaps. Depth is only read, and
// the colour's alpha is honoured through Blend.
void Framebuffer::LineDepth(const glm::vec3& a, const glm::vec3& b, Rgba colour, bool perspective) {
  // Lets an edge through on its own face despite the rounding of both depths.
  constexpr float kRelativeSlack = 2e-3f;
  const float steps = std::ceil(std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
  if (!std::isfinite(steps) || clip_.Empty()) return;
  const int n = static_cast<int>(steps);
  for (int i = 0; i <= n; ++i) {
    const float t = n == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(n);
    const int x = static_cast<int>(std::floor(a.x + (b.x - a.x) * t));
    const int y = static_cast<int>(std::floor(a.y + (b.y - a.y) * t));
    if (x < clip_.x0 || x >= clip_.x1 || y < clip_.y0 || y >= clip_.y1) continue;
    const float z = perspective ? 1.0f / ((1.0f - t) / a.z + t / b.z) : a.z + (b.z - a.z) * t;
    const std::size_t d = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    // The slack grows with the stored depth: at 10, a line up to 10.02 still shows.
    if (z <= depth_[d] + std::fabs(depth_[d]) * kRelativeSlack) Blend(x, y, colour);
  }
}

// Draws a shaded disc whose depths bulge like a sphere, so it intersects other shapes properly.
// `light` is the direction light travels, in picture axes (y down, z away from the viewer), and
// must not be zero length.
void Framebuffer::FillBall(glm::vec2 centre, float radiusPixels, float depth, float radiusWorld, Rgba colour,
                           glm::vec3 light) {
  if (!(radiusPixels > 0.0f) || !std::isfinite(centre.x) || !std::isfinite(centre.y) || clip_.Empty()) return;
  const glm::vec3 towardsLight = -glm::normalize(light);
  const int x0 = std::max(clip_.x0, static_cast<int>(std::floor(centre.x - radiusPixels)));
  const int x1 = std::min(clip_.x1, static_cast<int>(std::ceil(centre.x + radiusPixels)) + 1);
  const int y0 = std::max(clip_.y0, static_cast<int>(std::floor(centre.y - radiusPixels)));
  const int y1 = std::min(clip_.y1, static_cast<int>(std::ceil(centre.y + radiusPixels)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - centre.x) / radiusPixels;
      const float dy = (static_cast<float>(y) + 0.5f - centre.y) / radiusPixels;
      const float rr = dx * dx + dy * dy;
      if (rr > 1.0f) continue;
      const float nz = std::sqrt(1.0f - rr);
      // The middle is nearest and the rim lies at the centre's depth: depth 10 with radius 2 runs
      // from 8 to 10.
      const float z = depth - radiusWorld * nz;
      const std::size_t d = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      if (!(z < depth_[d])) continue;
      depth_[d] = z;
      // The normal's z is negative because it faces the viewer. A dot product of 0.5 gives 0.45 +
      // 0.55 · 0.5 = 0.725 of the colour.
      const float lit = kAmbient + (1.0f - kAmbient) * std::max(0.0f, glm::dot(glm::vec3(dx, dy, -nz), towardsLight));
      const std::size_t i = d * 4;
      bytes_[i] = ToByte(colour.r * lit);
      bytes_[i + 1] = ToByte(colour.g * lit);
      bytes_[i + 2] = ToByte(colour.b * lit);
      bytes_[i + 3] = 255;
    }
  }
}

}  // namespace desktop
