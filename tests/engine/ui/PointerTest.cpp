/*
 * Drives pointer input through a running engine and checks who hears it and in what order. Tests
 * build a small canvas, inject presses or touches through Input, step a frame, then compare the
 * shared log behind Events(), which recorders on the images fill. Injection only queues, so an
 * expectation placed before engine.Step() sees nothing new. The log outlives a single test, which
 * is why the fixture clears it during set-up. The scrolling tests reuse the same fixture and add a
 * view with taller content, where a press may turn into a drag.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/testing/LogRecorder.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using uitest::Events;
using uitest::kCx;
using uitest::kCy;
using uitest::MakeCanvas;
using uitest::MakeImage;
using uitest::Recorder;

class Pointer : public ::testing::Test {
 protected:
  void SetUp() override { Events().Clear(); }
  /// Presses at the screen centre and returns who got the click.
  std::vector<std::string> ClickCentre() {
    // Clearing first keeps clicks from an earlier press in the same test out of the result.
    Events().Clear();
    Input::PressAt(kCx, kCy);
    engine.Step();
    std::vector<std::string> clicks;
    for (const auto& e : Events().Texts()) {
      // ".Click" is six characters, so "Btn#2.Click" gives "Btn#2"; Down and Up entries are
      // dropped. Names stay in the order of delivery.
      if (e.ends_with(".Click")) clicks.push_back(e.substr(0, e.size() - 6));
    }
    return clicks;
  }
  Engine engine;
};

struct OrderCase {
  // Also becomes the last part of the gtest name, so it must be unique in the table and hold only
  // characters gtest accepts there.
  const char* name;
  // Run inside the test body, because the table's values are made outside the fixture, whose
  // engine must exist before objects are created.
  std::function<void()> build;  // everything overlaps the screen centre
  // A list rather than one name: empty means that nobody is clicked, and a click delivered to two
  // objects fails the comparison.
  std::vector<std::string> winner;
  // gtest finds this by argument lookup and prints the case name on failure instead of the raw
  // bytes of the struct.
  friend void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from Pointer.
class PointerOrder : public Pointer, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PointerOrder, TheTopmostHitGraphicTakesTheClick) {
  GetParam().build();
  EXPECT_EQ(ClickCentre(), GetParam().winner);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PointerOrder,
    ::testing::Values(
        OrderCase{"HigherSortingOrderWins",
                  [] {
                    auto& top = MakeCanvas("Top", 5);
                    auto& low = MakeCanvas("Low", 1);  // later in the hierarchy, but lower
                    MakeImage("InTop", top.transform());
                    MakeImage("InLow", low.transform());
                  },
                  {"InTop"}},
        OrderCase{"EqualOrdersLaterCanvasWins",
                  [] {
                    // With the sorting orders tied at 2, the order of creation is what decides.
                    auto& a = MakeCanvas("A", 2);
                    auto& b = MakeCanvas("B", 2);
                    MakeImage("InA", a.transform());
                    MakeImage("InB", b.transform());
                  },
                  {"InB"}},
        OrderCase{"LaterSiblingWins",
                  [] {
                    auto& c = MakeCanvas("C");
                    MakeImage("First", c.transform());
                    MakeImage("Second", c.transform());
                  },
                  {"Second"}},
        OrderCase{"ChildAboveParent",
                  [] {
                    auto& c = MakeCanvas("C");
                    auto& parent = MakeImage("Parent", c.transform());
                    MakeImage("Child", parent.transform(), {0, 0}, {50, 50});
                    MakeImage("Sibling", c.transform(), {300, 0});  // later, but not under the point
                  },
                  {"Child"}},
        OrderCase{"SiblingMovedLastDrawsOnTop",
                  [] {
                    auto& c = MakeCanvas("C");
                    auto& first = MakeImage("First", c.transform());
                    MakeImage("Second", c.transform());
                    // Without this call Second would win as the later sibling, as in the case
                    // above named LaterSiblingWins.
                    first.transform().SetAsLastSibling();
                  },
                  {"First"}},
        OrderCase{"DisabledCanvasIsSkipped",
                  [] {
                    auto& top = MakeCanvas("Top", 5);
                    auto& low = MakeCanvas("Low", 1);
                    MakeImage("InTop", top.transform());
                    MakeImage("InLow", low.transform());
                    // Top would win with its order of 5 if it were still considered, so InLow can
                    // only win by Top being passed over.
                    top.SetEnabled(false);
                  },
                  {"InLow"}},
        OrderCase{"CanvasWithoutRaycasterIsSkipped",
                  [] {
                    auto& top = MakeCanvas("Top", 5, false);
                    auto& low = MakeCanvas("Low", 1);
                    MakeImage("InTop", top.transform());
                    MakeImage("InLow", low.transform());
                  },
                  {"InLow"}},
        OrderCase{"GroupWithoutRaycastsLetsHitsThrough",
                  [] {
                    auto& c = MakeCanvas("C");
                    MakeImage("Below", c.transform());
                    auto& over = MakeImage("Over", c.transform());
                    auto& group = over.AddComponent<CanvasGroup>();
                    // The setting on Over also covers its child: OverChild is drawn last and lies
                    // over the point, yet the hit passes both and reaches Below.
                    group.blocksRaycasts = false;
                    MakeImage("OverChild", over.transform());
                  },
                  {"Below"}},
        OrderCase{"InactiveAndNonTargetGraphicsAreSkipped",
                  [] {
                    auto& c = MakeCanvas("C");
                    MakeImage("Below", c.transform());
                    // Two different reasons to be skipped: Hidden is inactive, while Decor stays
                    // active and only refuses raycasts. Both come after Below and would otherwise
                    // take the click.
                    MakeImage("Hidden", c.transform()).SetActive(false);
                    MakeImage("Decor", c.transform()).GetComponent<Image>()->raycastTarget = false;
                  },
                  {"Below"}},
        OrderCase{"OutsideEveryRectangleNothing",
                  [] {
                    auto& c = MakeCanvas("C");
                    // 100 wide and centred 400 to the right, it spans 350 to 450 from the centre,
                    // so the press hits nothing.
                    MakeImage("Away", c.transform(), {400, 0}, {100, 100});
                  },
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pointer, EventsWaitForTheInputStageOfTheNextFrame) {
  auto& c = MakeCanvas("C");
  MakeImage("Img", c.transform());
  // Writes into the same log as the recorders, so the expected list also proves that input is
  // delivered before the Start stage of the same frame.
  engine.AddStageHandler(FrameStage::Start, [] { Events().Add("start"); });
  Input::PressAt(kCx, kCy);
  EXPECT_TRUE(Events().Empty()) << "nothing is delivered at injection";
  engine.Step();
  EXPECT_EQ(Events().Stamped(),
            std::vector<std::string>({"Img.Down@1 Input", "Img.Up@1 Input", "Img.Click@1 Input", "start@1 Start"}));
}

TEST_F(Pointer, AClickNeedsDownAndUpOnTheSameObject) {
  auto& c = MakeCanvas("C");
  MakeImage("Left", c.transform(), {-200, 0});
  MakeImage("Right", c.transform(), {200, 0});
  // Down and up are both queued before the step, so a single frame handles the whole gesture.
  Input::TouchDown(0, {kCx - 200, kCy});
  Input::TouchUp(0, {kCx + 200, kCy});
  engine.Step();
  EXPECT_EQ(Events().Texts(), std::vector<std::string>({"Left.Down", "Left.Up"})) << "the up goes to the pressed object";

  Events().Clear();
  // This time the press gets its own frame, and the move and release share the next one. The
  // finger travels about 5.8 pixels (5 across, 3 up).
  Input::TouchDown(0, {kCx + 200, kCy});
  engine.Step();
  Input::TouchMove(0, {kCx + 205, kCy + 3});  // under the drag threshold, still on it
  Input::TouchUp(0, {kCx + 205, kCy + 3});
  engine.Step();
  EXPECT_EQ(Events().Texts(), std::vector<std::string>({"Right.Down", "Right.Up", "Right.Click"}));
}

TEST_F(Pointer, EveryHandlerOnTheObjectReceivesItAndLabelsReachTheirButton) {
  testing::LogRecorder logs(engine);
  auto& c = MakeCanvas("C");
  auto& buttonObject = MakeImage("Btn", c.transform());
  // MakeImage has already put one recorder on the object; the suffix tells the entries of this
  // second one apart.
  auto& second = buttonObject.AddComponent<Recorder>();
  second.suffix = "#2";
  auto& button = buttonObject.AddComponent<Button>();
  int clicks = 0;
  button.onClick += [&] { ++clicks; };
  // The label is a child lying over the button and has no recorder or button of its own, so the
  // event has to climb to the parent.
  auto& label = uitest::UiObject("Label", &buttonObject.transform()).object();
  label.AddComponent<Text>().text = "Play";

  Input::PressAt(kCx, kCy);  // hits the label, which handles nothing
  engine.Step();
  // Each event goes to both recorders, in the order they were added, before the next event begins.
  EXPECT_EQ(Events().Texts(), std::vector<std::string>({"Btn.Down", "Btn#2.Down", "Btn.Up", "Btn#2.Up", "Btn.Click",
                                                "Btn#2.Click"}));
  EXPECT_EQ(clicks, 1);

  // A button that is not interactable keeps its listeners quiet; the other handlers still hear it.
  Events().Clear();
  button.interactable = false;
  EXPECT_EQ(ClickCentre(), std::vector<std::string>({"Btn", "Btn#2"}));
  EXPECT_EQ(clicks, 1);
  // Switched back on so that only the group added next can be what silences the button.
  button.interactable = true;
  // The group sits on the canvas object, two levels above the label that is hit, so the button has
  // to take its ancestors into account.
  c.gameObject().AddComponent<CanvasGroup>().interactable = false;
  ClickCentre();
  EXPECT_EQ(clicks, 1) << "a group above that is not interactable stops the button too";
  EXPECT_EQ(logs.CountErrors(), 0u);
}

TEST_F(Pointer, AClickOnAnObjectReachesItWhateverCoversIt) {
  auto& c = MakeCanvas("C");
  auto& under = MakeImage("Under", c.transform());
  MakeImage("Cover", c.transform());
  // Names its target instead of a screen point. A press at the centre would go to Cover, the later
  // sibling.
  Input::Click(under);
  engine.Step();
  EXPECT_EQ(Events().Texts(), std::vector<std::string>({"Under.Down", "Under.Up", "Under.Click"}));
}

TEST_F(Pointer, AThrowingHandlerIsReportedAndTheOthersStillRun) {
  testing::LogRecorder logs(engine);
  auto& c = MakeCanvas("C");
  auto& image = MakeImage("Img", c.transform());
  auto& button = image.AddComponent<Button>();
  button.onClick += [] { throw InvalidOperationException("boom"); };
  // Added after the button, so it hears the click only if the exception is caught around the
  // single handler and not around the whole delivery.
  image.AddComponent<Recorder>().suffix = "#after";
  Input::PressAt(kCx, kCy);
  engine.Step();
  EXPECT_EQ(logs.CountErrors(), 1u);
  EXPECT_TRUE(Events().Contains("Img#after.Click")) << Events().Dump();
}

// --- scroll views ----------------------------------------------------------------------------

class Scrolling : public Pointer {
 protected:
  void SetUp() override {
    // The base set-up must still run, since it clears the shared log.
    Pointer::SetUp();
    auto& c = MakeCanvas("C");
    auto& view = MakeImage("View", c.transform(), {0, 0}, {400, 400}, false);
    scroll = &view.AddComponent<ScrollRect>();
    auto& content = uitest::UiObject("Content", &view.transform()).object();
    auto& rt = uitest::Rect(content);
    // The anchors span the view's width and pin to its top edge, so the size delta of 1000 is the
    // full height. With a view 400 high, 600 stays hidden.
    rt.SetAnchors({0, 1}, {1, 1});  // top stretch
    // With the pivot on the top edge, an anchored y of 0 lines up both tops, and scrolling down
    // raises y towards 600.
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, 1000});
    rt.SetAnchoredPosition({0, 0});
    scroll->content = &rt;
    scroll->horizontal = false;
    // Centre-anchored in the content (its centre is 500 below the content's top): 300 up
    // puts it at the view's centre.
    item = &MakeImage("Item", content.transform(), {0, 300}, {100, 100});
  }
  ScrollRect* scroll = nullptr;
  GameObject* item = nullptr;
};

TEST_F(Scrolling, DraggingMovesTheContentWithinItsBoundsAndCancelsTheClick) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "starts at the top";
  const glm::vec2 itemScreen(kCx, kCy);
  Input::TouchDown(0, itemScreen);
  // The press is delivered in its own frame, so the moves that follow are measured from it.
  engine.Step();
  Input::TouchMove(0, itemScreen + glm::vec2(0, 300));
  engine.Step();
  EXPECT_TRUE(scroll->dragging());
  // 300 of the 600 hidden units have been scrolled, which leaves a position of 0.5; 1 is the top
  // and 0 the bottom.
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 300.0f / 600.0f, 1e-4f);
  Input::TouchMove(0, itemScreen + glm::vec2(0, 2000));  // far past the end: held at the bottom
  Input::TouchUp(0, itemScreen + glm::vec2(0, 2000));
  engine.Step();
  EXPECT_FALSE(scroll->dragging());
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  EXPECT_EQ(Events().Texts(), std::vector<std::string>({"Item.Down", "Item.Up"})) << "a drag takes the press: no click";
}

TEST_F(Scrolling, UnrestrictedMovementFollowsTheDragPastTheEnd) {
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  const glm::vec2 itemScreen(kCx, kCy);
  Input::TouchDown(0, itemScreen);
  engine.Step();
  Input::TouchMove(0, itemScreen + glm::vec2(0, 2000));
  Input::TouchUp(0, itemScreen + glm::vec2(0, 2000));
  engine.Step();
  // The default movement would stop at 600. Here y equals the finger's whole travel, with nothing
  // taken off for the drag threshold.
  EXPECT_NEAR(scroll->content->anchoredPosition().y, 2000.0f, 1e-3f) << "not held at the bottom";
}

TEST_F(Scrolling, SettingTheNormalizedPositionMovesTheContent) {
  std::vector<float> seen;
  // No frame is stepped in this test, so the listener must be called from within the setter.
  scroll->onValueChanged += [&](glm::vec2 p) { seen.push_back(p.y); };
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-4f);
  EXPECT_NEAR(scroll->content->anchoredPosition().y, 450.0f, 1e-3f);  // 0.75 of the 600 hidden
  // Below the range, so it is clamped to 0. It still counts as a change from 0.25, hence the
  // second entry in seen.
  scroll->SetVerticalNormalizedPosition(-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  // ASSERT rather than EXPECT, because the next line indexes the list.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[0], 0.25f, 1e-4f);
}

}  // namespace
}  // namespace engine
