/*
 * Plays single gestures straight from code and checks where the fingers are, in which frame they
 * go down and up, and how many frames each gesture steps the engine. The fixture's finger handlers
 * write into a trace, and the tests compare it with frames counted from a start noted just before
 * the gesture. A tap takes one frame; a hold, drag or pinch over n frames takes n + 1, with the up
 * in the last. The final test calls the frame-building functions without an engine, to see bad
 * values refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/EventSystem.h"
#include "engine/input/Touch.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Touches.h"
#include "engine/testing/Trace.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Button.h"

namespace engine::testing {
namespace {

/// Screen centre of the default 1080 x 1920 profile.
constexpr glm::vec2 kCentre{540, 960};

// Cuts each coordinate towards zero, so 99.9 would be written as 99; the gestures here use values
// that land on whole pixels.
std::string PointText(glm::vec2 p) {
  return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

class Touches : public ::testing::Test {
 protected:
  /// Records "<event><finger> x,y" for the finger events; updates only when asked.
  void WatchFingers(bool updates) {
    auto& layer = TouchGestures::Current();
    // A factory for handlers. The inner lambda copies kind, because the parameter is gone by the
    // time an event is raised.
    auto note = [this](std::string kind) {
      return [this, kind](Finger& f) { trace.Add(kind + std::to_string(f.index) + " " + PointText(f.screenPosition)); };
    };
    layer.OnFingerDown += note("down");
    if (updates) layer.OnFingerUpdate += note("at");
    layer.OnFingerUp += note("up");
  }
  std::int64_t Frame() const { return engine.GetClock().frameCount; }
  Engine engine;
  Trace trace;
};

TEST_F(Touches, ATapAtAnObjectHitsItsCentreInOneFrame) {
  auto& canvas = UiObject::MakeCanvas("C");
  auto play = UiObject("Play", canvas).At({100, -200}).Size({300, 100}).AddImage().AddButton();
  EventWatcher clicked(play.Get<Button>().onClick);
  // The button sits 100 right of and 200 below the canvas centre, so its screen centre is 640,760.
  EXPECT_EQ(ScreenCentreOf(play), kCentre + glm::vec2(100, -200));

  const auto before = Frame();
  Tap(engine, play.object());
  EXPECT_EQ(Frame(), before + 1);
  EXPECT_TRUE(clicked.RaisedOnce()) << clicked.Dump();
  EXPECT_EQ(clicked.FrameAt(0), before + 1);
  EXPECT_EQ(clicked.Raises()[0].stage, FrameStage::Input);

  // The button covers 490 to 790 across and 710 to 810 up, so 540,960 passes above it and the
  // count must stay at 1.
  Tap(engine, kCentre);  // beside the button
  EXPECT_EQ(Frame(), before + 2);
  EXPECT_EQ(clicked.Count(), 1u);
  // A plain object with no place on a canvas has no screen centre and is refused.
  EXPECT_THROW(ScreenCentreOf(GameObject::Create("Plain")), ArgumentException);
}

TEST_F(Touches, AHoldKeepsTheFingerDownThroughItsFrames) {
  constexpr int kHeld = 5;
  WatchFingers(false);
  std::vector<bool> held;
  engine.AddStageHandler(FrameStage::Update, [&] { held.push_back(Input::GetMouseButton(0)); });
  const auto start = Frame();
  Hold(engine, {10, 20}, kHeld);
  EXPECT_EQ(Frame(), start + kHeld + 1);
  EXPECT_EQ(trace.Stamped(), (std::vector<std::string>{"down0 10,20@" + std::to_string(start + 1) + " Input",
                                                       "up0 10,20@" + std::to_string(start + kHeld + 1) + " Input"}));
  // One reading per frame stepped: the button is down for the five held frames, and in the sixth
  // the up comes in the Input stage, so the Update after it already reads false.
  std::vector<bool> expected(kHeld, true);
  expected.push_back(false);
  EXPECT_EQ(held, expected);
}

TEST_F(Touches, ADragMovesEvenlyAlongItsPathOneStepAFrame) {
  // An L of two 300-pixel legs over six frames: 100 pixels a frame.
  constexpr int kFrames = 6;
  WatchFingers(true);
  const auto start = Frame();
  Drag(engine, {{100, 100}, {400, 100}, {400, 400}}, kFrames);
  EXPECT_EQ(Frame(), start + kFrames + 1);
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"down0 100,100", "at0 100,100", "at0 200,100", "at0 300,100",
                                                     "at0 400,100", "at0 400,200", "at0 400,300", "at0 400,400",
                                                     "up0 400,400"}))
      << trace.Dump();
  EXPECT_EQ(trace.FrameOf("up0 400,400"), start + kFrames + 1) << "the up goes with the last move";
}

TEST_F(Touches, APinchSpreadsTwoFingersFromTheStartToTheEndDistance) {
  constexpr int kFrames = 4;
  constexpr float kFrom = 200, kTo = 400;
  WatchFingers(false);
  float scale = 1;
  engine.AddStageHandler(FrameStage::Update, [&] {
    FingerFilter filter;
    // Each frame gives the ratio to the frame before, so the product over the gesture is end over
    // start, 400 / 200 = 2, however the distance is split among the frames.
    scale *= Gesture::GetPinchScale(filter.GetFingers());
  });
  const auto start = Frame();
  Pinch(engine, kCentre, kFrom, kTo, kFrames);
  EXPECT_EQ(Frame(), start + kFrames + 1);
  EXPECT_FLOAT_EQ(scale, kTo / kFrom);
  // The fingers lie level on either side of the centre, each at half the distance: 540 plus or
  // minus 100 at the start and plus or minus 200 at the end.
  EXPECT_EQ(trace.Texts(), (std::vector<std::string>{"down0 440,960", "down1 640,960", "up0 340,960", "up1 740,960"}));
  EXPECT_EQ(trace.FrameOf("up1 740,960"), start + kFrames + 1);
}

// A gesture needs at least one frame, a drag at least two points, and a pinch distances that are
// not negative. Each row breaks one of these rules.
TEST(TouchFrames, RefuseGesturesThatCannotBePlayed) {
  const std::vector<std::function<void()>> refused = {
      [] { HoldFrames({0, 0}, 0); },
      [] { DragFrames({{0, 0}}, 3); },
      [] { DragFrames({{0, 0}, {1, 1}}, 0); },
      [] { PinchFrames({0, 0}, -1, 10, 3); },
      [] { PinchFrames({0, 0}, 10, 20, -2); },
  };
  for (std::size_t i = 0; i < refused.size(); ++i) {
    EXPECT_THROW(refused[i](), ArgumentOutOfRangeException) << "case " << i;
  }
}

}  // namespace
}  // namespace engine::testing
