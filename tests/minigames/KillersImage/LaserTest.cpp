// The beam: its legs off every surface of its layer up to the bounce count, the closing segment
// of a leg that hits nothing, the floaters that end it, the mirrors it lights, the target it
// holds and reflects off, and the segments it draws (one per leg, the last tapered, never fewer
// made than were once needed).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/testing/Frames.h"
#include "tests/minigames/KillersImage/EyeTestScene.h"

namespace Corvane::MiniGames::KillersImage {
namespace laser_test {

using Testing::EyeScene;
using Testing::kSegmentWidth;

constexpr float kEps = 1e-4f;
// Aimed down −z and a little to +x; each leg between the walls below moves x on by 0.16.
constexpr glm::vec3 kAim{0.2f, 0.0f, -1.0f};
// Front faces: the far wall at z −0.5 and the near wall at z 0.3.
constexpr float kFar = -0.5f, kNear = 0.3f;
const glm::vec3 kFirstHit{0.1f, 0.0f, kFar};
const glm::vec3 kSecondHit{0.26f, 0.0f, kNear};
const glm::vec3 kThirdHit{0.42f, 0.0f, kFar};
constexpr float kLastRay = 0.5f;

void FarWall(EyeScene& eye, float maxX) { eye.Mirror("Far", {-1.0f, -0.5f, kFar - 0.1f}, {maxX, 0.5f, kFar}); }
void NearWall(EyeScene& eye) { eye.Mirror("Near", {-1.0f, -0.5f, kNear}, {1.0f, 0.5f, kNear + 0.1f}); }

glm::vec3 Closing(glm::vec3 from, glm::vec3 d) { return from + glm::normalize(d) * kLastRay; }
glm::vec3 Mirrored(glm::vec3 d) { return {d.x, d.y, -d.z}; }

struct BeamCase {
  std::string name;
  std::function<void(EyeScene&)> build;
  std::vector<glm::vec3> points;
};

void PrintTo(const BeamCase& c, std::ostream* os) { *os << c.name; }

class BeamTest : public ::testing::TestWithParam<BeamCase> {};

TEST_P(BeamTest, TheBeamRunsThroughTheseExactPoints) {
  EyeScene eye;
  GetParam().build(eye);
  eye.laser->SetFirstRay(kAim);
  eye.Step();
  const std::vector<glm::vec3>& got = eye.laser->Points();
  ASSERT_EQ(got.size(), GetParam().points.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(glm::distance(got[i], GetParam().points[i]), 0.0f, kEps) << "point " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Bounces, BeamTest,
    ::testing::Values(
        BeamCase{"NoBounce", [](EyeScene&) {}, {glm::vec3(0.0f), Closing(glm::vec3(0.0f), kAim)}},
        BeamCase{"OneBounce", [](EyeScene& eye) { FarWall(eye, 1.0f); },
                 {glm::vec3(0.0f), kFirstHit, Closing(kFirstHit, Mirrored(kAim))}},
        // The far wall ends before the third hit would land on it.
        BeamCase{"TwoBounces",
                 [](EyeScene& eye) {
                   FarWall(eye, 0.2f);
                   NearWall(eye);
                 },
                 {glm::vec3(0.0f), kFirstHit, kSecondHit, Closing(kSecondHit, kAim)}},
        // Between two walls the beam would go on: it stops at its third hit.
        BeamCase{"ThreeBouncesThenCutOff",
                 [](EyeScene& eye) {
                   FarWall(eye, 1.0f);
                   NearWall(eye);
                 },
                 {glm::vec3(0.0f), kFirstHit, kSecondHit, kThirdHit}},
        // On the second leg, where it crosses z −0.1 at x 0.18.
        BeamCase{"AFloaterEndsIt",
                 [](EyeScene& eye) {
                   FarWall(eye, 1.0f);
                   NearWall(eye);
                   eye.FloaterAt({0.18f + 0.03f * 0.2f / std::sqrt(1.04f), 0.0f, -0.1f + 0.03f / std::sqrt(1.04f)}, 0.03f);
                 },
                 {glm::vec3(0.0f), kFirstHit, {0.18f, 0.0f, -0.1f}}}),
    [](const ::testing::TestParamInfo<BeamCase>& info) { return info.param.name; });

TEST(LaserTest, AFloaterStopsTheBeamSoNothingBehindItIsLitOrHeld) {
  EyeScene eye;
  ReflectiveSurface& far = eye.Mirror("Far", {-1.0f, -0.5f, kFar - 0.1f}, {1.0f, 0.5f, kFar});
  LaserTarget& target = eye.Target({-1.0f, -0.5f, kNear}, {1.0f, 0.5f, kNear + 0.1f});
  eye.FloaterAt({0.18f, 0.0f, -0.1f}, 0.03f);
  eye.laser->SetFirstRay(kAim);
  eye.Step();
  EXPECT_EQ(eye.laser->Points().size(), 3u);
  EXPECT_GT(far.HighlightRatio(), 0.0f) << "the wall before the floater is lit";
  EXPECT_EQ(target.progress->Time(), 0.0f);
  EXPECT_FALSE(target.progress->InProgress());
}

TEST(LaserTest, TheTargetReflectsLikeAnySurfaceSoALaterBounceLightsAMirror) {
  EyeScene eye;
  LaserTarget& target = eye.Target({-1.0f, -0.5f, kFar - 0.1f}, {1.0f, 0.5f, kFar});
  ReflectiveSurface& near = eye.Mirror("Near", {-1.0f, -0.5f, kNear}, {1.0f, 0.5f, kNear + 0.1f});
  eye.laser->SetFirstRay(kAim);
  eye.Step();
  ASSERT_EQ(eye.laser->Points().size(), 4u);
  EXPECT_NEAR(glm::distance(eye.laser->Points()[2], kSecondHit), 0.0f, kEps);
  EXPECT_GT(near.HighlightRatio(), 0.0f);
  EXPECT_GT(target.progress->Time(), 0.0f);
}

TEST(LaserTest, EachLegIsASegmentTheLastTaperedAndSegmentsStayMadeWhenTheBeamShortens) {
  EyeScene eye;
  FarWall(eye, 1.0f);
  NearWall(eye);
  eye.laser->SetFirstRay(kAim);
  eye.Step();
  const auto& segments = eye.laser->Segments();
  ASSERT_EQ(segments.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const engine::LineRenderer& s = *segments[i];
    EXPECT_TRUE(s.enabled()) << i;
    ASSERT_EQ(s.positionCount(), 2) << i;
    EXPECT_NEAR(glm::distance(s.GetPosition(0), eye.laser->Points()[i]), 0.0f, kEps) << i;
    EXPECT_NEAR(glm::distance(s.GetPosition(1), eye.laser->Points()[i + 1]), 0.0f, kEps) << i;
    EXPECT_EQ(s.startWidth, kSegmentWidth) << i;
    EXPECT_EQ(s.endWidth, i == 2 ? kSegmentWidth * Laser::kTaper : kSegmentWidth) << i;
  }
  // Straight up nothing is hit: one segment of the closing length, tapered; the others wait.
  eye.laser->SetFirstRay({0.0f, 2.0f, 0.0f});
  eye.Step();
  ASSERT_EQ(segments.size(), 3u);
  EXPECT_TRUE(segments[0]->enabled());
  EXPECT_FALSE(segments[1]->enabled());
  EXPECT_FALSE(segments[2]->enabled());
  EXPECT_NEAR(glm::distance(segments[0]->GetPosition(1), glm::vec3(0.0f, kLastRay, 0.0f)), 0.0f, kEps);
  EXPECT_EQ(segments[0]->endWidth, kSegmentWidth * Laser::kTaper);
  EXPECT_FALSE(eye.laser->laserPF->enabled()) << "the template is never drawn";
}

TEST(LaserTest, ALitMirrorFadesBackToItsNormalColourWithinAQuarterSecond) {
  EyeScene eye;
  ReflectiveSurface& far = eye.Mirror("Far", {-1.0f, -0.5f, kFar - 0.1f}, {1.0f, 0.5f, kFar});
  eye.laser->SetFirstRay(kAim);
  eye.Step();
  const engine::Material& material = *far.renderer->material();
  const int albedo = engine::Shader::PropertyToID(ReflectiveSurface::kAlbedoColor);
  EXPECT_EQ(material.GetColor(albedo).g, far.highlightColor.g);
  eye.laser->SetFirstRay({0.0f, 1.0f, 0.0f});
  eye.Step(engine::testing::FramesFor(1.0 / ReflectiveSurface::kFadeSpeed) + 1);
  EXPECT_NEAR(material.GetColor(albedo).g, far.normalColor.g, kEps);
}

TEST(LaserTest, AnAimLeansTheFirstRaySidewaysByATenthOfTheAimRangeKeepingItsDepth) {
  EyeScene eye;
  eye.laser->aimRange = 2.0f;
  eye.laser->AimFirstRay(-0.5f);
  EXPECT_NEAR(glm::distance(eye.laser->FirstRay(), glm::vec3(-0.1f, 0.0f, -1.0f)), 0.0f, kEps);
}

}  // namespace laser_test
}  // namespace Corvane::MiniGames::KillersImage
