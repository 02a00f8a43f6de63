/*
 * Checks the 2D body and polygon collider as recorded state: no frame is stepped, so forces come
 * back as a list and a sum, and collider paths as stored points. Both tests construct an Engine
 * before creating objects and let it go at the end of the test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

TEST(Rigidbody2D, RecordsEveryForceInOrderWithItsMode) {
  Engine engine;
  auto& parent = GameObject::Create("Parent");
  parent.transform().SetPosition({1, 2, 3});
  auto& object = GameObject::Create("Body", &parent.transform());
  object.transform().SetLocalPosition({1, 0, 0});
  auto& body = object.AddComponent<Rigidbody2D>();
  // The parent has no rotation or scale set, so the local offset simply adds: (1,2,3) + (1,0,0) =
  // (2,2,3).
  EXPECT_EQ(body.position(), glm::vec3(2, 2, 3));

  body.AddForce({1, 0});
  body.AddForce({0, -2}, ForceMode2D::Impulse);
  body.AddForce({0.5f, 0.5f}, ForceMode2D::Force);
  const std::vector<Rigidbody2D::AppliedForce> want{
      {{1, 0}, ForceMode2D::Force}, {{0, -2}, ForceMode2D::Impulse}, {{0.5f, 0.5f}, ForceMode2D::Force}};
  EXPECT_EQ(body.forces(), want);
  // The sum leaves the mode out: x is 1 + 0 + 0.5 and y is 0 - 2 + 0.5, impulse included.
  EXPECT_EQ(body.totalForce(), glm::vec2(1.5f, -1.5f));
  body.ClearForces();
  EXPECT_TRUE(body.forces().empty());
}

TEST(PolygonCollider2D, PathsGrowShrinkAndRefuseBadIndices) {
  Engine engine;
  auto& collider = GameObject::Create("Shape").AddComponent<PolygonCollider2D>();
  EXPECT_EQ(collider.pathCount(), 0);
  collider.SetPathCount(2);
  collider.SetPath(1, {{0, 0}, {1, 0}, {0, 1}});
  // Growing the count makes empty paths, so a path never set reads as empty instead of throwing.
  EXPECT_TRUE(collider.GetPath(0).empty());
  EXPECT_EQ(collider.GetPath(1).size(), 3u);
  collider.SetPathCount(1);
  EXPECT_EQ(collider.pathCount(), 1);
  EXPECT_THROW(collider.GetPath(1), ArgumentOutOfRangeException);
  EXPECT_THROW(collider.SetPath(-1, {}), ArgumentOutOfRangeException);
  EXPECT_THROW(collider.SetPathCount(-1), ArgumentOutOfRangeException);
  EXPECT_EQ(collider.pathCount(), 1);
}

}  // namespace
}  // namespace engine
