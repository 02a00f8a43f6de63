// The touch router: select, drag and release of what a finger goes down on, a second finger
// cancelling a drag, and the idle count that raises the reminder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "engine/testing/Touches.h"
#include "minigames/FindClues/InputHandler.h"
#include "tests/minigames/FindClues/FindCluesTestScene.h"

namespace Corvane::MiniGames::FindClues {
namespace {

using Testing::kDt;

// Records what the router asks of it.
class Probe : public engine::Behaviour, public ISelectable, public IDraggable, public IDeselectable {
 public:
  std::vector<std::string> calls;
  void OnSelect(const engine::RaycastHit& hit) override {
    calls.push_back("select " + (hit.collider ? hit.collider->gameObject().name() : std::string("?")));
  }
  void OnDrag(glm::vec2 screen) override { calls.push_back("drag " + std::to_string(static_cast<int>(screen.x))); }
  void OnDeselect() override { calls.push_back("deselect"); }
};

// The probe's box at the origin (screen centre), a wall without roles to the right; nothing left.
constexpr glm::vec2 kOnProbe{540.0f, 960.0f};
constexpr glm::vec2 kOnWall{900.0f, 960.0f};
constexpr glm::vec2 kOnNothing{100.0f, 960.0f};
constexpr float kReminder = 1.0f;

class InputHandlerTest : public ::testing::Test {
 protected:
  InputHandlerTest() {
    engine::testing::SceneBuilder scene;
    stage.Build(scene);
    auto thing = scene.Object("Thing");
    auto part = thing.Child("Part");
    part.Add<engine::BoxCollider>();
    probe = &thing.Add<Probe>();
    Testing::Blocker(scene, "Wall", {3.0f, 0.0f, 5.0f}, {2.0f, 10.0f, 1.0f});
    input = &scene.Object("InputHandler").Add<InputHandler>();
    scene.Wake();
    input->ToggleTouchEvents(true);
    input->CanCountUntouchedTime = true;
    input->TweenReminderTime = kReminder;
  }

  engine::Engine engine;
  Testing::Stage stage;
  Probe* probe = nullptr;
  InputHandler* input = nullptr;
};

TEST_F(InputHandlerTest, AFingerSelectsDragsAndReleasesTheRolesFoundOnTheHitObjectOrItsParents) {
  engine::testing::Drag(engine, {kOnProbe, kOnProbe + glm::vec2(100.0f, 0.0f)}, 2, kDt);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"select Part", "drag 540", "drag 590", "drag 640", "deselect"}));
  EXPECT_FALSE(input->IsSelected());
}

TEST_F(InputHandlerTest, ASecondFingerReleasesADragAndIsNotItselfRouted) {
  engine::testing::Inject(engine, {{engine::testing::TouchInjection::Kind::Down, 0, kOnProbe}});
  engine.Step(kDt);
  engine::testing::Inject(engine, {{engine::testing::TouchInjection::Kind::Down, 1, kOnProbe}});
  engine.Step(kDt);
  engine.Step(kDt);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"select Part", "drag 540", "deselect"}));
  EXPECT_FALSE(input->IsSelected());
}

TEST_F(InputHandlerTest, TheReminderComesAfterItsIdleTimeAndAHeldTouchWithoutASelectablePausesTheCount) {
  engine::testing::EventWatcher<> reminded(input->OnUnTouched);
  const std::int64_t start = engine::Time::frameCount();
  const int idleFrames = Testing::FramesFor(kReminder);
  engine.RunFrames(idleFrames * 2 + 2, kDt);
  // One frame adds dt until the count reaches the time; the next raises and resets.
  EXPECT_EQ(reminded.Frames(), (std::vector<std::int64_t>{start + idleFrames + 1, start + 2 * (idleFrames + 1)}))
      << reminded.Dump();

  // Held on the wall through 20 frames: paused, not reset; the count goes on in the frame of the
  // finger up.
  constexpr int kHeld = 20;
  const float before = input->UnTouchedTime();
  engine::testing::Hold(engine, kOnWall, kHeld, kDt);
  EXPECT_FLOAT_EQ(input->UnTouchedTime(), before + static_cast<float>(kDt));
  // A touch that hits nothing does not pause it.
  engine::testing::Hold(engine, kOnNothing, kHeld, kDt);
  EXPECT_FLOAT_EQ(input->UnTouchedTime(), before + static_cast<float>(kDt * (kHeld + 2)));
  engine::testing::Tap(engine, kOnProbe, kDt);
  // A select resets it; the tap's own frame then counts, as the finger is up by the Update.
  EXPECT_FLOAT_EQ(input->UnTouchedTime(), static_cast<float>(kDt));
}

TEST_F(InputHandlerTest, NothingIsRoutedWhileTheRouterIsOff) {
  input->ToggleTouchEvents(false);
  engine::testing::Tap(engine, kOnProbe, kDt);
  EXPECT_TRUE(probe->calls.empty());
}

}  // namespace
}  // namespace Corvane::MiniGames::FindClues
