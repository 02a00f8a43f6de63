// A finger going down selects the nearest ray hit that carries an enabled selectable on its
// object or a parent, raising the global event with that finger; nothing selectable under the
// finger selects nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/input/SelectByFinger.h"
#include "engine/input/WorldDrag.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Touches.h"
#include "engine/testing/Trace.h"

namespace engine {
namespace {

// A camera at the origin looking along +z; objects straight ahead are at the screen's centre.
class SelectByFingerTest : public ::testing::Test {
 protected:
  SelectByFingerTest() {
    auto& eye = GameObject::Create("Eye");
    eye.SetTag(std::string(Camera::kMainCameraTag));
    eye.AddComponent<Camera>();
    GameObject::Create("Selector").AddComponent<SelectByFinger>();
    TouchGestures::Current().OnAnySelected += [this](SelectableObject& s) {
      trace.Add(s.name() + (s.selectingFinger() ? " by finger" : ""));
    };
  }

  // A box `depth` ahead, optionally with a selectable of its own.
  GameObject& Box(const std::string& name, float depth, bool selectable, GameObject* parent = nullptr) {
    auto& object = parent ? GameObject::CreateChild(name, *parent) : GameObject::Create(name);
    object.transform().SetPosition({0.0f, 0.0f, depth});
    object.AddComponent<BoxCollider>();
    if (selectable) object.AddComponent<SelectableObject>();
    return object;
  }

  glm::vec2 Centre() const {
    return {static_cast<float>(Screen::width()) / 2.0f, static_cast<float>(Screen::height()) / 2.0f};
  }

  Engine engine;
  testing::Trace trace;
};

TEST_F(SelectByFingerTest, TheNearestHitWithAnEnabledSelectableIsSelectedByTheFinger) {
  Box("Far", 10.0f, true);
  Box("Near", 5.0f, true);
  testing::Tap(engine, Centre());
  EXPECT_EQ(trace.Texts(), std::vector<std::string>{"Near by finger"});
}

TEST_F(SelectByFingerTest, ADisabledSelectableLetsTheParentOrTheNextHitTakeIt) {
  auto& suspect = Box("Suspect", 10.0f, true);
  auto& clue = Box("Clue", 5.0f, true, &suspect);
  clue.GetComponent<SelectableObject>()->SetEnabled(false);
  testing::Tap(engine, Centre());
  suspect.GetComponent<SelectableObject>()->SetEnabled(false);
  Box("Behind", 20.0f, true);
  testing::Tap(engine, Centre());
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"Suspect by finger", "Behind by finger"}));
}

TEST_F(SelectByFingerTest, NothingSelectableUnderTheFingerSelectsNothing) {
  Box("Wall", 5.0f, false);
  Box("Aside", 5.0f, true).transform().SetPosition({50.0f, 0.0f, 5.0f});
  testing::Tap(engine, Centre());
  EXPECT_TRUE(trace.Texts().empty());
}

// A drag facing the camera moves the object its finger selected so the point under the finger
// stays under it, at the object's depth; a lifted finger, or another finger's drag, moves nothing.
TEST_F(SelectByFingerTest, ADragFacingTheCameraKeepsTheSelectedObjectUnderItsFinger) {
  constexpr float kDepth = 10.0f;
  constexpr float kNear = 1e-3f;
  auto& box = Box("Fragment", kDepth, true);
  auto& drag = box.AddComponent<WorldDrag>();
  drag.plane = DragPlane::FacingCamera;
  Camera& eye = *Camera::main();
  const glm::vec2 to = Centre() + glm::vec2(200.0f, 300.0f);
  testing::Drag(engine, {Centre(), to}, 10);
  const glm::vec3 under = eye.ScreenToWorldPoint(glm::vec3(to, kDepth));
  EXPECT_NEAR(box.transform().position().x, under.x, kNear);
  EXPECT_NEAR(box.transform().position().y, under.y, kNear);
  EXPECT_NEAR(box.transform().position().z, kDepth, kNear);
  EXPECT_FALSE(drag.Dragging());

  // A drag that starts beside it selects nothing and leaves it where it is.
  const glm::vec3 at = box.transform().position();
  testing::Drag(engine, {Centre() - glm::vec2(300.0f, 300.0f), Centre()}, 10);
  EXPECT_NEAR(glm::length(box.transform().position() - at), 0.0f, kNear);
}

}  // namespace
}  // namespace engine
