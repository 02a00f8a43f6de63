/*
 * Checks the touch layer from injected touches up to gestures, selection and handler binding.
 * Touches are queued with Input calls and take effect in the next engine step, where the layer
 * raises its down, update and up events during the Input stage. The tests log those events with a
 * frame number and stage, so the expected lists fix both their order and their timing. The last
 * Input test reads the same touches through the mouse calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/testing/Trace.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace engine {
namespace {

std::string Name(const char* what, const Finger& f) { return std::string(what) + std::to_string(f.index); }

TEST(Touch, FingersGoDownUpdateEveryFrameAndGoUp) {
  Engine engine;
  auto& layer = TouchGestures::Current();
  testing::Trace log;
  layer.OnFingerDown += [&](Finger& f) { log.Add(Name("down", f)); };
  layer.OnFingerUpdate += [&](Finger& f) { log.Add(Name("update", f)); };
  layer.OnFingerUp += [&](Finger& f) { log.Add(Name("up", f)); };
  // The touch id 3 comes back as the finger's index, which is why the log lines end in 3.
  Input::TouchDown(3, {100, 100});
  engine.Step();
  Input::TouchMove(3, {130, 140});
  engine.Step();
  ASSERT_EQ(layer.Fingers().size(), 1u);
  const Finger& f = *layer.Fingers()[0];
  EXPECT_EQ(f.ScreenDelta(), glm::vec2(30, 40));
  // The raw delta is multiplied by 200 / 440, so (30, 40) becomes about (13.6, 18.2).
  EXPECT_EQ(f.ScaledDelta(), glm::vec2(30, 40) * (200.0f / 440.0f));
  EXPECT_EQ(f.SwipeScreenDelta(), glm::vec2(30, 40));
  engine.Step();
  // Deltas belong to a single frame: the finger is still down but did not move in this one.
  EXPECT_EQ(f.ScreenDelta(), glm::vec2(0, 0));
  Input::TouchUp(3, {130, 140});
  engine.Step();
  // One more frame after the release. The log ends at frame 4, where the finger still gets an
  // update before its up, so this frame must raise nothing.
  engine.Step();
  EXPECT_TRUE(layer.Fingers().empty());
  EXPECT_EQ(log.Stamped(), std::vector<std::string>({"down3@1 Input", "update3@1 Input", "update3@2 Input",
                                                     "update3@3 Input", "update3@4 Input", "up3@4 Input"}));
}

TEST(Touch, PinchScaleAndTwistFromTwoFingers) {
  Engine engine;
  FingerFilter filter;
  Input::TouchDown(0, {400, 1000});
  Input::TouchDown(1, {600, 1000});
  engine.Step();
  // With no earlier position to compare against, the scale is the neutral 1 rather than 0 or a
  // division by zero.
  EXPECT_EQ(Gesture::GetPinchScale(filter.GetFingers()), 1.0f) << "nothing moved yet";
  Input::TouchMove(0, {300, 1000});
  Input::TouchMove(1, {700, 1000});
  engine.Step();
  const auto fingers = filter.GetFingers();
  ASSERT_EQ(fingers.size(), 2u);
  // The spread grows from 200 to 400 pixels, giving 2, while the midpoint stays at x = 500 and the
  // line between the fingers keeps its direction.
  EXPECT_FLOAT_EQ(Gesture::GetPinchScale(fingers), 2.0f);
  EXPECT_EQ(Gesture::GetScreenCenter(fingers), glm::vec2(500, 1000));
  EXPECT_FLOAT_EQ(Gesture::GetTwistDegrees(fingers), 0.0f);
  // A quarter turn counter-clockwise about the centre, same spread.
  Input::TouchMove(0, {500, 800});
  // The line from finger 0 to finger 1 turns from +x to +y, which counts as +90 degrees; its
  // length stays 400, so the scale is 1 relative to the previous frame, not to the start.
  Input::TouchMove(1, {500, 1200});
  engine.Step();
  EXPECT_FLOAT_EQ(Gesture::GetPinchScale(filter.GetFingers()), 1.0f);
  EXPECT_NEAR(Gesture::GetTwistDegrees(filter.GetFingers()), 90.0f, 1e-3f);
  EXPECT_EQ(Gesture::GetPinchScale({fingers[0]}), 1.0f) << "one finger makes no pinch";
}

TEST(Touch, FiltersLeaveOutFingersThatStartedOverTheUi) {
  Engine engine;
  auto& canvas = uitest::MakeCanvas("C");
  uitest::MakeImage("Button", canvas.transform(), {0, 0}, {100, 100}, false);
  Input::TouchDown(0, {uitest::kCx, uitest::kCy});  // over the button
  Input::TouchDown(1, {100, 100});
  engine.Step();
  FingerFilter filter;
  const auto fingers = filter.GetFingers();
  ASSERT_EQ(fingers.size(), 1u);
  EXPECT_EQ(fingers[0]->index, 1);
  // Starting over the UI is a property of the finger, so the same frame yields both fingers once
  // the filter lets them through.
  filter.ignoreStartedOverGui = false;
  EXPECT_EQ(filter.GetFingers().size(), 2u);
  // Two fingers are available but three are required: the filter gives all or nothing, not the two
  // it has.
  filter.requiredFingerCount = 3;
  EXPECT_TRUE(filter.GetFingers().empty()) << "not the required count: no fingers";
  EXPECT_TRUE(TouchGestures::Current().FindFinger(0)->IsOverGui());
}

TEST(Touch, SelectablesHearTheirSelectingFingerGoUp) {
  Engine engine;
  auto& go = GameObject::Create("Clue");
  auto& selectable = go.AddComponent<SelectableObject>();
  selectable.deselectOnUp = true;
  testing::Trace log;
  selectable.OnSelected += [&](Finger* f) { log.Add(f ? Name("selected", *f) : "selected"); };
  selectable.OnSelectedUp += [&](Finger* f) { log.Add(Name("selectedUp", *f)); };
  selectable.OnDeselected += [&] { log.Add("deselected"); };
  TouchGestures::Current().OnAnySelected += [&](SelectableObject& s) { log.Add("any:" + s.name()); };
  // Selecting inside the down event ties the selectable to that finger, and the object's own event
  // comes before the global one.
  TouchGestures::Current().OnFingerDown += [&](Finger& f) { selectable.Select(&f); };
  Input::TouchDown(2, {10, 10});
  engine.Step();
  EXPECT_TRUE(selectable.isSelected());
  // With deselectOnUp set, the release raises selectedUp first and deselected after it, both in
  // frame 2.
  Input::TouchUp(2, {10, 10});
  engine.Step();
  EXPECT_FALSE(selectable.isSelected());
  EXPECT_EQ(log.Stamped(), std::vector<std::string>({"selected2@1 Input", "any:Clue@1 Input", "selectedUp2@2 Input",
                                                     "deselected@2 Input"}));
}

TEST(Input, ThePrimaryPointerReadsAsTheMouse) {
  Engine engine;
  Input::TouchDown(0, {12, 34});
  engine.Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(12, 34, 0));
  EXPECT_EQ(Input::touchCount(), 1);
  // The button-down edge lasts one frame, although the finger is still on the screen.
  engine.Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  Input::TouchUp(0, {12, 34});
  engine.Step();
  // In the frame of the release the up edge is set while the held state and the touch count are
  // already cleared.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A binding hears all three events until it is cut, by Unbind, by a new Bind or by its end.
TEST(FingerBinding, HearsTheThreeEventsUntilItIsCut) {
  Engine engine;
  testing::Trace log;
  // The inner lambda copies the label, since the outer parameter is gone by the time an event
  // arrives; the log is shared by reference.
  const auto handler = [&log](const char* what) { return [&log, what](Finger& f) { log.Add(Name(what, f)); }; };
  // Held by pointer so that the test can end the binding's life in the middle of a touch.
  auto binding = std::make_unique<FingerBinding>();
  binding->Bind(handler("down"), handler("update"), handler("up"));
  EXPECT_TRUE(binding->Bound());
  Input::TouchDown(0, {100, 100});
  engine.Step();
  Input::TouchUp(0, {100, 100});
  engine.Step();
  binding->Unbind();
  EXPECT_FALSE(binding->Bound());
  // Goes down in frame 3 while nothing is bound, so that frame leaves no line in the log.
  Input::TouchDown(1, {100, 100});
  engine.Step();
  // Binding again replaces the handlers: only the new ones hear the next finger.
  binding->Bind(handler("down again"), {}, {});
  // The empty update handler hears nothing, so frames 4 and 5 log no update. Finger 1's up is
  // still heard although its down was missed.
  binding->Bind(handler("down new"), {}, handler("up new"));
  Input::TouchUp(1, {100, 100});
  engine.Step();
  Input::TouchDown(2, {100, 100});
  engine.Step();
  // Destroying the binding must cut it too: finger 2's release in frame 6 is not logged, and the
  // layer's three events end up with no handlers.
  binding.reset();
  Input::TouchUp(2, {100, 100});
  engine.Step();
  EXPECT_EQ(log.Stamped(), std::vector<std::string>({"down0@1 Input", "update0@1 Input", "update0@2 Input",
                                                     "up0@2 Input", "up new1@4 Input", "down new2@5 Input"}));
  auto& layer = TouchGestures::Current();
  EXPECT_TRUE(layer.OnFingerDown.Empty() && layer.OnFingerUpdate.Empty() && layer.OnFingerUp.Empty());
}

}  // namespace
}  // namespace engine
