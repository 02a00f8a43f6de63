/*
 * Stores blend shape names and weights as two lists matched by index, with every indexed access
 * going through Check.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace engine {

void SkinnedMeshRenderer::SetBlendShapes(std::vector<std::string> names) {
  names_ = std::move(names);
  // Sized from `names_`, so that must be filled first; Check tests the name count and relies on
  // both lengths agreeing. Earlier weights are dropped.
  weights_.assign(names_.size(), 0.0f);
}

bool SkinnedMeshRenderer::Check(int index) const {
  if (index >= 0 && index < blendShapeCount()) return true;
  Debug::LogError("SkinnedMeshRenderer on '" + gameObject().name() + "' has no blend shape " + std::to_string(index) + ".");
  return false;
}

const std::string& SkinnedMeshRenderer::GetBlendShapeName(int index) const {
  // Static, so the returned reference outlives the call.
  static const std::string kNone;
  return Check(index) ? names_[static_cast<std::size_t>(index)] : kNone;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
  return Check(index) ? weights_[static_cast<std::size_t>(index)] : 0.0f;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
  if (Check(index)) weights_[static_cast<std::size_t>(index)] = weight;
}

}  // namespace engine
