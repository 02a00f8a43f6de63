// Blend-shape weights: named shapes start at 0, an index out of range is logged and changes
// nothing, and a copy of the object keeps its own weights.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

TEST(SkinnedMeshRendererTest, WeightsByIndexWithOutOfRangeIndicesLoggedAndIgnored) {
  Engine engine;
  testing::LogRecorder log(engine);
  auto& object = GameObject::Create("Drawer");
  auto& mesh = object.AddComponent<SkinnedMeshRenderer>();
  mesh.SetBlendShapes({"Open", "Tilt"});
  ASSERT_EQ(mesh.blendShapeCount(), 2);
  EXPECT_EQ(mesh.GetBlendShapeName(1), "Tilt");
  EXPECT_EQ(mesh.GetBlendShapeWeight(0), 0.0f);
  mesh.SetBlendShapeWeight(1, 45.0f);
  EXPECT_EQ(mesh.GetBlendShapeWeight(1), 45.0f);
  EXPECT_EQ(log.CountErrors(), 0u);

  for (int bad : {-1, 2}) {
    mesh.SetBlendShapeWeight(bad, 10.0f);
    EXPECT_EQ(mesh.GetBlendShapeWeight(bad), 0.0f);
    EXPECT_TRUE(log.Contains("SkinnedMeshRenderer on 'Drawer' has no blend shape " + std::to_string(bad) + "."));
  }
  EXPECT_EQ(mesh.GetBlendShapeWeight(0), 0.0f);
  EXPECT_EQ(mesh.GetBlendShapeWeight(1), 45.0f);

  GameObject* copy = Instantiate(object);
  auto* copied = copy->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetBlendShapeWeight(1), 45.0f);
  copied->SetBlendShapeWeight(1, 90.0f);
  EXPECT_EQ(mesh.GetBlendShapeWeight(1), 45.0f);
}

}  // namespace
}  // namespace engine
