#pragma once
// What draws an object: renderers hold a box in their object's local space and answer its
// world box. The engine is headless, so a front-end reads them; the logic only measures.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"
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

 protected:
  Renderer() = default;
  Renderer(const Renderer&) = default;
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
