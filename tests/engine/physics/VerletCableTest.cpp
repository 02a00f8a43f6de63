// The verlet cable: its particles and segments at set-up, one integration and distance pass per
// fixed step against a three-particle chain worked out by hand, the rest length following the
// ends, the line drawn at z 0, bound neighbours left alone, and coincident particles never
// turning the chain to NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/VerletCable.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

// One fixed step a frame.
constexpr double kFixedDt = 0.02;

struct Cable {
  VerletCable* cable = nullptr;
  GameObject* start = nullptr;
  GameObject* end = nullptr;
  LineRenderer* line = nullptr;
};

Cable MakeCable(glm::vec3 from, glm::vec3 to, float length, int totalSegments, float segmentsPerUnit = 2.0f) {
  Cable made;
  made.start = &GameObject::Create("Start");
  made.start->transform().SetPosition(from);
  made.end = &GameObject::Create("End");
  made.end->transform().SetPosition(to);
  made.line = &made.start->AddComponent<LineRenderer>();
  made.cable = &made.start->AddComponent<VerletCable>();
  made.cable->endPoint = Ref<Transform>(made.end->transform());
  made.cable->line = Ref<LineRenderer>(*made.line);
  made.cable->cableLength = length;
  made.cable->totalSegments = totalSegments;
  made.cable->segmentsPerUnit = segmentsPerUnit;
  made.cable->Init();
  return made;
}

bool Finite(glm::vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct SegmentCase {
  const char* name;
  float length;
  int totalSegments;
  int segments;
};
void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.name; }

