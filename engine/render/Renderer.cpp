/*
 * Measures renderers in world space and manages which materials and meshes are shared and which
 * belong to one object. Getters for shared materials return a slot untouched, while material() and
 * materials() first swap in a copy owned by this renderer. MeshFilter::mesh() applies the same
 * copy-on-first-use idea to meshes.
 */
#include "engine/render/Renderer.h"

#include <limits>
#include <utility>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Log.h"
#include "engine/core/errors.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
  const glm::mat4 toWorld = transform().localToWorldMatrix();
  const glm::vec3 lo = localBounds.min();
  const glm::vec3 hi = localBounds.max();
  // Starting from inverted extremes lets the first corner replace both values.
  glm::vec3 outLo(std::numeric_limits<float>::max());
  glm::vec3 outHi(std::numeric_limits<float>::lowest());
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of `corner` picks one axis: 5 is binary 101, so it takes hi.x, lo.y and hi.z. All
    // eight are needed because rotation can make any corner the outermost one.
    const glm::vec3 local{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z};
    const glm::vec3 world{toWorld * glm::vec4(local, 1.0f)};
    outLo = glm::min(outLo, world);
    outHi = glm::max(outHi, world);
  }
  Bounds out;
  out.SetMinMax(outLo, outHi);
  return out;
}

// `memory_` is not taken from `other`, so the copy gets a token of its own, and it is already
// built when MakeOwn runs in the body. Materials owned by `other` are duplicated for the copy;
// shared and empty slots are carried over as they are.
Renderer::Renderer(const Renderer& other) : Behaviour(other), localBounds(other.localBounds) {
  materials_.reserve(other.materials_.size());
  for (const auto& slot : other.materials_) {
    materials_.push_back(slot && other.Owns(*slot) ? MakeOwn(*slot) : slot);
  }
}

bool Renderer::Owns(const Material& material) const {
  // The address alone is not enough, since a later renderer could be allocated where a destroyed
  // one was; the token tells them apart.
  return material.owner() == this && material.IsOwnedThrough(memory_.get());
}

std::shared_ptr<Material> Renderer::MakeOwn(const Material& from) {
  auto own = std::make_shared<Material>(from);
  own->SetOwner(this, memory_);
  return own;
}

bool Renderer::CheckSlot(int index, const char* call) const {
  if (index >= 0 && index < materialCount()) return true;
  Debug::LogError(std::string(call) + ": the renderer on '" + gameObject().name() + "' has no material " +
                  std::to_string(index) + " (it has " + std::to_string(materialCount()) + ").");
  return false;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_.front() = std::move(material);
  }
}

std::shared_ptr<Material> Renderer::GetSharedMaterial(int index) const {
  if (!CheckSlot(index, "GetSharedMaterial")) return nullptr;
  return materials_[static_cast<std::size_t>(index)];
}

Material* Renderer::material(int index) {
  if (!CheckSlot(index, "material")) return nullptr;
  auto& slot = materials_[static_cast<std::size_t>(index)];
  // A material owned by another renderer counts as foreign and is copied too. Two slots with the
  // same shared material end up with separate copies.
  if (slot && !Owns(*slot)) slot = MakeOwn(*slot);
  return slot.get();
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  for (auto& slot : materials_) {
    if (slot && !Owns(*slot)) slot = MakeOwn(*slot);
  }
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }

void Renderer::SetMaterial(int index, std::shared_ptr<Material> material) {
  if (!CheckSlot(index, "SetMaterial")) return;
  materials_[static_cast<std::size_t>(index)] = std::move(material);
}

Mesh::Mesh(std::string name, std::vector<glm::vec3> vertices) : name_(std::move(name)), vertices_(std::move(vertices)) {}

void Mesh::SetColors(std::vector<Color> colors) {
  // With 4 vertices, 0 or 4 colours pass and 3 throw.
  if (!colors.empty() && colors.size() != vertices_.size()) {
    throw ArgumentException("Mesh '" + name_ + "' has " + std::to_string(vertices_.size()) + " vertices, not " +
                            std::to_string(colors.size()) + " colours.");
  }
  colors_ = std::move(colors);
}

Mesh* MeshFilter::mesh() {
  if (sharedMesh == nullptr) return nullptr;
  // `own_` starts empty and locks to null, so the first call copies. Later calls find the same
  // mesh and return it, until another one is assigned to `sharedMesh`.
  if (own_.lock() != sharedMesh) {
    sharedMesh = std::make_shared<Mesh>(*sharedMesh);
    own_ = sharedMesh;
  }
  return sharedMesh.get();
}

}  // namespace engine
