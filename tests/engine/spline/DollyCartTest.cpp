// A dolly cart stands where its position puts it on its path; moves given by a speed take the
// time their distance needs.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/spline/DollyCart.h"
#include "engine/spline/Spline.h"
#include "engine/tween/SpeedTweens.h"

namespace engine {
namespace dolly_cart_test {

// Length of the path along X, and so the factor from a position on it to the cart's x: position
// 0.5 gives x = 2.
constexpr float kLength = 4.0f;

Spline& Line() {
  auto& spline = GameObject::Create("Path").AddComponent<Spline>();
  spline.points = {{0, 0, 0}, {kLength, 0, 0}};
  return spline;
}

TEST(DollyCart, APositionSetOrGainedBySpeedPlacesTheCartAndStaysPastTheEndWhileTheCartStopsThere) {
  Engine engine;
  Spline& path = Line();
  auto& cart = GameObject::Create("Cart").AddComponent<DollyCart>();
  cart.SetPosition(0.5f);
  EXPECT_EQ(cart.transform().position(), glm::vec3(0.0f));  // no path yet: not placed
  // The position set earlier was kept, and setting the path places the cart by it without a step.
  cart.SetPath(&path);
  EXPECT_NEAR(cart.transform().position().x, kLength * 0.5f, 1e-4f);
  // The stored position is not clamped; only the placement stops at the end of the path, at x = 4.
  cart.SetPosition(1.25f);
  EXPECT_EQ(cart.Position(), 1.25f);
  EXPECT_NEAR(cart.transform().position().x, kLength, 1e-4f);
  cart.SetPosition(0.0f);
  // Speed is in shares of the path per second, so one step adds 0.5 times the step's length to the
  // position.
  cart.speed = 0.5f;
  engine.Step(kDefaultDelta);
  EXPECT_NEAR(cart.Position(), 0.5f * static_cast<float>(kDefaultDelta), 1e-6f);
  EXPECT_NEAR(cart.transform().position().x, kLength * cart.Position(), 1e-4f);
}

TEST(SpeedTweens, AMoveAtASpeedTakesItsDistanceOverTheSpeed) {
  Engine engine;
  auto& object = GameObject::Create("Mover");
  object.transform().SetPosition({1.0f, 0.0f, 0.0f});
  constexpr float kRise = 3.0f;
  constexpr float kSpeed = 0.5f;
  // Start and goal differ only in y, by 3, so the move takes 3 / 0.5 = 6 seconds.
  const Tween move = Tweens::MoveAtSpeed(object.transform(), {1.0f, kRise, 0.0f}, kSpeed);
  EXPECT_FLOAT_EQ(move.Duration(), kRise / kSpeed);
  // No step has run, so the object still stands at this goal: no distance, no duration.
  const Tween still = Tweens::MoveAtSpeed(object.transform(), {1.0f, 0.0f, 0.0f}, kSpeed);
  EXPECT_FLOAT_EQ(still.Duration(), 0.0f);
}

}  // namespace dolly_cart_test
}  // namespace engine
