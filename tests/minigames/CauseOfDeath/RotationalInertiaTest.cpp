// The lamp's swing: smoothed per-frame motion along x and z tilts the object about z and x.
#include "minigames/CauseOfDeath/RotationalInertia.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/SceneBuilder.h"
#include "tests/minigames/CauseOfDeath/MorgueTestScene.h"

namespace Corvane::MiniGames::CauseOfDeath {
namespace {

// Degrees in (-180, 180].
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

TEST(RotationalInertiaTest, MotionSmoothedByTheDampeningTiltsTheObjectAgainstItsDirection) {
  const struct {
    bool invertX, invertZ;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const auto& c : cases) {
    engine::Engine engine;
    engine::testing::SceneBuilder scene;
    auto object = scene.Object("Lamp");
    object.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    auto& swing = object.Add<RotationalInertia>();
    swing.rotationMultiplier = 20.0f;
    swing.dampening = 0.5f;
    swing.invertX = c.invertX;
    swing.invertZ = c.invertZ;
    scene.Wake();
    engine.Step(Testing::kDt);
    // Two frames of motion: 0.1 along +x and 0.04 along -z each.
    for (int i = 0; i < 2; ++i) {
      object.transform().SetPosition(object.transform().position() + glm::vec3(0.1f, 0.0f, -0.04f));
      engine.Step(Testing::kDt);
    }
    // delta = -0.1 (x), +0.04 (z); swing 0 -> half of it -> three quarters of it.
    const float sx = c.invertX ? -20.0f : 20.0f;
    const float sz = c.invertZ ? -20.0f : 20.0f;
    EXPECT_NEAR(swing.XSwingScaled(), -0.075f * sx, 1e-4f);
    EXPECT_NEAR(swing.ZSwingScaled(), 0.03f * sz, 1e-4f);
    const glm::vec3 euler = object.transform().eulerAngles();
    EXPECT_NEAR(Signed(euler.x), 0.03f * sz, 1e-3f);
    EXPECT_NEAR(euler.y, 30.0f, 1e-3f);
    EXPECT_NEAR(Signed(euler.z), -0.075f * sx, 1e-3f);
  }
}

TEST(RotationalInertiaTest, ADampeningOutsideZeroToOneIsClamped) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  auto object = scene.Object("Lamp");
  auto& swing = object.Add<RotationalInertia>();
  swing.dampening = 3.0f;
  scene.Wake();
  engine.Step(Testing::kDt);
  object.transform().SetPosition({0.2f, 0.0f, 0.0f});
  engine.Step(Testing::kDt);
  EXPECT_NEAR(swing.XSwingScaled(), -0.2f * swing.rotationMultiplier, 1e-5f) << "the whole motion at once";
}

}  // namespace
}  // namespace Corvane::MiniGames::CauseOfDeath
