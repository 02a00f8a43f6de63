// The slider (a value set by presses and drags across its rectangle), the animator's controller
// swap, and where world points show on a root canvas.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Touches.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WorldToCanvas.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

constexpr float kWidth = 800.0f;
// Left edge of the centred slider in screen pixels; positions in the tests are this plus a
// fraction of the width.
constexpr float kLeft = uitest::kCx - kWidth / 2;

// The image gives the slider its rectangle, and kWidth must stay its width for the expected
// fractions to hold.
Slider& MakeSlider(Canvas& canvas) {
  GameObject& object = uitest::MakeImage("Slider", canvas.transform(), {0, 0}, {kWidth, 80}, false);
  return object.AddComponent<Slider>();
}

TEST(Slider, APressAndADragSetTheFractionOfItsWidthLeftOfTheFingerAndReportEachChange) {
  Engine engine;
  Canvas& canvas = uitest::MakeCanvas("C");
  Slider& slider = MakeSlider(canvas);
  testing::EventWatcher<float> changed(slider.onValueChanged);
  engine.Step(kDefaultDelta);

  // A quarter of 800 is 200 pixels in from the left edge, which gives 0.25 with the default bounds
  // of 0 and 1.
  testing::Tap(engine, {kLeft + 0.25f * kWidth, uitest::kCy}, kDefaultDelta);
  EXPECT_FLOAT_EQ(slider.value(), 0.25f);
  // Beyond the right edge the value stays at the upper bound.
  testing::Drag(engine, {{kLeft + 0.25f * kWidth, uitest::kCy}, {kLeft + 1.5f * kWidth, uitest::kCy}}, 10, kDefaultDelta);
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  // How many changes the drag reports depends on its steps, so later checks compare with this
  // count and not with a fixed number.
  const std::size_t changes = changed.Count();
  slider.SetValue(1.0f);
  EXPECT_EQ(changed.Count(), changes) << "the same value again is no change";
  slider.SetValueWithoutNotify(0.5f);
  EXPECT_EQ(changed.Count(), changes);
  // The last reported value is still the 1.0 from the drag; the silent change to 0.5 never reached
  // the listener.
  EXPECT_FLOAT_EQ(changed.Arg<0>(changes - 1), 1.0f);

  slider.interactable = false;
  // A tap on the left edge would set 0 if it were heard, so the 0.5 set before tells the two
  // outcomes apart.
  testing::Tap(engine, {kLeft, uitest::kCy}, kDefaultDelta);
  EXPECT_FLOAT_EQ(slider.value(), 0.5f) << "a slider that is not interactable ignores the finger";
}

TEST(Slider, ItsBoundsMapTheEdgesAndCodeIsClampedToThem) {
  Engine engine;
  Canvas& canvas = uitest::MakeCanvas("C");
  Slider& slider = MakeSlider(canvas);
  slider.minValue = 2.0f;
  slider.maxValue = 6.0f;
  EXPECT_FLOAT_EQ(slider.ValueAt(kLeft), 2.0f);
  // Three quarters of the range from 2 to 6 is 2 + 0.75 * 4 = 5.
  EXPECT_FLOAT_EQ(slider.ValueAt(kLeft + 0.75f * kWidth), 5.0f);
  // Positions outside the rectangle are held at the nearer bound, here 100 pixels left of the
  // edge.
  EXPECT_FLOAT_EQ(slider.ValueAt(kLeft - 100.0f), 2.0f);
  slider.SetValue(9.0f);
  EXPECT_FLOAT_EQ(slider.value(), 6.0f);
}

TEST(AnimatorController, RemovingTheControllerEmptiesTheAnimatorAndGivingItBackRestoresTheDefaults) {
  Engine engine;
  testing::LogRecorder log(engine);
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Figure";
  controller->states = {{"Idle", 1.0f, {}}};
  controller->parameters = {{"Reach", AnimatorParameterType::Float, 0.25f}};
  GameObject& object = GameObject::Create("Figure");
  auto& animator = object.AddComponent<Animator>();
  animator.SetController(controller);
  // Differs from the default of 0.25, so the check after the swap can tell a restored default from
  // a kept value.
  animator.SetFloat("Reach", 0.8f);
  EXPECT_FLOAT_EQ(animator.GetFloat("Reach"), 0.8f);

  // A null controller is allowed and takes the parameters and the current state with it.
  animator.SetController(nullptr);
  EXPECT_EQ(animator.runtimeAnimatorController(), nullptr);
  EXPECT_FALSE(animator.HasParameter("Reach"));
  EXPECT_EQ(animator.currentState(), "");

  animator.SetController(controller);
  // The animator hands back the very object it was given. The 0.8 set earlier was not written into
  // it, or the default below would be lost.
  EXPECT_EQ(animator.runtimeAnimatorController(), controller);
  EXPECT_FLOAT_EQ(animator.GetFloat("Reach"), 0.25f) << "a controller given back starts from its defaults";
  EXPECT_EQ(animator.currentState(), "Idle");
  // The call record survives the swaps. Removing the controller is recorded with an empty name, so
  // that entry ends in a space.
  EXPECT_EQ(animator.calls(), (std::vector<std::string>{"SetController Figure", "SetFloat Reach 0.8",
                                                        "SetController ", "SetController Figure"}));
}

TEST(WorldToCanvas, AWorldPointShowsAtItsScreenPointAndInCanvasUnitsFromTheCentre) {
  Engine engine;
  Canvas& canvas = uitest::MakeCanvas("C");
  // Two screen pixels to one canvas unit; at a factor of 1 a missing division would go unnoticed.
  canvas.SetScaleFactor(2.0f);
  GameObject& cameraObject = GameObject::Create("Camera");
  auto& camera = cameraObject.AddComponent<Camera>();
  engine.Step(kDefaultDelta);
  const glm::vec3 world{0.5f, -0.25f, 4.0f};
  const glm::vec3 screen = camera.WorldToScreenPoint(world);
  const glm::vec3 point = WorldToCanvasPoint(camera, world);
  EXPECT_FLOAT_EQ(point.x, screen.x);
  EXPECT_FLOAT_EQ(point.y, screen.y);
  // The screen point carries a depth in z, which is dropped here.
  EXPECT_FLOAT_EQ(point.z, 0.0f);
  const glm::vec2 local = WorldToRootCanvas(camera, canvas, world);
  // Measured from the screen's centre and divided by the scale: 100 pixels right of the centre is
  // 50 units.
  EXPECT_NEAR(local.x, (screen.x - uitest::kCx) / 2.0f, 1e-3f);
  EXPECT_NEAR(local.y, (screen.y - uitest::kCy) / 2.0f, 1e-3f);
  EXPECT_TRUE(InFrontOf(camera, world));
  // The camera stands unturned at the origin and looks along positive z, so a negative z lies
  // behind it.
  EXPECT_FALSE(InFrontOf(camera, {0.0f, 0.0f, -1.0f}));
}

}  // namespace
}  // namespace engine
