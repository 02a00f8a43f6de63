// Every place a ray meets the colliders, several per mesh, in distance order with each hit's UV;
// the meshes' box hierarchy against sheets of many triangles whose hits are known in closed
// form, and its rebuild when a mesh changes.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

constexpr float kNear = 1e-4f;

// A flat sheet of cells × cells squares in the plane z, over [-half, half]² in x and y, each
// square two triangles facing -z (met by rays travelling +z); its UVs run over [uvLo, uvHi].
struct Sheet {
  float z = 0.0f;
  float half = 1.0f;
  int cells = 1;
  glm::vec2 uvLo{0.0f};
  glm::vec2 uvHi{1.0f};
  bool backwards = false;

  glm::vec2 UvAt(glm::vec2 xy) const { return uvLo + (xy + half) / (2.0f * half) * (uvHi - uvLo); }
};

void AddSheet(MeshCollider& mesh, const Sheet& sheet) {
  std::vector<glm::vec3>& vertices = mesh.vertices.Edit();
  std::vector<int>& triangles = mesh.triangles.Edit();
  const int first = static_cast<int>(vertices.size());
  const int row = sheet.cells + 1;
  for (int j = 0; j <= sheet.cells; ++j) {
    for (int i = 0; i <= sheet.cells; ++i) {
      const glm::vec2 xy = glm::vec2(i, j) / static_cast<float>(sheet.cells) * (2.0f * sheet.half) - sheet.half;
      vertices.emplace_back(xy, sheet.z);
      mesh.uv.push_back(sheet.UvAt(xy));
    }
  }
  for (int j = 0; j < sheet.cells; ++j) {
    for (int i = 0; i < sheet.cells; ++i) {
      const int a = first + j * row + i, b = a + 1, d = a + row, c = d + 1;
      const std::vector<int> cell = sheet.backwards ? std::vector<int>{a, c, d, a, b, c} : std::vector<int>{a, d, c, a, c, b};
      triangles.insert(triangles.end(), cell.begin(), cell.end());
    }
  }
}

MeshCollider& Sheets(const std::string& name, const std::vector<Sheet>& sheets) {
  auto& object = GameObject::Create(name);
  auto& mesh = object.AddComponent<MeshCollider>();
  for (const Sheet& sheet : sheets) AddSheet(mesh, sheet);
  return mesh;
}

void ExpectNear(glm::vec3 a, glm::vec3 b, const std::string& what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, kNear) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}
void ExpectNear(glm::vec2 a, glm::vec2 b, const std::string& what) {
  EXPECT_NEAR(glm::distance(a, b), 0.0f, kNear) << what << ": (" << a.x << ", " << a.y << ")";
}

// One mesh holding two sheets that face the ray, at z = 2 and z = 4, with a sheet facing away
// at z = 3 between them; the two facing sheets share the texture, left and right half. A second
// mesh lies in the plane of the far sheet, made later, and a sphere lies beyond.
class FoldedMesh : public ::testing::Test {
 protected:
  void SetUp() override {
    folded = &Sheets("Folded", {near, away, far});
    twin = &Sheets("Twin", {{.z = 4.0f}});
    auto& ball = GameObject::Create("Ball");
    ball.transform().SetPosition({kAt.x, kAt.y, 7.0f});
    ball.AddComponent<SphereCollider>().radius = 1.0f;
  }

  static constexpr glm::vec2 kAt{0.5f, 0.25f};
  const Sheet near{.z = 2.0f, .uvLo = {0.0f, 0.0f}, .uvHi = {0.5f, 1.0f}};
  const Sheet away{.z = 3.0f, .backwards = true};
  const Sheet far{.z = 4.0f, .uvLo = {0.5f, 0.0f}, .uvHi = {1.0f, 1.0f}};
  Engine engine;
  MeshCollider* folded = nullptr;
  MeshCollider* twin = nullptr;
};

