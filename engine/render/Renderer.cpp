#include "engine/render/Renderer.h"

#include <limits>
#include <utility>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/errors.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  const glm::vec3 lo = localBounds.min();
  const glm::vec3 hi = localBounds.max();
  glm::vec3 outLo(std::numeric_limits<float>::max());
  glm::vec3 outHi(std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
    const glm::vec3 world{toWorld * glm::vec4(local, 1.0f)};
    outLo = glm::min(outLo, world);
    outHi = glm::max(outHi, world);
  }
  Bounds out;
  out.SetMinMax(outLo, outHi);
  return out;
}

Mesh::Mesh(std::string name, std::vector<glm::vec3> vertices) : name_(std::move(name)), vertices_(std::move(vertices)) {}

void Mesh::SetColors(std::vector<Color> colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    throw ArgumentException("Mesh '" + name_ + "' has " + std::to_string(vertices_.size()) + " vertices, not " +
                            std::to_string(colors.size()) + " colours.");
  }
  colors_ = std::move(colors);
}

Mesh* MeshFilter::mesh() {
  if (sharedMesh == nullptr) return nullptr;
  if (own_.lock() != sharedMesh) {
    sharedMesh = std::make_shared<Mesh>(*sharedMesh);
    own_ = sharedMesh;
  }
  return sharedMesh.get();
}

}  // namespace engine