class VerletCableSegmentsTest : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(VerletCableSegmentsTest, MakesOneParticleMoreThanItsSegmentsSpacedAlongTheLengthWithTheEndsBound) {
  const SegmentCase& c = GetParam();
  Engine engine;
  Cable made = MakeCable({0, 0, 0}, {4, 0, 0}, c.length, c.totalSegments);
  const VerletCable& cable = *made.cable;
  ASSERT_EQ(cable.segments(), c.segments);
  ASSERT_EQ(cable.points().size(), static_cast<std::size_t>(c.segments) + 1);
  EXPECT_EQ(made.line->positions().size(), static_cast<std::size_t>(c.segments) + 1);
  EXPECT_TRUE(made.line->enabled());
  for (int i = 1; i < c.segments; ++i) {
    const CableParticle& p = cable.points()[static_cast<std::size_t>(i)];
    EXPECT_TRUE(p.IsFree()) << i;
    EXPECT_NEAR(p.position.x, c.length / static_cast<float>(c.segments) * static_cast<float>(i), 1e-6f) << i;
    EXPECT_EQ(p.position, p.oldPosition) << i;
  }
  EXPECT_EQ(cable.points().front().boundTo.Get(), &made.start->transform());
  EXPECT_EQ(cable.points().back().boundTo.Get(), &made.end->transform());
  EXPECT_EQ(cable.points().back().position, glm::vec3(4, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Cables, VerletCableSegmentsTest,
                         ::testing::Values(SegmentCase{"HalfAUnitAtTwoPerUnit", 0.5f, 0, 1},
                                           SegmentCase{"OnePointThreeRoundsUp", 1.3f, 0, 3},
                                           SegmentCase{"AFixedCountWins", 1.3f, 5, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VerletCableTest, AThreeParticleChainSagsAndStretchesAsWorkedOutByHand) {
  Engine engine;
  // Ends 1 apart, two segments of 0.5: the middle particle is the only free one.
  Cable made = MakeCable({0, 0, 0}, {1, 0, 0}, 1.0f, 2);
  const CableParticle& middle = made.cable->points()[1];
  // Step 1: gravity moves it 9.81 × 0.02² = 0.003924 down; the first pair pulls it back to 0.5
  // from the start along (0.5, -0.003924), the second pair to 0.5 from the end.
  engine.Step(kFixedDt);
  EXPECT_NEAR(middle.position.x, 0.500015395f, 2e-6f);
  EXPECT_NEAR(middle.position.y, -0.003923638f, 2e-6f);
  // Four steps more: the velocity kept by the verlet step deepens the sag.
  engine.RunFrames(4, kFixedDt);
  EXPECT_NEAR(middle.position.x, 0.503181094f, 1e-5f);
  EXPECT_NEAR(middle.position.y, -0.056311409f, 1e-5f);
  const auto& points = made.cable->points();
  const float drawn = glm::length(points[1].position - points[0].position) + glm::length(points[2].position - points[1].position);
  EXPECT_NEAR(drawn, 1.006322218f, 1e-5f);
  // The rest length is the straight distance of the ends, however the chain sags.
  EXPECT_FLOAT_EQ(made.cable->cableLength, 1.0f);
}

TEST(VerletCableTest, MovingTheEndSetsTheRestLengthInTheSameFrame) {
  Engine engine;
  Cable made = MakeCable({0, 0, 0}, {1, 0, 0}, 1.0f, 4);
  engine.Step(kFixedDt);
  made.end->transform().SetPosition({0, 3, 0});
  engine.Step(kFixedDt);
  EXPECT_FLOAT_EQ(made.cable->cableLength, 3.0f);
  EXPECT_EQ(made.cable->points().back().position, glm::vec3(0, 3, 0));
}

TEST(VerletCableTest, TheLineIsDrawnAtZeroDepthThroughTheParticles) {
  Engine engine;
  Cable made = MakeCable({0, 0, 2}, {1, 0, 2.5f}, 1.0f, 3);
  engine.RunFrames(3, kFixedDt);
  const auto& points = made.cable->points();
  ASSERT_EQ(made.line->positions().size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(made.line->GetPosition(static_cast<int>(i)), glm::vec3(points[i].position.x, points[i].position.y, 0.0f))
        << i;
  }
}

TEST(VerletCableTest, TwoBoundNeighboursAreNeverMovedByTheDistancePass) {
  Engine engine;
  // A one-segment cable whose ends stand farther apart than its length.
  Cable made = MakeCable({0, 0, 0}, {2, 0, 0}, 0.5f, 0);
  ASSERT_EQ(made.cable->segments(), 1);
  made.cable->SolveDistanceConstraint();
  EXPECT_EQ(made.cable->points()[0].position, glm::vec3(0, 0, 0));
  EXPECT_EQ(made.cable->points()[1].position, glm::vec3(2, 0, 0));
}

struct CoincidentCase {
  const char* name;
  glm::vec3 end;
  float length;
  int totalSegments;
  /// Moves the end onto the start after the set-up.
  bool dragOntoStart;
};
void PrintTo(const CoincidentCase& c, std::ostream* os) { *os << c.name; }

class VerletCableCoincidentTest : public ::testing::TestWithParam<CoincidentCase> {};

TEST_P(VerletCableCoincidentTest, CoincidentParticlesNeverTurnTheChainToNaN) {
  const CoincidentCase& c = GetParam();
  Engine engine;
  Cable made = MakeCable({0.5f, 1, 0}, c.end, c.length, c.totalSegments);
  if (c.dragOntoStart) {
    engine.RunFrames(5, kFixedDt);
    made.end->transform().SetPosition({0.5f, 1, 0});
  }
  engine.RunFrames(30, kFixedDt);
  for (const CableParticle& p : made.cable->points()) EXPECT_TRUE(Finite(p.position)) << p.position.x;
  for (const glm::vec3& v : made.line->positions()) EXPECT_TRUE(Finite(v)) << v.x;
  EXPECT_TRUE(std::isfinite(made.cable->cableLength));
  // The ends stay where their transforms are.
  EXPECT_EQ(made.cable->points().front().position, glm::vec3(0.5f, 1, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Cables, VerletCableCoincidentTest,
    ::testing::Values(CoincidentCase{"EndsAtOnePointAtCreation", {0.5f, 1, 0}, 0.5f, 5, false},
                      CoincidentCase{"EndDraggedOntoTheStart", {1.5f, 1, 0}, 1.0f, 5, true},
                      CoincidentCase{"LengthZeroAtOnePoint", {0.5f, 1, 0}, 0.0f, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VerletCableTest, EndsAtOnePointStartEveryParticleAtTheStart) {
  Engine engine;
  Cable made = MakeCable({1, 2, 3}, {1, 2, 3}, 0.5f, 4);
  for (const CableParticle& p : made.cable->points()) EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace engine
