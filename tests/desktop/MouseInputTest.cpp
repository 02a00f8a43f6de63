// The mouse as fingers: what each mouse gesture sends in each frame, and that a mouse
// play-through gives the game the same fingers and the same reactions as its touch script.
#include "desktop/MouseInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Touch.h"
#include "engine/testing/TouchScript.h"
#include "engine/testing/Trace.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Button.h"

namespace desktop {
namespace mouse_input_test {

// Half the screen profile: window (x, y) is screen (2x, 1920 − 2y).
const glm::ivec2 kWindow{540, 960};
// The tables below rest on this ratio and the flipped y: window (10, 20) is expected as (20,
// 1880), since 1920 − 2 × 20 = 1880.
const glm::ivec2 kScreen{1080, 1920};

// One mouse event held as data, so a test can list a gesture frame by frame and Apply can replay
// it. In MouseFrames the inner list is one frame's events, and an empty one is a frame in which
// the mouse does nothing.
struct Mouse {
  enum class Kind { Down, ModifierDown, Motion, Up, Wheel };
  Kind kind;
  glm::vec2 at;
  // Read for Wheel only; the sign sets the direction.
  int notches = 0;
};
using MouseFrames = std::vector<std::vector<Mouse>>;

Mouse Down(float x, float y) { return {Mouse::Kind::Down, {x, y}}; }
// The press point becomes the middle of the finger pair: window (100, 100) is screen (200, 1720),
// with the fingers expected at x 100 and 300.
Mouse PinchDown(float x, float y) { return {Mouse::Kind::ModifierDown, {x, y}}; }
Mouse Motion(float x, float y) { return {Mouse::Kind::Motion, {x, y}}; }
Mouse Up(float x, float y) { return {Mouse::Kind::Up, {x, y}}; }
Mouse Wheel(float x, float y, int notches) { return {Mouse::Kind::Wheel, {x, y}, notches}; }

void Apply(MouseInput& input, const Mouse& m) {
  switch (m.kind) {
    case Mouse::Kind::Down: input.ButtonDown(m.at, false); break;
    case Mouse::Kind::ModifierDown: input.ButtonDown(m.at, true); break;
    case Mouse::Kind::Motion: input.Motion(m.at); break;
    case Mouse::Kind::Up: input.ButtonUp(m.at); break;
    case Mouse::Kind::Wheel: input.Wheel(m.at, m.notches); break;
  }
}

// Turns a frame's touches into text, so that a mismatch prints readable lists. Order counts, a
// frame without touches gives an empty string, and %g keeps six significant digits, so smaller
// differences in position go unnoticed.
std::string Describe(const std::vector<Touch>& touches) {
  std::string out;
  for (const Touch& t : touches) {
    const char* kind = t.kind == Touch::Kind::Down ? "down" : t.kind == Touch::Kind::Move ? "move" : "up";
    char line[64];
    std::snprintf(line, sizeof line, "%s%d %g,%g; ", kind, t.pointerId, t.screen.x, t.screen.y);
    out += line;
  }
  return out;
}

TEST(MouseInput, EachGestureSendsItsFingersFrameByFrame) {
  using K = Touch::Kind;
  const struct {
    const char* name;
    MouseFrames mouse;
    std::vector<std::vector<Touch>> expected;
  } cases[] = {
      {"a click within a frame is a tap",
       {{Down(10, 20), Up(10, 20)}},
       {{{K::Down, 0, {20, 1880}}, {K::Up, 0, {20, 1880}}}}},
      {"moves come once a frame, the last position, and the up after a move to the release",
       {{Down(10, 10)}, {Motion(20, 10), Motion(30, 10)}, {}, {Up(40, 10)}},
       {{{K::Down, 0, {20, 1900}}}, {{K::Move, 0, {60, 1900}}}, {}, {{K::Move, 0, {80, 1900}}, {K::Up, 0, {80, 1900}}}}},
      {"a still press sends no move",
       {{Down(10, 10)}, {Motion(10, 10)}, {Up(10, 10)}},
       {{{K::Down, 0, {20, 1900}}}, {}, {{K::Up, 0, {20, 1900}}}}},
      {"with the modifier a drag to the right spreads two fingers by twice its length",
       {{PinchDown(100, 100)}, {Motion(110, 100)}, {Motion(0, 100)}, {Up(0, 100)}},
       {{{K::Down, 0, {100, 1720}}, {K::Down, 1, {300, 1720}}},
        {{K::Move, 0, {80, 1720}}, {K::Move, 1, {320, 1720}}},
        // Closed as far as it goes: kClosestPinch apart.
        {{K::Move, 0, {195, 1720}}, {K::Move, 1, {205, 1720}}},
        {{K::Up, 0, {195, 1720}}, {K::Up, 1, {205, 1720}}}}},
      {"a wheel notch while the button is held is dropped",
       {{Down(10, 10), Wheel(10, 10, 1)}, {Up(10, 10)}},
       {{{K::Down, 0, {20, 1900}}}, {{K::Up, 0, {20, 1900}}}}},
  };
  for (const auto& c : cases) {
    MouseInput input(kWindow, kScreen);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(c.mouse.size(), c.expected.size()) << c.name;
    for (std::size_t f = 0; f < c.mouse.size(); ++f) {
      // All of a frame's events go in before the single TakeFrame, which is how two motions, to 20
      // and then 30, come out as one move to x 60.
      for (const Mouse& m : c.mouse[f]) Apply(input, m);
      EXPECT_EQ(Describe(input.TakeFrame()), Describe(c.expected[f])) << c.name << ", frame " << f;
    }
    // Each case ends with the button released, so a press left over here would leak into the next
    // gesture.
    EXPECT_FALSE(input.Pressed()) << c.name;
  }
}

TEST(MouseInput, AWheelNotchIsAPinchAtThePointerOverItsFrames) {
  for (const int notches : {1, -2}) {
    MouseInput input(kWindow, kScreen);
    input.Wheel({270, 480}, notches);
    // Each notch multiplies the finger distance by kWheelSpread and a negative count divides by
    // it, so −2 ends at kPinchDistance / kWheelSpread².
    const float end = MouseInput::kPinchDistance * std::pow(MouseInput::kWheelSpread, static_cast<float>(notches));
    std::vector<std::vector<Touch>> frames;
    // Takes kWheelFrames + 2 frames: the one with the downs, kWheelFrames more that end with the
    // ups, and one to show that nothing follows.
    for (int f = 0; f <= MouseInput::kWheelFrames + 1; ++f) frames.push_back(input.TakeFrame());
    ASSERT_EQ(frames[0].size(), 2u);
    EXPECT_EQ(frames[0][0], (Touch{Touch::Kind::Down, 0, {540 - MouseInput::kPinchDistance / 2, 960}}));
    const auto& last = frames[MouseInput::kWheelFrames];
    // The closing frame carries both moves and then both ups, so the final distance is still
    // reported before the fingers lift. The size is asserted because the checks below index up to
    // 3.
    ASSERT_EQ(last.size(), 4u) << Describe(last);
    EXPECT_FLOAT_EQ(last[1].screen.x - last[0].screen.x, end) << notches;
    EXPECT_EQ(last[2].kind, Touch::Kind::Up);
    EXPECT_EQ(last[3].kind, Touch::Kind::Up);
    EXPECT_TRUE(frames[MouseInput::kWheelFrames + 1].empty()) << "the pinch is over";
  }
}

// A button in the middle of the screen and every finger event, traced.
class Playground {
 public:
  // Needs a live Engine, and the handlers keep a reference to the trace, so the trace must outlive
  // every frame stepped with this scene.
  explicit Playground(engine::testing::Trace& trace) {
    auto& canvas = engine::testing::UiObject::MakeCanvas("Canvas");
    auto button = engine::testing::UiObject("Button", canvas).Size({300, 300}).AddImage().AddButton();
    button.Get<engine::Button>().onClick += [&trace] { trace.Add("click"); };
    auto& gestures = engine::TouchGestures::Current();
    const auto record = [&trace](const char* what) {
      return [&trace, what](engine::Finger& f) {
        char line[96];
        std::snprintf(line, sizeof line, "%s %d at %g,%g", what, f.index, f.screenPosition.x, f.screenPosition.y);
        trace.Add(line);
      };
    };
    gestures.OnFingerDown += record("down");
    gestures.OnFingerUpdate += record("update");
    gestures.OnFingerUp += record("up");
    gestures.OnFingerUpdate += [&trace](engine::Finger& f) {
      const auto fingers = engine::FingerFilter{false}.GetFingers();
      // The update event comes per finger; acting on index 1 alone logs the pinch once for the
      // pair, and the size check skips moments without exactly two fingers.
      if (f.index == 1 && fingers.size() == 2) {
        trace.Add("pinch " + std::to_string(engine::Gesture::GetPinchScale(fingers)));
      }
    };
  }
};

TEST(MouseInput, AMousePlayThroughGivesTheSameFingersAndReactionsAsItsTouchScript) {
  // Both versions take 16 frames: 1 for the tap, 4 for the hold, 5 for the drag and 6 for the
  // pinch. Each 5-pixel motion in the pinch is 10 screen pixels and widens the pair by 20, so five
  // of them go from 200 to 300.
  const char* script =
      "tap 540,960\n"
      "hold 200,300 for 3\n"
      "drag 100,100 500,100 over 4\n"
      "pinch 540,960 from 200 to 300 over 5\n";
  // The same, with the mouse in a window half the screen's size.
  const MouseFrames mouse = {
      {Down(270, 480), Up(270, 480)},
      {Down(100, 810)}, {}, {}, {Up(100, 810)},
      {Down(50, 910)}, {Motion(100, 910)}, {Motion(150, 910)}, {Motion(200, 910)}, {Motion(250, 910), Up(250, 910)},
      {PinchDown(270, 480)}, {Motion(275, 480)}, {Motion(280, 480)}, {Motion(285, 480)}, {Motion(290, 480)},
      {Motion(295, 480), Up(295, 480)},
  };

  // Declared outside the block so it survives the engine that fills it; the block ends the first
  // engine before the second is built.
  engine::testing::Trace touched;
  std::int64_t scriptFrames = 0;
  {
    engine::Engine engine;
    Playground scene(touched);
    engine::testing::TouchScriptPlayer player(engine, engine::testing::TouchScript::Parse(script));
    scriptFrames = player.Play();
  }
  engine::testing::Trace clicked;
  {
    engine::Engine engine;
    Playground scene(clicked);
    MouseInput input(kWindow, kScreen);
    for (const auto& frame : mouse) {
      for (const Mouse& m : frame) Apply(input, m);
      // Runs before Step on every frame, empty ones included, because those are the still frames
      // of the hold and keep the two runs in step.
      input.InjectFrame();
      engine.Step();
    }
  }
  EXPECT_EQ(scriptFrames, static_cast<std::int64_t>(mouse.size()));
  // Guards the comparison below, which two empty traces would also pass. The first pinch step, 200
  // to 220, gives the 1.1.
  ASSERT_TRUE(touched.Contains("click")) << touched.Dump();
  ASSERT_TRUE(touched.Contains("pinch 1.100000")) << touched.Dump();
  EXPECT_EQ(clicked.Stamped(), touched.Stamped()) << "mouse:\n" << clicked.Dump() << "script:\n" << touched.Dump();
}

}  // namespace mouse_input_test
}  // namespace desktop
