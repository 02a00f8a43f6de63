#pragma once
// Mesh painting: a paintable surface is a grid of texels over its UV space; a decal stamp at a
// world point (a ray hit) paints every texel whose point on the surface lies within the stamp's
// radius; a change counter reports the fraction of texels that differ from a reference, over an
// optional mask. The counter follows the grid texel by texel, so reading its ratio every frame
// costs nothing and a stamp costs its own area, never the texture's.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Physics.h"
#include "engine/render/Color32.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"

namespace engine {

/// Texels row by row, row 0 at v = 0; texel (x, y) covers u in [x, x + 1) / width.
struct PixelGrid {
  int width = 0;
  int height = 0;
  std::vector<Color32> pixels;

  static PixelGrid Filled(int width, int height, Color32 color);
  bool empty() const { return pixels.empty(); }
  Color32 at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  Color32& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
};

/// A colour as 8-bit channels, each clamped to [0, 1] and rounded.
Color32 ToColor32(const Color& color);

/// The painted geometry in its object's space: vertices with their UVs, three indices a triangle.
struct PaintSurface {
  std::vector<glm::vec3> vertices;
  std::vector<glm::vec2> uvs;
  std::vector<int> triangles;

  /// A quad of `size` (x by z) in the object's XZ plane, centred on it, facing +Y; uv (0, 0) at
  /// its (-x, -z) corner and (1, 1) at its (+x, +z) corner.
  static PaintSurface Quad(glm::vec2 size);
};

class ChangeCounter;

class PaintableTexture : public Behaviour {
 public:
  ENGINE_AUTHORED(PaintableTexture, surface, width, height, baseColor, color)

  PaintSurface surface;
  /// Texels across u and v.
  int width = 64;
  int height = 64;
  /// What the texels start as and what Clear fills them with.
  Color baseColor = Color::White();
  /// What a stamp paints.
  Color color = Color::White();

  /// The texels, made filled with `baseColor` on first use (and again after a change of size).
  const PixelGrid& Pixels();
  Color32 GetPixel(int x, int y) { return Pixels().at(x, y); }
  /// Every texel back to `baseColor`.
  void Clear();
  /// Replaces the texels (and the size) with `pixels`.
  void SetPixels(PixelGrid pixels);
  /// Paints every texel whose point on the surface lies within `radius` world units of `world`,
  /// blending `color` in by `pressure` (1 paints it outright). Nothing while disabled. Returns
  /// how many texels changed.
  int PaintAt(const glm::vec3& world, float radius, float pressure = 1.0f);
  /// The point of the surface, as placed now, whose UV is `uv` (on the first triangle holding
  /// it); false, and `world` unchanged, when no triangle holds it.
  bool PointAtTextureCoord(const glm::vec2& uv, glm::vec3& world) const;
  /// PaintAt centred on the surface's point at `uv`; nothing (0) when no triangle holds it.
  int PaintAtTextureCoord(const glm::vec2& uv, float radius, float pressure = 1.0f);

 private:
  friend class ChangeCounter;
  void EnsurePixels();
  void Write(std::size_t index, Color32 to);

  PixelGrid pixels_;
  // Bumped whenever the texels change other than texel by texel, so counters count again.
  std::uint64_t version_ = 0;
  std::vector<Ref<ChangeCounter>> counters_;
};

/// The fraction of a paintable's texels that differ from a reference, among those a mask keeps.
class ChangeCounter : public Behaviour {
 public:
  ENGINE_AUTHORED(ChangeCounter, texture, threshold, reference_, mask_)

  Ref<PaintableTexture> texture;
  /// A texel differs when a channel differs by more than this (0 to 1).
  float threshold = 0.1f;

  /// What the texels are compared with, sampled at the nearest texel when its size differs;
  /// an empty grid compares with the texture as it was when the counter woke, or when it first
  /// counted a texture given since.
  void SetReference(PixelGrid reference);
  /// Only texels whose mask texel has an alpha of at least one half count; an empty grid keeps
  /// every texel.
  void SetMask(PixelGrid mask);
  const PixelGrid& reference() const { return reference_; }
  const PixelGrid& mask() const { return mask_; }

  /// Differing texels over kept texels; 0 without a texture or without kept texels.
  float Ratio();
  int ChangedCount();
  int CountedTexels();

 protected:
  void Awake() override { Sync(); }

 private:
  friend class PaintableTexture;
  void Sync();
  void Recount();
  bool Kept(std::size_t index) const { return keep_.empty() || keep_[index]; }
  bool Differs(std::size_t index, Color32 value) const;
  void TexelChanged(std::size_t index, Color32 from, Color32 to);

  PixelGrid reference_;
  PixelGrid mask_;
  // The reference is a snapshot the counter took itself, so a new texture takes a new one.
  bool snapshot_ = false;
  Ref<PaintableTexture> counted_;
  std::uint64_t countedVersion_ = 0;
  bool stale_ = true;
  // Per texel of the counted texture: its reference colour and whether the mask keeps it.
  std::vector<Color32> compare_;
  std::vector<bool> keep_;
  int changed_ = 0;
  int kept_ = 0;
};

/// Stamps a paintable where a ray meets it; with `paintEveryFrame` it casts its own ray every
/// frame (LateUpdate, after whatever moved it) from its position along `rayDirection` and stamps
/// where it hits a paintable, once per new point. It paints only while active and enabled.
class DecalPainter : public Behaviour {
 public:
  ENGINE_AUTHORED(DecalPainter, target, radius, pressure, paintEveryFrame, rayDirection, rayLength, layerMask)

  /// The paintable it stamps; when none, the one on the hit collider's object.
  Ref<PaintableTexture> target;
  float radius = 0.05f;
  float pressure = 1.0f;
  bool paintEveryFrame = false;
  /// In the painter's own space.
  glm::vec3 rayDirection{0.0f, -1.0f, 0.0f};
  float rayLength = 1.0f;
  int layerMask = Physics::kDefaultRaycastLayers;

  /// Stamps at the hit: the target, else the hit object's paintable, centred at the hit's UV
  /// when it carries one the surface holds (a mesh collider with UVs), else at its point.
  /// Texels changed.
  int HandleHitPoint(const RaycastHit& hit);
  /// Stamps the target at a world point. Texels changed.
  int PaintAt(const glm::vec3& world);

 protected:
  void LateUpdate() override;

 private:
  bool hasLast_ = false;
  glm::vec3 last_{0.0f};
};

}  // namespace engine
