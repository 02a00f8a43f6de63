#pragma once
// A bounding-volume hierarchy over a triangle mesh's triangles, in the mesh's own (unscaled)
// space, so a ray visits only the triangles whose boxes it crosses: its cost grows with the
// depth of the tree and the triangles near the ray, not with the mesh. Boxes are scaled at each
// visit, so one tree serves every scale of its mesh; the tree is rebuilt only when the mesh's
// vertices or triangles change.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

namespace engine::detail {

class MeshBvh {
 public:
  /// Triangles with an index out of range are left out.
  MeshBvh(const std::vector<glm::vec3>& vertices, const std::vector<int>& triangles);

  /// Calls visit(triangle) for every triangle whose box the ray o + t·d (in the scaled frame:
  /// vertices times `scale`) crosses for some t in [0, limit]; visit returns the limit from then
  /// on (its argument's limit to keep it, a nearer one when only the nearest hit matters).
  template <class Visit>
  void Traverse(const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float limit, Visit&& visit) const;

  std::size_t triangleCount() const { return order_.size(); }

 private:
  struct Node {
    glm::vec3 lo{0.0f};
    glm::vec3 hi{0.0f};
    // A leaf holds order_[first, first + count); an inner node's children are `first` and
    // `first + 1` (count 0).
    std::uint32_t first = 0;
    std::uint32_t count = 0;
  };
  void Build(std::vector<glm::vec3>& centroids, const std::vector<glm::vec3>& vertices,
             const std::vector<int>& triangles);
  // Entry t of the ray into the node's scaled box, or a negative value on a miss within limit.
  static float Enter(const Node& node, const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float limit);

  std::vector<Node> nodes_;
  std::vector<int> order_;
};

/// The hierarchy a mesh collider keeps, with the versions of the vertices and triangles it was
/// built from. A copy starts empty: a copied collider builds its own.
struct MeshBvhCache {
  MeshBvhCache() = default;
  MeshBvhCache(const MeshBvhCache&) {}
  MeshBvhCache& operator=(const MeshBvhCache&) {
    tree.reset();
    return *this;
  }
  std::unique_ptr<MeshBvh> tree;
  std::uint64_t vertices = 0;
  std::uint64_t triangles = 0;
};

template <class Visit>
void MeshBvh::Traverse(const glm::vec3& o, const glm::vec3& d, const glm::vec3& scale, float limit,
                       Visit&& visit) const {
  if (nodes_.empty()) return;
  struct Pending {
    std::uint32_t node;
    float enter;
  };
  Pending stack[64];
  int top = 0;
  const float rootEnter = Enter(nodes_[0], o, d, scale, limit);
  if (rootEnter < 0.0f) return;
  stack[top++] = {0, rootEnter};
  while (top > 0) {
    const Pending at = stack[--top];
    if (at.enter > limit) continue;
    const Node& node = nodes_[at.node];
    if (node.count > 0) {
      for (std::uint32_t i = node.first; i < node.first + node.count; ++i) limit = visit(order_[i], limit);
      continue;
    }
    const float a = Enter(nodes_[node.first], o, d, scale, limit);
    const float b = Enter(nodes_[node.first + 1], o, d, scale, limit);
    // The nearer child goes on top, so a nearest-hit search shrinks its limit early.
    if (a >= 0.0f && b >= 0.0f) {
      const bool aFirst = a <= b;
      stack[top++] = {aFirst ? node.first + 1 : node.first, aFirst ? b : a};
      stack[top++] = {aFirst ? node.first : node.first + 1, aFirst ? a : b};
    } else if (a >= 0.0f) {
      stack[top++] = {node.first, a};
    } else if (b >= 0.0f) {
      stack[top++] = {node.first + 1, b};
    }
  }
}

}  // namespace engine::detail
