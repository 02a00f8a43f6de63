// Dragging a selected object with its finger over a world plane through where it was picked.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/input/SelectByFinger.h"
#include "engine/input/WorldDrag.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Touches.h"

namespace engine {
namespace {

constexpr float kHeight = 5.0f;
constexpr int kFrames = 20;

// A camera high above the origin looking straight down; a box below it to drag on the ground.
class WorldDragTest : public ::testing::Test {
 protected:
  // Builds the whole chain a drag needs: a camera tagged as main, a selector, and a box with a
  // collider to hit, a selectable and the drag itself.
  WorldDragTest() {
    auto& eye = GameObject::Create("Eye");
    eye.SetTag(std::string(Camera::kMainCameraTag));
    eye.transform().SetPosition({0.0f, kHeight, 0.0f});
    eye.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    camera = &eye.AddComponent<Camera>();
    GameObject::Create("Selector").AddComponent<SelectByFinger>();
    auto& object = GameObject::Create("Box");
    object.AddComponent<BoxCollider>();
    selectable = &object.AddComponent<SelectableObject>();
    selectable->deselectOnUp = true;
    drag = &object.AddComponent<WorldDrag>();
    box = &object.transform();
  }

  glm::vec2 ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  Engine engine;
  Camera* camera = nullptr;
  // Kept so that the hold tests can change deselectOnUp for each case.
  SelectableObject* selectable = nullptr;
  WorldDrag* drag = nullptr;
  Transform* box = nullptr;
};

TEST_F(WorldDragTest, ThePickedObjectFollowsTheFingerOverItsPlaneAndStopsOnRelease) {
  // Seen from straight above, screen travel maps to x and z, so a finger going from the box's
  // centre to this point takes the centre there.
  const glm::vec3 to{1.0f, 0.0f, 0.5f};
  testing::Drag(engine, {ScreenOf(glm::vec3(0.0f)), ScreenOf(to)}, kFrames);
  EXPECT_NEAR(glm::distance(box->position(), to), 0.0f, 1e-3f);
  EXPECT_FALSE(drag->Dragging());
  const glm::vec3 left = box->position();
  // Starts at x = -2 while the box is near x = 1, so the finger's ray misses it.
  testing::Drag(engine, {ScreenOf(glm::vec3(-2.0f, 0.0f, 0.0f)), ScreenOf(glm::vec3(-2.0f, 0.0f, 1.0f))}, kFrames);
  EXPECT_EQ(box->position(), left) << "a finger that picked nothing moves nothing";
}

TEST_F(WorldDragTest, AGrabOffTheCentreKeepsItsOffsetAndTheObjectStaysOnItsPlane) {
  // The box is now 4 below the camera instead of 5, so the travel is right only on the box's own
  // plane. Projected on y = 0 the same finger path would give 0.5 * 5 / 4 = 0.625.
  box->SetPosition({0.0f, 1.0f, 0.0f});
  const glm::vec3 grab{0.2f, 1.0f, 0.1f};
  testing::Drag(engine, {ScreenOf(grab), ScreenOf(grab + glm::vec3(0.5f, 0.0f, 0.0f))}, kFrames);
  EXPECT_NEAR(box->position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(box->position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(box->position().z, 0.0f, 1e-3f);
}

TEST_F(WorldDragTest, SwitchedOffItMovesNothing) {
  drag->SetEnabled(false);
  testing::Drag(engine, {ScreenOf(glm::vec3(0.0f)), ScreenOf(glm::vec3(1.0f, 0.0f, 0.0f))}, kFrames);
  EXPECT_EQ(box->position(), glm::vec3(0.0f));
}

TEST_F(WorldDragTest, SwitchedOffMidDragItStopsWhereItIs) {
  const glm::vec3 to{1.0f, 0.0f, 0.0f};
  testing::TouchFrames frames = testing::DragFrames({ScreenOf(glm::vec3(0.0f)), ScreenOf(to)}, kFrames);
  // Half the frames run with the drag on and the rest with it off. In both loops a frame's touches
  // are injected before the step that reads them.
  const std::size_t half = frames.size() / 2;
  for (std::size_t i = 0; i < half; ++i) {
    testing::Inject(engine, frames[i]);
    engine.Step();
  }
  drag->SetEnabled(false);
  // Read after the switch, so the exact check at the end covers the remaining frames; x above 0
  // proves that the drag had really begun.
  const glm::vec3 at = box->position();
  EXPECT_GT(at.x, 0.0f);
  for (std::size_t i = half; i < frames.size(); ++i) {
    testing::Inject(engine, frames[i]);
    engine.Step();
  }
  EXPECT_EQ(box->position(), at);
}

// One pairing of drag plane with what a release does to the selection.
struct HoldCase {
  std::string name;
  DragPlane plane;
  bool deselectOnUp;
  friend void PrintTo(const HoldCase& c, std::ostream* os) { *os << c.name; }
};

class WorldDragHoldTest : public WorldDragTest, public ::testing::WithParamInterface<HoldCase> {};

// An object left selected after its finger lifts must not be carried off by the next finger,
// which the engine may hand out as the same finger object.
TEST_P(WorldDragHoldTest, TheHoldEndsWithItsFingerWhetherOrNotTheReleaseDeselects) {
  drag->plane = GetParam().plane;
  selectable->deselectOnUp = GetParam().deselectOnUp;
  // The camera looks straight down, so a plane facing it is horizontal like the ground, and both
  // plane settings must bring the box to the same point.
  const glm::vec3 to{1.0f, 0.0f, 0.5f};
  testing::Drag(engine, {ScreenOf(glm::vec3(0.0f)), ScreenOf(to)}, kFrames);
  EXPECT_NEAR(glm::distance(box->position(), to), 0.0f, 1e-3f);
  // With deselectOnUp off the box is still selected here, the state in which a second finger could
  // wrongly take it along.
  EXPECT_EQ(selectable->isSelected(), !GetParam().deselectOnUp);
  const glm::vec3 left = box->position();
  // This path covers 1 in z, so a hold left over from the first finger would show as a shift of
  // the box.
  testing::Drag(engine, {ScreenOf(glm::vec3(-2.0f, 0.0f, 0.0f)), ScreenOf(glm::vec3(-2.0f, 0.0f, 1.0f))}, kFrames);
  EXPECT_EQ(box->position(), left);
  EXPECT_FALSE(drag->Dragging());
}

// The four cases cover both planes with both release settings. Their names become test name
// suffixes, so they must be unique and free of spaces and dashes.
INSTANTIATE_TEST_SUITE_P(Planes, WorldDragHoldTest,
                         ::testing::Values(HoldCase{"WorldDeselected", DragPlane::World, true},
                                           HoldCase{"WorldStillSelected", DragPlane::World, false},
                                           HoldCase{"FacingDeselected", DragPlane::FacingCamera, true},
                                           HoldCase{"FacingStillSelected", DragPlane::FacingCamera, false}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