TEST_F(FoldedMesh, ARayMeetsEveryFrontFaceOfAMeshNearestFirstWithItsUv) {
  const std::vector<RaycastHit> hits = Physics::RaycastAllHits(Ray({kAt.x, kAt.y, 0.0f}, {0, 0, 1}));
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_EQ(hits[0].collider, folded);
  EXPECT_EQ(hits[1].collider, folded);
  EXPECT_EQ(hits[2].collider, twin) << "a tie goes to the collider made first";
  EXPECT_EQ(hits[3].collider->gameObject().name(), "Ball");
  const float distances[] = {2.0f, 4.0f, 4.0f, 6.0f};
  for (std::size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].distance, distances[i], kNear) << "hit " << i;
    ExpectNear(hits[i].point, {kAt.x, kAt.y, distances[i]}, "hit " + std::to_string(i));
    EXPECT_EQ(hits[i].transform, &hits[i].collider->transform());
  }
  ExpectNear(hits[0].textureCoord, near.UvAt(kAt), "near sheet's UV");
  ExpectNear(hits[1].textureCoord, far.UvAt(kAt), "far sheet's UV");
  EXPECT_TRUE(hits[0].hasTextureCoord);
  EXPECT_FALSE(hits[3].hasTextureCoord) << "a sphere has no UV";

  // The one-per-collider query sees the mesh once, where it is nearest.
  const std::vector<RaycastHit> perCollider = Physics::RaycastAll(Ray({kAt.x, kAt.y, 0.0f}, {0, 0, 1}));
  ASSERT_EQ(perCollider.size(), 3u);
  EXPECT_NEAR(perCollider[0].distance, 2.0f, kNear);
  ExpectNear(perCollider[0].textureCoord, near.UvAt(kAt), "nearest hit's UV");
}

TEST_F(FoldedMesh, TheReachTheMaskAndTheMeshWithoutUvsLimitTheHits) {
  const Ray ray({kAt.x, kAt.y, 0.0f}, {0, 0, 1});
  EXPECT_EQ(Physics::RaycastAllHits(ray, 3.0f).size(), 1u);
  EXPECT_TRUE(Physics::RaycastAllHits(ray, 1.9f).empty());
  folded->gameObject().SetLayer(LayerMask::kIgnoreRaycast);
  EXPECT_EQ(Physics::RaycastAllHits(ray).size(), 2u) << "the default mask leaves out Ignore Raycast";
  EXPECT_EQ(Physics::RaycastAllHits(ray, Physics::kInfinity, Physics::kAllLayers).size(), 4u);
  folded->uv.pop_back();
  const std::vector<RaycastHit> hits = Physics::RaycastAllHits(ray, Physics::kInfinity, Physics::kAllLayers);
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_FALSE(hits[0].hasTextureCoord) << "UVs that are not one per vertex give none";
  EXPECT_EQ(hits[0].textureCoord, glm::vec2(0.0f));
}

TEST_F(FoldedMesh, AViewportPointSteersTheRayAndASharedEdgeIsMetOnce) {
  auto& eye = GameObject::Create("Eye");
  auto& camera = eye.AddComponent<Camera>();
  // The centre of the view lies on the diagonal the two triangles of each sheet share.
  const std::vector<RaycastHit> hits = Physics::RaycastAllHits(camera, {0.5f, 0.5f});
  ASSERT_EQ(hits.size(), 4u) << "each sheet once, the twin and the ball";
  const float fromNear = camera.nearClipPlane;
  EXPECT_NEAR(hits[0].distance, 2.0f - fromNear, kNear);
  EXPECT_NEAR(hits[1].distance, 4.0f - fromNear, kNear);
  EXPECT_EQ(hits[0].triangleIndex, 0) << "the lowest of the triangles sharing the edge";
  ExpectNear(hits[0].textureCoord, near.UvAt({0.0f, 0.0f}), "the view's centre on the near sheet");
  const Ray steered = camera.ViewportPointToRay({0.75f, 0.5f, 0.0f});
  const std::vector<RaycastHit> right = Physics::RaycastAllHits(camera, {0.75f, 0.5f});
  ASSERT_FALSE(right.empty());
  ExpectNear(right[0].point, steered.origin + steered.direction * right[0].distance, "on the steered ray");
  EXPECT_GT(right[0].point.x, 0.0f);
}

// Three sheets of 40 × 40 squares (9,600 triangles) in one mesh, its object moved, turned and
// stretched: each ray meets each sheet once, where the closed form says, with its UV.
struct SheetRay {
  std::string what;
  glm::vec2 xy;
};
std::ostream& operator<<(std::ostream& os, const SheetRay& c) { return os << c.what; }

