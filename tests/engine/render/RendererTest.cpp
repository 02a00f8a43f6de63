/*
 * Checks box arithmetic, the world bounds of a sprite under a scaled parent, vertex colours, and
 * how a mesh filter goes from a shared mesh to its own. The tests are independent, and those that
 * create game objects construct a local Engine first. Box corners and sizes are compared through
 * ExpectVec, which allows a small rounding error.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/render/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace renderer_test {

constexpr float kEps = 1e-5f;

void ExpectVec(glm::vec3 got, glm::vec3 want) {
  EXPECT_NEAR(got.x, want.x, kEps);
  EXPECT_NEAR(got.y, want.y, kEps);
  EXPECT_NEAR(got.z, want.z, kEps);
}

TEST(Bounds, EncapsulateGrowsToHoldPointsAndBoxes) {
  // Bounds takes a centre and a full size, so this box spans -1 to 1 on each axis.
  Bounds box({0, 0, 0}, {2, 2, 2});
  box.Encapsulate(glm::vec3(3, 0, 0));
  ExpectVec(box.min(), {-1, -1, -1});
  ExpectVec(box.max(), {3, 1, 1});
  // This box spans y -6 to -4 and z -3 to 3, so the lower y and both z ends move while x stays
  // put.
  box.Encapsulate(Bounds({0, -5, 0}, {1, 2, 6}));
  ExpectVec(box.min(), {-1, -6, -3});
  ExpectVec(box.max(), {3, 1, 3});
  // The maximum corner itself counts as inside.
  EXPECT_TRUE(box.Contains({3, 1, 3}));
  EXPECT_FALSE(box.Contains({3.1f, 0, 0}));
}

TEST(Renderer, WorldBoundsFollowTheTransformChain) {
  Engine engine;
  auto& parent = GameObject::Create("Parent");
  parent.transform().SetLocalPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  auto& child = GameObject::Create("Child", &parent.transform());
  child.transform().SetLocalPosition({1, 0, 0});
  child.transform().SetLocalEulerAngles({0, 0, 90});
  auto& renderer = child.AddComponent<SpriteRenderer>();
  renderer.localBounds = Bounds({0.5f, 0, 0}, {1, 2, 0});

  // Local x 0..1, y -1..1 turned a quarter: world y 0..1 and x -1..1, then doubled and moved.
  const Bounds world = renderer.bounds();
  // The turned box is centred on (0, 0.5); the child's offset makes that (1, 0.5), doubling (2,
  // 1), and the parent's position (12, 1).
  ExpectVec(world.center, {12, 1, 0});
  ExpectVec(world.size, {4, 2, 0});
}

TEST(Mesh, VertexColoursAreOnePerVertexOrNone) {
  Mesh mesh("Quad", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
  EXPECT_TRUE(mesh.colors().empty());
  mesh.SetColors(std::vector<Color>(4, Color(1, 0, 0, 1)));
  EXPECT_EQ(mesh.colors().size(), 4u);
  // A refused list leaves the four earlier colours in place.
  EXPECT_THROW(mesh.SetColors(std::vector<Color>(3, Color::White())), ArgumentException);
  EXPECT_EQ(mesh.colors()[0], Color(1, 0, 0, 1));
  mesh.SetColors({});
  EXPECT_TRUE(mesh.colors().empty());
}

TEST(MeshFilter, MeshGivesTheFilterItsOwnCopyOnce) {
  Engine engine;
  auto& filter = GameObject::Create("Filter").AddComponent<MeshFilter>();
  EXPECT_EQ(filter.mesh(), nullptr);
  const auto shared = std::make_shared<Mesh>("Tri", std::vector<glm::vec3>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  filter.sharedMesh = shared;
  Mesh* own = filter.mesh();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(own->vertexCount(), 3u);
  EXPECT_EQ(filter.sharedMesh.get(), own);
  EXPECT_EQ(filter.mesh(), own);

  // Assigning another mesh makes the next mesh() copy that one.
  filter.sharedMesh = shared;
  EXPECT_NE(filter.mesh(), shared.get());
  // Only the local pointer is left, because the filter replaced its reference with the new copy.
  EXPECT_EQ(shared.use_count(), 1);
}

}  // namespace renderer_test
}  // namespace engine
