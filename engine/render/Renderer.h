#pragma once
// What draws an object: renderers hold a box in their object's local space and answer its
// world box. The engine is headless, so a front-end reads them; the logic only measures.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"

namespace engine {

class Renderer : public Behaviour {
 public:
  /// The drawn box in the object's local space (set by whoever builds the object).
  Bounds localBounds;

  /// The world-space box that holds `localBounds` through the object's transform (position,
  /// rotation and scale of the object and its parents).
  Bounds bounds() const;

  // --- materials: one per slot (sub-mesh), none by default --------------------------------------
  // A shared material may be drawn by many renderers; `material()`/`materials()` give this
  // renderer its own instance of a slot on first use, so changing it leaves the others alone.
  // A copy of the object (Instantiate) shares the shared materials and copies the own ones.
  int materialCount() const { return static_cast<int>(materials_.size()); }
  /// Slot 0 as it is (shared or this renderer's own); null without one.
  std::shared_ptr<Material> sharedMaterial() const;
  /// Slot 0 becomes `material` as it is (a list of one when the renderer had none).
  void SetSharedMaterial(std::shared_ptr<Material> material);
  /// Every slot as it is.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  /// Slot `index` as it is; null (logged) for an index out of range.
  std::shared_ptr<Material> GetSharedMaterial(int index) const;
  /// This renderer's own instance of slot 0: on first use a copy of what is there, which then
  /// stays in the slot. Null without a material.
  Material* material() { return materials_.empty() ? nullptr : material(0); }
  /// This renderer's own instance of slot `index`; null (logged) for an index out of range.
  Material* material(int index);
  /// Every slot made this renderer's own (see material()).
  const std::vector<std::shared_ptr<Material>>& materials();
  /// Replaces the whole list, the materials as given (they stay shared with whoever holds
  /// them); null entries are kept as empty slots.
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// Slot `index` as given; nothing (logged) for an index out of range.
  void SetMaterial(int index, std::shared_ptr<Material> material);

 protected:
  Renderer() = default;
  Renderer(const Renderer& other);

 private:
  bool CheckSlot(int index, const char* call) const;
  /// Owned by this renderer: made by material()/materials() or copied with the object.
  bool Owns(const Material& material) const;
  std::shared_ptr<Material> MakeOwn(const Material& from);

  std::vector<std::shared_ptr<Material>> materials_;
  // Outlives nothing but this renderer's memory; own instances watch it.
  std::shared_ptr<const int> memory_ = std::make_shared<const int>(0);
};

/// A sprite drawn in the world, tinted by `color`.
class SpriteRenderer : public Renderer {
 public:
  ENGINE_CLONEABLE(SpriteRenderer)
  SpriteRenderer() = default;
  SpriteRenderer(const SpriteRenderer&) = default;

  Sprite sprite;
  Color color = Color::White();
};

/// Vertices with an optional colour per vertex. Meshes are shared between filters.
class Mesh {
 public:
  explicit Mesh(std::string name = "Mesh", std::vector<glm::vec3> vertices = {});

  const std::string& name() const { return name_; }
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  std::size_t vertexCount() const { return vertices_.size(); }
  /// Empty when the mesh has no vertex colours.
  const std::vector<Color>& colors() const { return colors_; }
  /// Vertex colours, one per vertex, or none (empty). Any other length throws
  /// ArgumentException and leaves the colours as they were.
  void SetColors(std::vector<Color> colors);

 private:
  std::string name_;
  std::vector<glm::vec3> vertices_;
  std::vector<Color> colors_;
};

/// Holds the mesh an object draws; none by default. Copies of an object share its mesh until
/// one of them asks for its own (`mesh()`), so changing one copy's mesh leaves the others alone.
class MeshFilter : public Component {
 public:
  ENGINE_CLONEABLE(MeshFilter)
  MeshFilter() = default;
  MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {}

  /// The mesh as authored, possibly shared with other filters.
  std::shared_ptr<Mesh> sharedMesh;
  /// This filter's own mesh to change: on first use a copy of the shared one, which then
  /// becomes `sharedMesh` for this filter only. Null without a mesh.
  Mesh* mesh();

 private:
  // The copy mesh() made; a mesh assigned since then is copied again.
  std::weak_ptr<Mesh> own_;
};

/// Draws the object's mesh filter.
class MeshRenderer : public Renderer {
 public:
  ENGINE_CLONEABLE(MeshRenderer)
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer&) = default;
};

}  // namespace engine