class ManySheets : public ::testing::TestWithParam<SheetRay> {};

TEST_P(ManySheets, EachSheetIsMetOnceWhereItLies) {
  Engine engine;
  const std::vector<Sheet> sheets{{.z = 1.0f, .half = 2.0f, .cells = 40, .uvLo = {0, 0}, .uvHi = {1, 1}},
                                  {.z = 2.0f, .half = 2.0f, .cells = 40, .uvLo = {1, 0}, .uvHi = {0, 1}},
                                  {.z = 3.0f, .half = 2.0f, .cells = 40, .uvLo = {0, 1}, .uvHi = {1, 0}}};
  MeshCollider& mesh = Sheets("Sheets", sheets);
  const glm::vec3 at{3.0f, -1.0f, 2.0f};
  const glm::quat turn = glm::angleAxis(glm::radians(30.0f), glm::normalize(glm::vec3(1, 2, 0)));
  const glm::vec3 stretch{1.5f, 0.5f, 2.0f};
  mesh.transform().SetPosition(at);
  mesh.transform().SetRotation(turn);
  mesh.transform().SetLocalScale(stretch);
  const auto world = [&](glm::vec3 local) { return at + turn * (stretch * local); };
  const glm::vec2 xy = GetParam().xy;
  const glm::vec3 start = world({xy, -1.0f});
  const std::vector<RaycastHit> hits = Physics::RaycastAllHits(Ray(start, turn * glm::vec3(0, 0, 1)));
  ASSERT_EQ(hits.size(), sheets.size());
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string which = "sheet " + std::to_string(i);
    EXPECT_NEAR(hits[i].distance, stretch.z * (sheets[i].z + 1.0f), kNear) << which;
    ExpectNear(hits[i].point, world({xy, sheets[i].z}), which);
    ExpectNear(hits[i].normal, turn * glm::vec3(0, 0, -1), which + " normal");
    ExpectNear(hits[i].textureCoord, sheets[i].UvAt(xy), which + " UV");
  }
}

INSTANTIATE_TEST_SUITE_P(AllHits, ManySheets,
                         ::testing::Values(SheetRay{"inside_a_square", {0.33f, -1.27f}},
                                           SheetRay{"on_a_corner_six_triangles_share", {0.5f, 0.5f}},
                                           SheetRay{"on_an_edge_between_squares", {-0.1f, 1.03f}},
                                           SheetRay{"near_the_rim", {1.99f, -1.99f}}),
                         [](const ::testing::TestParamInfo<SheetRay>& info) { return info.param.what; });

TEST(AllHits, AMeshThatChangesIsSearchedAsItIsNow) {
  Engine engine;
  MeshCollider& mesh = Sheets("Sheet", {{.z = 2.0f, .cells = 8}});
  const Ray ray({0.3f, 0.2f, 0.0f}, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 2.0f, kNear);

  // Moved in place: the tree is rebuilt from the new vertices.
  for (glm::vec3& v : mesh.vertices.Edit()) v.z = 5.0f;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_NEAR(hit.distance, 5.0f, kNear);
  ASSERT_EQ(Physics::RaycastAllHits(ray).size(), 1u);
  EXPECT_NEAR(Physics::RaycastAllHits(ray).front().distance, 5.0f, kNear);

  // A copy keeps its own tree: changing it leaves the original's hits.
  GameObject* copy = Instantiate(mesh.gameObject());
  auto* copied = copy->GetComponent<MeshCollider>();
  ASSERT_NE(copied, nullptr);
  copied->vertices = std::vector<glm::vec3>(mesh.vertices.size(), glm::vec3(9.0f));
  const std::vector<RaycastHit> both = Physics::RaycastAllHits(ray);
  ASSERT_EQ(both.size(), 1u) << "the copy's triangles are collapsed to one point";
  EXPECT_EQ(both.front().collider, &mesh);

  // New triangles: none left, nothing met.
  mesh.triangles = {};
  EXPECT_FALSE(Physics::Raycast(ray, hit));
  EXPECT_TRUE(Physics::RaycastAllHits(ray).empty());
}

}  // namespace
}  // namespace engine
