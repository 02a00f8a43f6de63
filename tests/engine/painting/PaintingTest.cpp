#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/painting/Painting.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// A 2 × 2 floor quad at the origin, 64 texels a side: 32 texels a world unit.
constexpr glm::vec2 kQuad{2.0f, 2.0f};
constexpr int kTexels = 64;
constexpr float kTexelsPerUnit = kTexels / kQuad.x;
constexpr float kRadius = 0.25f;
constexpr float kStep = 0.05f;

PaintableTexture& Floor(GameObject& object) {
  auto& paintable = object.AddComponent<PaintableTexture>([](PaintableTexture& p) {
    p.surface = PaintSurface::Quad(kQuad);
    p.width = p.height = kTexels;
    p.color = Color::Black();
  });
  object.AddComponent<BoxCollider>().size = {kQuad.x, 0.02f, kQuad.y};
  return paintable;
}

// Stamps along the quad's x axis at z, edge to edge, kStep apart.
void StrokeAcross(PaintableTexture& floor, float z) {
  for (float x = -kQuad.x / 2; x <= kQuad.x / 2 + 1e-4f; x += kStep) floor.PaintAt({x, 0.0f, z}, kRadius);
}

TEST(Painting, AStrokeAcrossAQuadPaintsTheBandUnderItsRadius) {
  Engine engine;
  auto& object = GameObject::Create("Floor");
  PaintableTexture& floor = Floor(object);
  auto& counter = object.AddComponent<ChangeCounter>([&](ChangeCounter& c) { c.texture = Ref<PaintableTexture>(floor); });
  EXPECT_EQ(counter.Ratio(), 0.0f);

  StrokeAcross(floor, 0.0f);
  // A band of 2 × radius across the whole quad: its rows over all rows, within one row.
  const float expected = 2 * kRadius * kTexelsPerUnit / kTexels;
  EXPECT_NEAR(counter.Ratio(), expected, 1.0f / kTexels);
  EXPECT_EQ(floor.GetPixel(kTexels / 2, kTexels / 2), ToColor32(Color::Black()));
  EXPECT_EQ(floor.GetPixel(kTexels / 2, 0), ToColor32(Color::White()));

  // The same stroke again paints nothing new: the ratio is the grid's, not the strokes'.
  StrokeAcross(floor, 0.0f);
  EXPECT_NEAR(counter.Ratio(), expected, 1.0f / kTexels);
  EXPECT_EQ(counter.ChangedCount(), static_cast<int>(std::lround(counter.Ratio() * kTexels * kTexels)));
}

TEST(Painting, AStampAtARayHitFollowsTheSurfaceAsPlaced) {
  Engine engine;
  auto& object = GameObject::Create("Floor");
  object.transform().SetPosition({10.0f, 1.0f, 0.0f});
  PaintableTexture& floor = Floor(object);
  auto& painter = GameObject::Create("Brush").AddComponent<DecalPainter>();
  painter.radius = kRadius;

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({10.5f, 5.0f, -0.5f}, {0, -1, 0}, hit));
  EXPECT_GT(painter.HandleHitPoint(hit), 0);
  // Local (0.5, -0.5) is uv (0.75, 0.25).
  EXPECT_EQ(floor.GetPixel(kTexels * 3 / 4, kTexels / 4), ToColor32(Color::Black()));
  EXPECT_EQ(floor.GetPixel(kTexels / 4, kTexels * 3 / 4), ToColor32(Color::White()));

  // An inactive brush paints nothing.
  floor.Clear();
  painter.gameObject().SetActive(false);
  EXPECT_EQ(painter.HandleHitPoint(hit), 0);
  EXPECT_EQ(floor.GetPixel(kTexels * 3 / 4, kTexels / 4), ToColor32(Color::White()));
}

TEST(Painting, TheRatioCountsOnlyTheTexelsTheMaskCovers) {
  Engine engine;
  auto& object = GameObject::Create("Floor");
  PaintableTexture& floor = Floor(object);
  // The mask keeps the lower half of the texture (v below 0.5, z below 0).
  PixelGrid mask = PixelGrid::Filled(kTexels, kTexels, {0, 0, 0, 0});
  for (int y = 0; y < kTexels / 2; ++y)
    for (int x = 0; x < kTexels; ++x) mask.at(x, y) = {255, 255, 255, 255};
  auto& counter = object.AddComponent<ChangeCounter>([&](ChangeCounter& c) { c.texture = Ref<PaintableTexture>(floor); });
  counter.SetMask(mask);
  EXPECT_EQ(counter.CountedTexels(), kTexels * kTexels / 2);

  // A stroke in the half the mask leaves out changes nothing.
  StrokeAcross(floor, 0.5f);
  EXPECT_EQ(counter.Ratio(), 0.0f);
  // One in the kept half counts over the kept texels only.
  StrokeAcross(floor, -0.5f);
  EXPECT_NEAR(counter.Ratio(), 2 * kRadius * kTexelsPerUnit / (kTexels / 2), 2.0f / kTexels);
}

TEST(Painting, ClearingResetsTheRatioAndAReferenceDecidesWhatCounts) {
  Engine engine;
  auto& object = GameObject::Create("Floor");
  PaintableTexture& floor = Floor(object);
  auto& counter = object.AddComponent<ChangeCounter>([&](ChangeCounter& c) { c.texture = Ref<PaintableTexture>(floor); });
  StrokeAcross(floor, 0.0f);
  ASSERT_GT(counter.Ratio(), 0.0f);
  floor.Clear();
  EXPECT_EQ(counter.Ratio(), 0.0f);
  StrokeAcross(floor, 0.0f);
  EXPECT_GT(counter.Ratio(), 0.0f);

  // Against an all-black reference every white texel differs, and the painted band does not.
  const float band = counter.Ratio();
  counter.SetReference(PixelGrid::Filled(4, 4, ToColor32(Color::Black())));
  EXPECT_NEAR(counter.Ratio(), 1.0f - band, 1e-6f);
}

