#pragma once
// A mesh renderer with blend shapes: named shapes, each with a weight (0 to 100 by custom, not
// clamped). Headless: the weights are state a front-end reads.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  ENGINE_CLONEABLE(SkinnedMeshRenderer)
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

  /// Authored: the shapes' names, in index order; every weight starts at 0.
  void SetBlendShapes(std::vector<std::string> names);
  int blendShapeCount() const { return static_cast<int>(names_.size()); }
  const std::string& GetBlendShapeName(int index) const;
  /// 0 for an index out of range (logged).
  float GetBlendShapeWeight(int index) const;
  /// Nothing for an index out of range (logged).
  void SetBlendShapeWeight(int index, float weight);

 private:
  bool Check(int index) const;
  std::vector<std::string> names_;
  std::vector<float> weights_;
};

}  // namespace engine
