// Dragging a selected object with its finger over the plane through where it was picked.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/DragSelected.h"
#include "engine/input/Screen.h"
#include "engine/input/SelectByFinger.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Touches.h"

namespace engine {
namespace {

constexpr float kHeight = 5.0f;
constexpr int kFrames = 20;

// A camera high above the origin looking straight down; a box below it to drag on the ground.
class DragSelectedTest : public ::testing::Test {
 protected:
  DragSelectedTest() {
    auto& eye = GameObject::Create("Eye");
    eye.SetTag(std::string(Camera::kMainCameraTag));
    eye.transform().SetPosition({0.0f, kHeight, 0.0f});
    // The default view is along +z; a quarter turn about x tips it to -y, so ground x and z map to
    // the two screen axes.
    eye.transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    camera = &eye.AddComponent<Camera>();
    GameObject::Create("Selector").AddComponent<SelectByFinger>();
    auto& object = GameObject::Create("Box");
    object.AddComponent<BoxCollider>();
    object.AddComponent<SelectableObject>().deselectOnUp = true;
    drag = &object.AddComponent<DragSelected>();
    box = &object.transform();
  }

  // Lets the tests give finger paths as world points; the depth in z is dropped because a touch
  // has two coordinates.
  glm::vec2 ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  // Declared first, so it exists before the constructor body creates the first object; the raw
  // pointers below own nothing.
  Engine engine;
  Camera* camera = nullptr;
  DragSelected* drag = nullptr;
  Transform* box = nullptr;
};

TEST_F(DragSelectedTest, ThePickedObjectFollowsTheFingerOverItsPlaneAndStopsOnRelease) {
  // Both ends of the path lie at the box's height y = 0, so the travel over that plane is 1 in x
  // and 0.5 in z, the full move expected.
  const glm::vec3 to{1.0f, 0.0f, 0.5f};
  testing::Drag(engine, {ScreenOf(glm::vec3(0.0f)), ScreenOf(to)}, kFrames);
  EXPECT_NEAR(glm::distance(box->position(), to), 0.0f, 1e-3f);
  EXPECT_FALSE(drag->Dragging());
  const glm::vec3 left = box->position();
  testing::Drag(engine, {ScreenOf(glm::vec3(-2.0f, 0.0f, 0.0f)), ScreenOf(glm::vec3(-2.0f, 0.0f, 1.0f))}, kFrames);
  EXPECT_EQ(box->position(), left) << "a finger that picked nothing moves nothing";
}

TEST_F(DragSelectedTest, AGrabOffTheCentreKeepsItsOffsetAndTheObjectStaysOnItsPlane) {
  // The grab is 0.2 and 0.1 off the centre. Moving the finger 0.5 in x must bring the centre to
  // 0.5, not to 0.7 under the finger, and leave z at 0.
  box->SetPosition({0.0f, 1.0f, 0.0f});
  const glm::vec3 grab{0.2f, 1.0f, 0.1f};
  testing::Drag(engine, {ScreenOf(grab), ScreenOf(grab + glm::vec3(0.5f, 0.0f, 0.0f))}, kFrames);
  EXPECT_NEAR(box->position().x, 0.5f, 1e-3f);
  EXPECT_NEAR(box->position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(box->position().z, 0.0f, 1e-3f);
}

TEST_F(DragSelectedTest, SwitchedOffItMovesNothing) {
  // Only the drag is switched off, not the selectable or the selector; the exact comparison below
  // allows no drift.
  drag->SetEnabled(false);
  testing::Drag(engine, {ScreenOf(glm::vec3(0.0f)), ScreenOf(glm::vec3(1.0f, 0.0f, 0.0f))}, kFrames);
  EXPECT_EQ(box->position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace engine