TEST(Painting, AHitOnAMeshWithUvsIsStampedWhereItsUvLiesOnTheSurface) {
  Engine engine;
  auto& object = GameObject::Create("Floor");
  auto& floor = object.AddComponent<PaintableTexture>([](PaintableTexture& p) {
    p.surface = PaintSurface::Quad(kQuad);
    p.width = p.height = kTexels;
    p.color = Color::Black();
  });
  // The collider's UVs run the other way across u, so a hit on its +x half names the -x half.
  auto& mesh = object.AddComponent<MeshCollider>();
  mesh.vertices = floor.surface.vertices;
  mesh.triangles = floor.surface.triangles;
  for (const glm::vec2& uv : floor.surface.uvs) mesh.uv.push_back({1.0f - uv.x, uv.y});
  auto& painter = GameObject::Create("Brush").AddComponent<DecalPainter>();
  painter.radius = kRadius;

  const std::vector<RaycastHit> hits = Physics::RaycastAllHits(Ray({0.5f, 5.0f, -0.5f}, {0, -1, 0}));
  ASSERT_EQ(hits.size(), 1u);
  ASSERT_TRUE(hits[0].hasTextureCoord);
  EXPECT_GT(painter.HandleHitPoint(hits[0]), 0);
  EXPECT_EQ(floor.GetPixel(kTexels / 4, kTexels / 4), ToColor32(Color::Black()));
  EXPECT_EQ(floor.GetPixel(kTexels * 3 / 4, kTexels / 4), ToColor32(Color::White()));

  EXPECT_EQ(floor.PaintAtTextureCoord({1.5f, 0.5f}, kRadius), 0) << "a UV off the surface paints nothing";
  glm::vec3 at{0.0f};
  ASSERT_TRUE(floor.PointAtTextureCoord({0.75f, 0.25f}, at));
  EXPECT_NEAR(glm::distance(at, glm::vec3(0.5f, 0.0f, -0.5f)), 0.0f, 1e-5f);
}

TEST(Painting, OneRayThroughSeveralPaintablesPaintsEachButTheOneSwitchedOff) {
  Engine engine;
  // Three floors stacked along y, each with its own texels and collider.
  std::vector<PaintableTexture*> floors;
  for (int i = 0; i < 3; ++i) {
    auto& object = GameObject::Create("Floor" + std::to_string(i));
    object.transform().SetPosition({0.0f, -static_cast<float>(i), 0.0f});
    floors.push_back(&Floor(object));
  }
  auto& painter = GameObject::Create("Brush").AddComponent<DecalPainter>();
  painter.radius = kRadius;
  floors[1]->SetEnabled(false);
  const std::vector<RaycastHit> hits = Physics::RaycastAllHits(Ray({0.5f, 5.0f, -0.5f}, {0, -1, 0}));
  ASSERT_EQ(hits.size(), floors.size());
  for (const RaycastHit& hit : hits) painter.HandleHitPoint(hit);
  const glm::ivec2 under{kTexels * 3 / 4, kTexels / 4};
  EXPECT_EQ(floors[0]->GetPixel(under.x, under.y), ToColor32(Color::Black()));
  EXPECT_EQ(floors[1]->GetPixel(under.x, under.y), ToColor32(Color::White())) << "switched off, it takes no paint";
  EXPECT_EQ(floors[2]->GetPixel(under.x, under.y), ToColor32(Color::Black()));
  // Cleared to a new base colour, the painted texels are gone.
  floors[2]->baseColor = Color(1.0f, 0.0f, 0.0f);
  floors[2]->Clear();
  EXPECT_EQ(floors[2]->GetPixel(under.x, under.y), ToColor32(Color(1.0f, 0.0f, 0.0f)));
  EXPECT_EQ(floors[0]->GetPixel(under.x, under.y), ToColor32(Color::Black())) << "the others keep theirs";
}

TEST(Painting, ABrushThatPaintsEveryFrameStampsWhereItsRayMeetsThePaintable) {
  Engine engine;
  auto& object = GameObject::Create("Floor");
  PaintableTexture& floor = Floor(object);
  auto& counter = object.AddComponent<ChangeCounter>([&](ChangeCounter& c) { c.texture = Ref<PaintableTexture>(floor); });
  auto& brush = GameObject::Create("Brush");
  brush.transform().SetPosition({-1.0f, 0.5f, 0.0f});
  brush.AddComponent<DecalPainter>([](DecalPainter& p) {
    p.paintEveryFrame = true;
    p.radius = kRadius;
  });
  for (float x = -kQuad.x / 2; x <= kQuad.x / 2 + 1e-4f; x += kStep) {
    brush.transform().SetPosition({x, 0.5f, 0.0f});
    engine.Step();
  }
  EXPECT_NEAR(counter.Ratio(), 2 * kRadius * kTexelsPerUnit / kTexels, 1.0f / kTexels);
  // Lifted out of reach, it paints no more.
  floor.Clear();
  brush.transform().SetPosition({0.0f, 5.0f, 0.0f});
  engine.Step();
  EXPECT_EQ(counter.Ratio(), 0.0f);
}

}  // namespace
}  // namespace engine
