// Pinch zoom: each finger's update steps the zoom by the pinch, the follow offset scales with it,
// the target leans towards the point between the fingers, and the zoom stops at both ends.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/testing/Touches.h"
#include "minigames/FindClues/VirtualCameraZoomInOut.h"
#include "tests/minigames/FindClues/FindCluesTestScene.h"

namespace Corvane::MiniGames::FindClues {
namespace {

using Testing::kDt;

class ZoomTest : public ::testing::Test {
 protected:
  ZoomTest() {
    engine::testing::SceneBuilder scene;
    stage.Build(scene);
    auto target = scene.Object("Target");
    auto rig = scene.Object("GamePlayCamera");
    auto& camera = rig.Add<engine::VirtualCamera>();
    camera.follow = &target.transform();
    follow = &rig.Add<engine::CameraFollow>();
    zoom = &rig.Add<VirtualCameraZoomInOut>();
    zoom->followTarget = &target.transform();
    zoom->initialFollowOffset = {0.0f, 0.0f, -10.0f};
    targetTransform = &target.transform();
    scene.Wake();
  }
  /// The screen x whose ray from the main camera meets the plane z = 0 at x = `worldX`.
  static float ScreenXFor(float worldX) {
    const float pixelsPerUnitAtOne = 960.0f / std::tan(glm::radians(30.0f));
    return 540.0f + worldX / 10.0f * pixelsPerUnitAtOne;
  }

  engine::Engine engine;
  Testing::Stage stage;
  engine::CameraFollow* follow = nullptr;
  VirtualCameraZoomInOut* zoom = nullptr;
  engine::Transform* targetTransform = nullptr;
};

TEST_F(ZoomTest, EachFingerStepsTheZoomAndTheTargetLeansTowardsTheFingers) {
  // Down 200 apart, then 220: a pinch scale of 1.1, stepped by both fingers' updates.
  engine::testing::Pinch(engine, {ScreenXFor(1.0f), 960.0f}, 200.0f, 220.0f, 1, kDt);
  EXPECT_NEAR(zoom->zoomValue, 0.8f, 1e-5f);
  EXPECT_NEAR(zoom->lerpValue, 0.8f, 1e-5f);
  EXPECT_NEAR(follow->followOffset.z, -8.0f, 1e-4f);
  // First finger: Lerp(0, Lerp(0, 1, 0.1), 0.1); second: Lerp(0, Lerp(that, 1, 0.2), 0.2).
  const float first = 0.1f * 0.1f;
  const float second = 0.2f * (first + 0.2f * (1.0f - first));
  EXPECT_NEAR(targetTransform->position().x, second, 1e-4f);
  EXPECT_NEAR(targetTransform->position().y, 0.0f, 1e-4f);
}

TEST_F(ZoomTest, AParallelPinchChangesNothingAndTheZoomStopsAtBothEnds) {
  engine::testing::Pinch(engine, {ScreenXFor(1.0f), 960.0f}, 200.0f, 200.0f, 4, kDt);
  EXPECT_EQ(zoom->zoomValue, 1.0f);
  EXPECT_EQ(targetTransform->position(), glm::vec3(0.0f));

  engine::testing::Pinch(engine, {ScreenXFor(1.0f), 960.0f}, 100.0f, 800.0f, 4, kDt);
  EXPECT_EQ(zoom->zoomValue, 0.0f);
  EXPECT_EQ(follow->followOffset, glm::vec3(0.0f));
  engine::testing::Pinch(engine, {ScreenXFor(-1.0f), 960.0f}, 800.0f, 100.0f, 4, kDt);
  EXPECT_EQ(zoom->zoomValue, 1.0f);
  EXPECT_EQ(follow->followOffset, zoom->initialFollowOffset);
  EXPECT_EQ(targetTransform->position(), glm::vec3(0.0f)) << "fully out, the target is back at its start";
}

TEST_F(ZoomTest, NoPinchIsHeardOnceDisabled) {
  zoom->SetEnabled(false);
  engine::testing::Pinch(engine, {540.0f, 960.0f}, 200.0f, 400.0f, 2, kDt);
  EXPECT_EQ(zoom->zoomValue, 1.0f);
}

}  // namespace
}  // namespace Corvane::MiniGames::FindClues
