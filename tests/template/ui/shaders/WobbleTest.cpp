// The liquid's sway: a move sets it going, it dies out at rest, and switched off it writes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "template/ui/shaders/Wobble.h"

namespace Corvane {
namespace {

// Members initialise in the order they are declared, so the engine runs before the object is
// created and the object exists before its components are added. Keep that order; the three
// references own nothing.
struct Liquid {
  engine::Engine engine;
  engine::GameObject& object = engine::GameObject::Create("Liquid");
  engine::MeshRenderer& renderer = object.AddComponent<engine::MeshRenderer>();
  Wobble& wobble = object.AddComponent<Wobble>();

  Liquid() {
    // The material and the renderer reference are both set before the first step, so the
    // component's first frame already has something to write to.
    renderer.SetSharedMaterial(std::make_shared<engine::Material>("Liquid"));
    wobble.renderer = engine::Ref<engine::Renderer>(renderer);
    engine.Step(engine::kDefaultDelta);
  }
  glm::vec4 Written() { return renderer.material()->GetVector(Wobble::kProperty); }
};

TEST(WobbleTest, AMoveAlongXSwaysTheLiquidWithinItsMaximumAndItDiesOutAtRest) {
  Liquid liquid;
  liquid.engine.Step(engine::kDefaultDelta);
  EXPECT_EQ(liquid.wobble.AmountToAdd(), glm::vec2(0.0f)) << "at rest nothing sways";
  liquid.object.transform().SetPosition({1.0f, 0.0f, 0.0f});
  liquid.engine.Step(engine::kDefaultDelta);
  // Moving towards +x: the velocity seen from the last position is negative, capped at the maximum.
  EXPECT_FLOAT_EQ(liquid.wobble.AmountToAdd().x, -liquid.wobble.MaxWobble);
  // The move changed x alone, so the other component has to stay at zero.
  EXPECT_FLOAT_EQ(liquid.wobble.AmountToAdd().y, 0.0f);
  // The peak is gathered over 60 frames because a sway swings through zero, and a single sample
  // could land there.
  float peak = 0.0f;
  for (int i = 0; i < 60; ++i) {
    liquid.engine.Step(engine::kDefaultDelta);
    peak = std::max(peak, std::abs(liquid.Written().x));
  }
  EXPECT_GT(peak, 0.0f);
  EXPECT_LE(peak, liquid.wobble.MaxWobble);
  for (int i = 0; i < 600; ++i) liquid.engine.Step(engine::kDefaultDelta);
  EXPECT_LT(std::abs(liquid.wobble.AmountToAdd().x), 1e-4f);
}

TEST(WobbleTest, SwitchedOffItStopsWriting) {
  Liquid liquid;
  liquid.object.transform().SetPosition({0.0f, 0.0f, 1.0f});
  liquid.engine.Step(engine::kDefaultDelta);
  liquid.engine.Step(engine::kDefaultDelta);
  liquid.wobble.SetEnabled(false);
  // Read after the switch-off, so the comparison covers only the ten frames that follow.
  const glm::vec4 last = liquid.Written();
  for (int i = 0; i < 10; ++i) liquid.engine.Step(engine::kDefaultDelta);
  EXPECT_EQ(liquid.Written(), last);
}

}  // namespace
}  // namespace Corvane
