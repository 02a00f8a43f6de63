// Settling an object into the slot a collider's bounds mark out: over the centre at its height,
// then down to the floor, each stage's callback once and in turn.
#include "engine/tween/BoundsSnap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Trace.h"

namespace engine {
namespace bounds_snap_test {

// Binary-exact frames: 64 of them make one second.
constexpr double kDt = 1.0 / 64.0;
constexpr int kFramesPerSecond = 64;
constexpr float kOverSeconds = 0.25f;
constexpr float kDownSeconds = 0.5f;
// 0.25 * 64 gives 16 frames and 0.5 * 64 below gives 32. Both products are whole, so the cast cuts
// nothing off and a stage ends exactly on a frame.
constexpr int kOverFrames = static_cast<int>(kOverSeconds * kFramesPerSecond);
constexpr int kDownFrames = static_cast<int>(kDownSeconds * kFramesPerSecond);
constexpr glm::vec3 kStart{0.0f, 5.0f, 0.0f};
constexpr float kEps = 1e-5f;

TEST(BoundsSlot, TakesTheWorldBoundsCentreMovedByTheOffsetAndTheirLowestHeight) {
  Engine engine;
  auto& gap = GameObject::Create("Gap");
  gap.transform().SetPosition({1.0f, 2.0f, 3.0f});
  gap.transform().SetLocalScale(glm::vec3(2.0f));
  auto& box = gap.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.center = {0.0f, 0.5f, 0.0f};
  box.size = {0.2f, 1.0f, 0.2f};
  // Scale 2 puts the box centre at y = 2 + 0.5 * 2 = 3, with a half height of 1, so the bottom is
  // 2. The offset is added in world units and not scaled: z is 3.035, not 3.07.
  const BoundsSlot slot = BoundsSlot::Of(box, {0.0f, 0.0f, 0.035f});
  EXPECT_NEAR(slot.center.x, 1.0f, kEps);
  EXPECT_NEAR(slot.center.y, 3.0f, kEps);
  EXPECT_NEAR(slot.center.z, 3.035f, kEps);
  EXPECT_NEAR(slot.bottom, 2.0f, kEps) << "the scaled box reaches one unit below its centre";
}

class SnapIntoTest : public ::testing::Test {
 protected:
  SnapIntoTest() {
    object = &GameObject::Create("Tube").transform();
    object->SetPosition(kStart);
  }
  void Snap() {
    Tweens::SnapInto(
        *object, slot, kOverSeconds, kDownSeconds, [this] { trace.Add("over"); }, [this] { trace.Add("settled"); });
  }

  // Declared first, so the engine exists before the constructor body creates the object, and it is
  // destroyed after the other members.
  Engine engine;
  Transform* object = nullptr;
  // The centre height 1, the floor 0.5 and the start height 5 all differ, so using the wrong one
  // of them in a stage would show up.
  const BoundsSlot slot{{1.0f, 1.0f, 2.0f}, 0.5f};
  testing::Trace trace;
};

TEST_F(SnapIntoTest, MovesOverTheCentreAtItsHeightThenDownToTheFloor) {
  Snap();
  // Eight of the 16 frames cover half the way, so x is 0.5 and z is 1 while the height stays at 5.
  engine.RunFrames(kOverFrames / 2, kDt);
  EXPECT_NEAR(object->position().x, 0.5f, kEps) << "linear";
  EXPECT_NEAR(object->position().y, kStart.y, kEps);
  EXPECT_NEAR(object->position().z, 1.0f, kEps);
  engine.RunFrames(kOverFrames - kOverFrames / 2, kDt);
  EXPECT_EQ(object->position(), glm::vec3(slot.center.x, kStart.y, slot.center.z));
  EXPECT_EQ(trace.Texts(), std::vector<std::string>{"over"});
  engine.RunFrames(kDownFrames / 2, kDt);
  // Half way down from 5 to 0.5 is 2.75, so the drop is linear too.
  EXPECT_NEAR(object->position().y, (kStart.y + slot.bottom) / 2.0f, kEps);
  engine.RunFrames(kDownFrames - kDownFrames / 2, kDt);
  EXPECT_EQ(object->position(), glm::vec3(slot.center.x, slot.bottom, slot.center.z));
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"over", "settled"}));
  engine.RunFrames(kDownFrames, kDt);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"over", "settled"})) << "each once";
}

TEST_F(SnapIntoTest, KillingTheTransformsTweensOnTheWayDownEndsItUnsettled) {
  Snap();
  engine.RunFrames(kOverFrames + kDownFrames / 2, kDt);
  const glm::vec3 at = object->position();
  // Makes sure the drop has begun; otherwise the checks after the kill would say nothing about the
  // second stage.
  ASSERT_LT(at.y, kStart.y);
  // The id made from the transform reaches the snap although SnapInto was given no id by the test.
  Tweens::Kill(TweenId(*object));
  engine.RunFrames(kDownFrames, kDt);
  EXPECT_EQ(object->position(), at);
  EXPECT_EQ(trace.Texts(), std::vector<std::string>{"over"});
}

}  // namespace bounds_snap_test
}  // namespace engine
