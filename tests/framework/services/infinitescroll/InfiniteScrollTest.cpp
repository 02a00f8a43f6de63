/*
 * Exercises an endless scroll view on a small carousel of numbered children. After a refresh has
 * laid the row out and moved its last half to the front, drags shift the content while the wrap
 * moves children from one end to the other, so the viewport stays covered. The snapping variant
 * then glides the nearest child onto the centre when a drag ends and lights the matching page dot.
 * Tests build the engine first, then the carousel, and run the settle frames before dragging,
 * since the expected positions start from the refreshed row. The last tests cover the layout
 * switch and the conversion helpers.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/input/PointerEvents.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Touches.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiObject.h"
#include "framework/services/infinitescroll/Extensions.h"
#include "framework/services/infinitescroll/InfiniteScrollSnap.h"

namespace Corvane::Framework::InfiniteScroll {
namespace {

using engine::HorizontalLayoutGroup;
using engine::RectTransform;
using engine::UiObject;
using engine::VerticalLayoutGroup;

// Five children of 100 make a run of 500 against a viewport of 300, so some children are always
// spare for the wrap to move. The expected numbers in the case tables are worked out from these
// three values.
constexpr int kChildren = 5;
constexpr float kChild = 100.0f;  // each child's size along the row (and across)
constexpr float kView = 300.0f;   // the viewport's length along the row
// The refresh ends at the first frame's end; the snap places the content in the next frame.
constexpr int kSettleFrames = 2;
// The row after a refresh: children 4 and 5 moved ahead of 1.
const std::vector<std::string> kRefreshed = {"4", "5", "1", "2", "3"};

enum class Axis { Horizontal, Vertical };

/// A viewport of kView along the row and kChild across, its content stretched over it, and
/// kChildren children named 1 to kChildren.
class Carousel {
 public:
  // Builds the hierarchy first and adds the scroll component last, so the content, its children
  // and any dots exist when the component starts.
  Carousel(Axis axis, float spacing, bool snap, bool dots = false) : axis_(axis) {
    auto& canvas = UiObject::MakeCanvas("C");
    const glm::vec2 viewSize = axis == Axis::Horizontal ? glm::vec2(kView, kChild) : glm::vec2(kChild, kView);
    UiObject view("View", canvas);
    view.Size(viewSize).AddImage();
    UiObject content("Content", view.object());
    content.Anchors({0, 0}, {1, 1}).Size({0, 0});
    // Without spacing no group is added, and the scroll view has to supply one itself; the refresh
    // tests therefore cover both an authored group and a created one.
    if (spacing != 0.0f) {
      // An authored group: the scroll view takes the one it finds.
      const auto set = [spacing](engine::HorizontalOrVerticalLayoutGroup& g) {
        g.spacing = spacing;
        g.childAlignment = engine::TextAnchor::MiddleCenter;
      };
      if (axis == Axis::Horizontal) {
        content.object().AddComponent<HorizontalLayoutGroup>(set);
      } else {
        content.object().AddComponent<VerticalLayoutGroup>(set);
      }
    }
    for (int i = 1; i <= kChildren; ++i) UiObject(std::to_string(i), content.object()).Size({kChild, kChild}).AddImage();
    if (dots) {
      UiObject bar("Dots", canvas);
      UiObject dot("Dot", canvas);
      dot.Size({10, 10}).AddImage().Active(false);
      // The callback refers to a local wrapper, so it has to run before this constructor returns.
      // What it stores is the wrapped object, which outlives the wrapper.
      indicator = &bar.object().AddComponent<ScrollIndicator>([&dot](ScrollIndicator& s) {
        s.indicator = &dot.object();
        s.activeColor = kActive;
        s.inactiveColor = kInactive;
      });
    }
    // Set before the component is added, because the init callback below reads both pointers
    // through this.
    contentRect = &content.rect();
    viewRect = &view.rect();
    const auto init = [this, axis](InfiniteScroll& s) {
      s.content = contentRect;
      s.viewport = viewRect;
      s.horizontal = axis == Axis::Horizontal;
      s.vertical = axis == Axis::Vertical;
    };
    if (snap) {
      // One component under two pointers: scroll serves the tests common to both kinds, while
      // snapper stays null in a carousel built without snapping. The indicator may be null here
      // when no dots were asked for.
      scroll = snapper = &view.object().AddComponent<InfiniteScrollSnap>([&](InfiniteScrollSnap& s) {
        init(s);
        s.scrollIndicator = indicator;
      });
    } else {
      scroll = &view.object().AddComponent<InfiniteScroll>(init);
    }
  }

  // Names in sibling order, which is what the wrap changes; a child that moves to the other end
  // changes its index as well as its position.
  std::vector<std::string> Order() const {
    std::vector<std::string> out;
    for (int i = 0; i < contentRect->childCount(); ++i) out.push_back(contentRect->GetChild(i).gameObject().name());
    return out;
  }
  /// Where each child stands along the row, in sibling order, as a horizontal row would
  /// (a column's positions are mirrored, its row running downwards).
  std::vector<float> Along() const {
    std::vector<float> out;
    for (int i = 0; i < contentRect->childCount(); ++i) {
      // The cast is to a reference, so a child that is not a RectTransform throws here instead of
      // giving a wrong position.
      const glm::vec2 p = dynamic_cast<RectTransform&>(contentRect->GetChild(i)).anchoredPosition();
      // The y axis points up while a column runs down, so negating y lets both axes share one set
      // of expected numbers.
      out.push_back(axis_ == Axis::Horizontal ? p.x : -p.y);
    }
    return out;
  }
  /// A drag by `along` units along the row (positive: the content follows a finger to the
  /// right, or down for a column).
  void Drag(float along) {
    // Begins a drag and moves it once but does not end it, so the content stays held and no snap
    // starts until EndDrag is called.
    engine::PointerEventData data;
    data.delta = axis_ == Axis::Horizontal ? glm::vec2(along, 0) : glm::vec2(0, -along);
    scroll->OnBeginDrag(data);
    scroll->OnDrag(data);
  }
  void EndDrag() {
    engine::PointerEventData data;
    scroll->OnEndDrag(data);
  }
  float ContentAlong() const {
    const glm::vec2 p = contentRect->anchoredPosition();
    // Uses the same mirroring as Along, so a drag of 30 reads as 30 on either axis.
    return axis_ == Axis::Horizontal ? p.x : -p.y;
  }

  static constexpr engine::Color kActive = engine::Color(1, 0, 0, 1);
  static constexpr engine::Color kInactive = engine::Color(0, 0, 1, 1);
  InfiniteScroll* scroll = nullptr;
  InfiniteScrollSnap* snapper = nullptr;
  ScrollIndicator* indicator = nullptr;
  RectTransform* contentRect = nullptr;
  RectTransform* viewRect = nullptr;

 private:
  Axis axis_;
};

/// The row's first centre as the group lays it out: the row centred on the content.
float FirstCentre(float spacing) {
  // Without spacing the row is 500 long and its first centre is -250 + 50 = -200. With a spacing
  // of 10 it is 540 long and the centre is -270 + 50 = -220.
  const float row = kChildren * kChild + (kChildren - 1) * spacing;
  return -row / 2.0f + kChild / 2.0f;
}

/// A continuous row from `first`, one child and one spacing apart.
std::vector<float> Row(float first, float spacing) {
  std::vector<float> out;
  for (int i = 0; i < kChildren; ++i) out.push_back(first + static_cast<float>(i) * (kChild + spacing));
  return out;
}

// The size check ends this helper before the loop could index past the shorter list. It does not
// end the calling test, which goes on with its next check.
void ExpectRow(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "child " << i;
}

// --- the layout refresh --------------------------------------------------------------------

struct RefreshCase {
  const char* name;
  Axis axis;
  float spacing;
};
// GoogleTest finds this overload through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const RefreshCase& c, std::ostream* out) { *out << c.name; }

class LayoutRefresh : public ::testing::TestWithParam<RefreshCase> {
 protected:
  // Belongs to the fixture, so it is built before the carousel in the test body and destroyed
  // after it.
  engine::Engine engine;
};

TEST_P(LayoutRefresh, MovesTheLastHalfAheadOfTheFirstContinuingTheRow) {
  const RefreshCase& c = GetParam();
  Carousel carousel(c.axis, c.spacing, false);
  engine.RunFrames(kSettleFrames);
  // A second move would show here: it would take 2 and 3 to the front and give 2 3 4 5 1.
  EXPECT_EQ(carousel.Order(), kRefreshed) << "moved once, though the first frame and the refresh both ask";
  const float step = kChild + c.spacing;
  // Two of five children move, since half is rounded down. Without spacing 4 and 5 land at -400
  // and -300, ahead of child 1, which keeps its place at -200; with a spacing of 10 the row starts
  // at -220 - 220 = -440.
  ExpectRow(carousel.Along(), Row(FirstCentre(c.spacing) - 2 * step, c.spacing));
  auto* group = carousel.scroll->ContentLayoutGroup();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->enabled()) << "the wrap moves children by hand between refreshes";
  EXPECT_EQ(carousel.scroll->movementType, engine::ScrollRect::MovementType::Unrestricted);
  // Compares two truths, so the column cases also fail if a horizontal group turns up.
  EXPECT_EQ(c.axis == Axis::Horizontal, dynamic_cast<HorizontalLayoutGroup*>(group) != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutRefresh,
                         ::testing::Values(RefreshCase{"row", Axis::Horizontal, 0}, RefreshCase{"row_spaced", Axis::Horizontal, 10},
                                           RefreshCase{"column", Axis::Vertical, 0},
                                           RefreshCase{"column_spaced", Axis::Vertical, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InfiniteScrollChildren, OneChildNeitherWrapsNorMovesFreely) {
  engine::Engine engine;
  Carousel carousel(Axis::Horizontal, 0, false);
  // Removes from the back, indices 4 down to 1, so the remaining indices stay valid, and does so
  // before the first frame, so the refresh already finds a single child.
  for (int i = kChildren; i > 1; --i) engine::Object::DestroyImmediate(carousel.contentRect->GetChild(i - 1).gameObject());
  engine.RunFrames(kSettleFrames);
  EXPECT_FALSE(carousel.scroll->HasMultipleElements());
  EXPECT_EQ(carousel.scroll->movementType, engine::ScrollRect::MovementType::Elastic);
  // The same distance makes five moves in the wrap cases below; with one child there is nothing to
  // move.
  carousel.Drag(-350);
  EXPECT_EQ(carousel.Order(), std::vector<std::string>{"1"});
}

// --- the wrap --------------------------------------------------------------------------------
// From the refreshed row 4 5 1 2 3 standing at -400 to 0, the viewport -150 to 150.

struct WrapCase {
  // The same numbers serve rows and columns. The first position is measured in the content, so the
  // drag itself does not change it; only a wrapped child does.
  const char* name;
  float drag;
  std::vector<std::string> order;
  float first;  // where the first child stands after the drag, in the content
};

struct WrapParam {
  WrapCase c;
  Axis axis;
};
void PrintTo(const WrapParam& p, std::ostream* out) { *out << p.c.name << (p.axis == Axis::Horizontal ? "_row" : "_column"); }

class Wrap : public ::testing::TestWithParam<WrapParam> {
 protected:
  engine::Engine engine;
};

TEST_P(Wrap, MovesEndChildrenUntilTheViewportIsCoveredAtTheLeadingEdge) {
  const WrapParam& p = GetParam();
  Carousel carousel(p.axis, 0, false);
  engine.RunFrames(kSettleFrames);
  carousel.Drag(p.c.drag);
  // The wrap moves children within the content and leaves the content itself exactly where the
  // drag put it.
  EXPECT_FLOAT_EQ(carousel.ContentAlong(), p.c.drag);
  EXPECT_EQ(carousel.Order(), p.c.order);
  ExpectRow(carousel.Along(), Row(p.c.first, 0));
}

// The rows are compared with the viewport's edges at -150 and 150. A drag of 310 brings the first
// child's left edge to -400 + 310 - 50 = -140, which uncovers the left, so child 3 goes to the
// front at -500. A drag of -350 leaves the last right edge at -300, and each move adds 100 until
// it reaches 200 after the fifth; the order is then the old one, starting 500 further on at 100.
const WrapCase kWrapCases[] = {
    // The first child's left edge at -420: the left is covered.
    {"right_small", 30, kRefreshed, -400},
    // Its edge reaches the viewport's exactly: not past it.
    {"right_to_edge", 300, kRefreshed, -400},
    {"right_past_edge", 310, {"3", "4", "5", "1", "2"}, -500},
    // The last child's right edge at 20: children 4 and 5 go behind it.
    {"left_small", -30, {"1", "2", "3", "4", "5"}, -200},
    // More than three children's widths in one change: five moves in one call.
    {"left_far", -350, kRefreshed, 100},
};

// Pairs each wrap case with both axes, so five cases give ten tests.
std::vector<WrapParam> WrapParams() {
  std::vector<WrapParam> out;
  for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
    for (const WrapCase& c : kWrapCases) out.push_back(WrapParam{c, axis});
  }
  return out;
}

// The axis is part of the name because GoogleTest requires unique names within a suite, and each
// case occurs once per axis.
INSTANTIATE_TEST_SUITE_P(Cases, Wrap, ::testing::ValuesIn(WrapParams()), [](const auto& info) {
  return std::string(info.param.c.name) + (info.param.axis == Axis::Horizontal ? "_row" : "_column");
});

TEST(InfiniteScrollWrap, ChildrenWithoutSizeStopTheWrapInsteadOfRepeatingForEver) {
  engine::Engine engine;
  Carousel carousel(Axis::Horizontal, 0, false);
  engine.RunFrames(kSettleFrames);
  // Taken away only after the refresh, so the row is already in order when the drag starts. Moving
  // a child without size brings the row no closer to covering the viewport, so a loop that waited
  // for cover would not end.
  for (int i = 0; i < kChildren; ++i) dynamic_cast<RectTransform&>(carousel.contentRect->GetChild(i)).SetSizeDelta({0, 0});
  carousel.Drag(-30);
  // Reaching this line shows that the wrap returned; the order is left open, and only the number
  // of children is checked.
  EXPECT_EQ(carousel.Order().size(), static_cast<std::size_t>(kChildren));
}

// --- the cycle position ----------------------------------------------------------------------

struct CycleCase {
  const char* name;
  float drag;
  float expected;
};
void PrintTo(const CycleCase& c, std::ostream* out) { *out << c.name; }

class Cycle : public ::testing::TestWithParam<CycleCase> {
 protected:
  engine::Engine engine;
};

// The run is 500 long; the content's leading edge stands at its position - 150.
TEST_P(Cycle, IsTheLeadingEdgeWithinOneRun) {
  Carousel carousel(Axis::Horizontal, 0, false);
  engine.RunFrames(kSettleFrames);
  carousel.Drag(GetParam().drag);
  EXPECT_NEAR(carousel.scroll->NormalizedInfiniteScroll(), GetParam().expected, 1e-5f);
}

// At rest the leading edge is at -150, which gives 150 / 500 = 0.3. A drag of -100 puts it at -250
// and gives 0.5. A drag of -400 puts it at -550, more than a run away, so one run of 500 is taken
// off and 50 / 500 = 0.1 remains.
INSTANTIATE_TEST_SUITE_P(Cases, Cycle,
                         ::testing::Values(CycleCase{"at_rest", 0, 150.0f / 500.0f},
                                           CycleCase{"left", -100, 250.0f / 500.0f},
                                           CycleCase{"left_past_a_run", -400, 50.0f / 500.0f},
                                           CycleCase{"right", 100, 1.0f - 50.0f / 500.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the snap --------------------------------------------------------------------------------

struct SnapCase {
  const char* name;
  float drag;
  const char* nearest;
  // The negative of the child's place in the content: child 4, wrapped in behind child 3, is at
  // 100, so the content must stand at -100 to centre it.
  float target;  // the content's position with that child on the viewport's centre
  int page;      // the dot it shows: child 3 is page 0, so child 4 is page 1
};
void PrintTo(const SnapCase& c, std::ostream* out) { *out << c.name; }

class Snap : public ::testing::TestWithParam<SnapCase> {
 protected:
  engine::Engine engine;
};

TEST_P(Snap, GlidesTheNearestChildOntoTheCentreAndLandsExactly) {
  const SnapCase& c = GetParam();
  Carousel carousel(Axis::Horizontal, 0, true, true);
  engine.RunFrames(kSettleFrames);
  // The value is the sibling index in the refreshed row 4 5 1 2 3, where child 3 is last. Pages
  // count on from there and go round, which makes child 4 page 1 and child 2 page 4.
  ASSERT_EQ(carousel.snapper->centerPageOriginalIndex(), 4) << "child 3 stands on the centre after the refresh";
  carousel.Drag(c.drag);
  // Asked for before the drag ends, so the target is checked on its own, without a glide under
  // way.
  EXPECT_FLOAT_EQ(carousel.snapper->ComputeSnapTarget().x, c.target);
  carousel.EndDrag();
  EXPECT_TRUE(carousel.snapper->isSnapping());
  float remaining = std::abs(carousel.ContentAlong() - c.target);
  // The condition runs again and again until the glide ends, so it also serves as the check that
  // the distance never grows. The surrounding assertion fails if the snap has not finished within
  // the limit.
  ASSERT_TRUE(engine.RunUntil([&] {
    const float now = std::abs(carousel.ContentAlong() - c.target);
    EXPECT_LE(now, remaining) << "the glide closes in without passing the target";
    remaining = now;
    return !carousel.snapper->isSnapping();
  }, 2.0f));
  EXPECT_EQ(carousel.contentRect->anchoredPosition().x, c.target) << "placed exactly, not within 0.1";
  // Looked up by name, since the wrap may have given the child another sibling index in the
  // meantime.
  const engine::Transform* nearest = carousel.contentRect->Find(c.nearest);
  ASSERT_NE(nearest, nullptr);
  EXPECT_NEAR(carousel.viewRect->InverseTransformPoint(nearest->position()).x, 0.0f, 1e-3f) << "on the centre";
  EXPECT_EQ(carousel.snapper->GetActivePageIndex(), c.page);
  const auto& dots = carousel.indicator->dots();
  ASSERT_EQ(dots.size(), static_cast<std::size_t>(kChildren));
  // Goes through all five dots, so a dot left active from an earlier page fails the test as well.
  for (int i = 0; i < kChildren; ++i) {
    EXPECT_EQ(dots[i]->color, i == c.page ? Carousel::kActive : Carousel::kInactive) << "dot " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Snap,
                         ::testing::Values(
                             // Child 3 at -40 is nearest: back to 0.
                             SnapCase{"back", -40, "3", 0, 0},
                             // Child 3 at -50, child 4 at 50: the tie keeps the earlier sibling.
                             SnapCase{"tie_keeps_earlier", -50, "3", 0, 0},
                             // Child 4 at 40 is nearest.
                             SnapCase{"next", -60, "4", -100, 1},
                             // Child 2 at -60 is nearest.
                             SnapCase{"previous", 60, "2", 100, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InfiniteScrollSnap, AFingerDragThatEndsSnapsTheNearestChild) {
  engine::Engine engine;
  Carousel carousel(Axis::Horizontal, 0, true, true);
  engine.RunFrames(kSettleFrames);
  // Child 3 stands on the centre; a finger carries the row 60 to the left, past half a child.
  const glm::vec3 centre = carousel.viewRect->position();
  const glm::vec2 from(centre.x, centre.y);
  // Uses simulated touches instead of calling the handlers, so the event system has to deliver
  // begin, drag and end to the component. At 60 to the left child 3 is 60 from the centre and
  // child 4 only 40, so child 4 wins.
  engine::testing::Drag(engine, {from, from + glm::vec2(-60, 0)}, 4);
  ASSERT_TRUE(engine.RunUntil([&] { return !carousel.snapper->isSnapping(); }, 2.0f));
  EXPECT_EQ(carousel.contentRect->anchoredPosition().x, -100.0f) << "child 4 on the centre";
  EXPECT_EQ(carousel.snapper->GetActivePageIndex(), 1);
  EXPECT_EQ(carousel.indicator->dots()[1]->color, Carousel::kActive);
}

TEST(InfiniteScrollSnap, ADragStopsAGlide) {
  engine::Engine engine;
  Carousel carousel(Axis::Horizontal, 0, true);
  engine.RunFrames(kSettleFrames);
  carousel.Drag(-60);
  carousel.EndDrag();
  // One frame lets the glide start moving while it is still far from done, so the next drag
  // interrupts a running one.
  engine.Step();
  ASSERT_TRUE(carousel.snapper->isSnapping());
  carousel.Drag(-1);
  EXPECT_FALSE(carousel.snapper->isSnapping());
  const float held = carousel.ContentAlong();
  // The second drag is not ended, because ending it would start a new snap. Ten frames without
  // movement show that the old glide no longer writes the position.
  engine.RunFrames(10);
  EXPECT_EQ(carousel.ContentAlong(), held);
}

// --- the page dots ---------------------------------------------------------------------------

TEST(ScrollIndicator, ACountMakesFreshInactiveDotsAndOneIsActiveAtATime) {
  engine::Engine engine;
  Carousel carousel(Axis::Horizontal, 0, true, true);
  engine.RunFrames(kSettleFrames);
  ScrollIndicator& dots = *carousel.indicator;
  ASSERT_EQ(dots.dots().size(), static_cast<std::size_t>(kChildren));
  EXPECT_EQ(dots.transform().childCount(), kChildren);
  EXPECT_EQ(dots.dots()[0]->color, Carousel::kActive) << "the centred page after a refresh is page 0";
  // Calls the indicator directly, apart from any scrolling; page 0 was active before, so this also
  // shows that the earlier dot is switched off.
  dots.UpdateIndicator(3);
  for (int i = 0; i < kChildren; ++i) EXPECT_EQ(dots.dots()[i]->color, i == 3 ? Carousel::kActive : Carousel::kInactive);

  // A child more: six dots replace the five, and the refresh shows page 0 again.
  UiObject("6", *carousel.contentRect).Size({kChild, kChild}).AddImage();
  // Allows one frame beyond the usual settling before the new count is checked.
  engine.RunFrames(1 + kSettleFrames);
  EXPECT_EQ(carousel.snapper->pageCount(), kChildren + 1);
  ASSERT_EQ(dots.dots().size(), static_cast<std::size_t>(kChildren + 1));
  // The children of the bar are counted as well as the list: dots added beside the old ones would
  // give eleven.
  EXPECT_EQ(dots.transform().childCount(), kChildren + 1);
  EXPECT_EQ(dots.dots()[0]->color, Carousel::kActive);
  EXPECT_EQ(carousel.snapper->GetActivePageIndex(), 0);
}

// --- the layout switch -----------------------------------------------------------------------

TEST(LayoutGroupSwitch, KeepsEverySettingAndRefusesAnythingElse) {
  engine::Engine engine;
  UiObject holder("Holder");
  // The padding values all differ, and in each pair of width and height flags only one is set, so
  // a side or a direction that got swapped in the copy would show.
  auto& vertical = holder.object().AddComponent<VerticalLayoutGroup>([](VerticalLayoutGroup& g) {
    g.padding = {1, 2, 3, 4};
    g.spacing = 7;
    g.childAlignment = engine::TextAnchor::LowerRight;
    g.childControlHeight = true;
    g.childScaleWidth = true;
    g.childForceExpandWidth = true;
  });
  // The switch destroys the group it is given, so the reference to the vertical one must not be
  // used from here on; the returned reference takes its place.
  auto& horizontal = LayoutGroupExtensions::SwitchBetweenHorizontalAndVerticalLayoutGroup(&vertical);
  EXPECT_EQ(holder.object().GetComponent<VerticalLayoutGroup>(), nullptr) << "the old group is gone at once";
  ASSERT_EQ(holder.object().GetComponent<HorizontalLayoutGroup>(), &horizontal);
  EXPECT_EQ(horizontal.padding, (engine::RectOffset{1, 2, 3, 4}));
  EXPECT_EQ(horizontal.spacing, 7);
  EXPECT_EQ(horizontal.childAlignment, engine::TextAnchor::LowerRight);
  EXPECT_EQ((std::vector<bool>{horizontal.childControlWidth, horizontal.childControlHeight, horizontal.childScaleWidth,
                               horizontal.childScaleHeight, horizontal.childForceExpandWidth,
                               horizontal.childForceExpandHeight}),
            (std::vector<bool>{false, true, true, false, true, false}));
  // Switching back destroys the horizontal group in turn and shows that the helper works in both
  // directions.
  auto& back = LayoutGroupExtensions::SwitchBetweenHorizontalAndVerticalLayoutGroup(&horizontal);
  EXPECT_NE(dynamic_cast<VerticalLayoutGroup*>(&back), nullptr);
  EXPECT_EQ(back.spacing, 7);

  // A try block is used because the message is checked too. If nothing is thrown, FAIL records the
  // error and leaves the test.
  try {
    LayoutGroupExtensions::SwitchBetweenHorizontalAndVerticalLayoutGroup(nullptr);
    FAIL() << "no group switched";
  } catch (const NotSupportedException& e) {
    EXPECT_EQ(e.Message(),
              "The SwitchBetweenHorizontalAndVerticalLayoutGroup method only works with Horizontal and Vertical layout "
              "groups.");
  }
  // The general switch reports null as an unsupported group, while the two specific ones report a
  // null argument and name it. The name is that of the group passed in, so the switch to
  // horizontal names the vertical one.
  try {
    LayoutGroupExtensions::SwitchToHorizontalLayoutGroup(nullptr);
    FAIL();
  } catch (const engine::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "verticalLayoutGroup");
  }
  try {
    LayoutGroupExtensions::SwitchToVerticalLayoutGroup(nullptr);
    FAIL();
  } catch (const engine::ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "horizontalLayoutGroup");
  }
}

TEST(InfiniteScrollDirection, SettingTheSecondFlagSwitchesAndClearingBothRestores) {
  engine::Engine engine;
  // The spacing of 10 makes the constructor author a group, which gives the switch a setting to
  // carry over that can be recognised later.
  Carousel carousel(Axis::Horizontal, 10, false);
  engine.RunFrames(kSettleFrames);
  InfiniteScroll& scroll = *carousel.scroll;
  scroll.vertical = true;  // both set: the other direction
  // The flags are plain fields, so setting them does nothing at once; the component compares them
  // with the previous direction in the next frame.
  engine.Step();
  EXPECT_FALSE(scroll.horizontal);
  EXPECT_TRUE(scroll.vertical);
  auto* group = dynamic_cast<VerticalLayoutGroup*>(scroll.ContentLayoutGroup());
  ASSERT_NE(group, nullptr) << "the row became a column";
  EXPECT_EQ(group->spacing, 10) << "with the row's settings";
  EXPECT_FALSE(group->enabled());
  // The content must still fill the viewport after the switch: anchors at opposite corners and no
  // extra size.
  const RectTransform& c = *carousel.contentRect;
  EXPECT_EQ(c.anchorMin(), glm::vec2(0, 0));
  EXPECT_EQ(c.anchorMax(), glm::vec2(1, 1));
  EXPECT_EQ(c.pivot(), glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(c.sizeDelta(), glm::vec2(0, 0));
  // The column stands one child and one spacing apart, top to bottom.
  for (int i = 1; i < kChildren; ++i) {
    const float above = dynamic_cast<RectTransform&>(c.GetChild(i - 1)).anchoredPosition().y;
    const float below = dynamic_cast<RectTransform&>(c.GetChild(i)).anchoredPosition().y;
    // With y pointing up the upper child has the larger value, so the difference is positive: 100
    // + 10 = 110 between neighbours.
    EXPECT_NEAR(above - below, kChild + 10, 1e-3f) << "child " << i;
  }

  scroll.horizontal = false;
  scroll.vertical = false;  // neither: the previous ones
  // With no flag set there is no direction to take, so the vertical one from the step before comes
  // back and the group keeps its kind.
  engine.Step();
  EXPECT_FALSE(scroll.horizontal);
  EXPECT_TRUE(scroll.vertical);
  EXPECT_NE(dynamic_cast<VerticalLayoutGroup*>(scroll.ContentLayoutGroup()), nullptr);

  // Vertical is still set from the restore, so this again makes two flags, and the direction that
  // was not in use wins.
  scroll.horizontal = true;  // both again: back to the row
  engine.Step();
  EXPECT_TRUE(scroll.horizontal);
  EXPECT_FALSE(scroll.vertical);
  // The group is fetched again after each step, since a switch replaces it and an earlier pointer
  // would no longer be valid.
  EXPECT_NE(dynamic_cast<HorizontalLayoutGroup*>(scroll.ContentLayoutGroup()), nullptr);
}

// --- the other helpers -----------------------------------------------------------------------

TEST(InfiniteScrollHelpers, EndChildrenNullArgumentsAndTheConversion) {
  engine::Engine engine;
  auto& canvas = UiObject::MakeCanvas("C");
  UiObject parent("Parent", canvas);
  // A parent without children gives null rather than an error, so callers have to test the result.
  EXPECT_EQ(RectTransformExtensions::GetFirstChild(parent.rect()), nullptr);
  UiObject a("A", parent.object());
  UiObject b("B", parent.object());
  EXPECT_EQ(RectTransformExtensions::GetFirstChild(parent.rect()), &a.rect());
  EXPECT_EQ(RectTransformExtensions::GetLastChild(parent.rect()), &b.rect());
  // The cast picks the overload that takes a component; a bare nullptr would not say which one is
  // meant.
  EXPECT_THROW(RectTransformExtensions::GetRectTransform(static_cast<const engine::Component*>(nullptr)),
               engine::ArgumentNullException);
  EXPECT_THROW(InfiniteScrollUtils::RetryUntil(nullptr, [] {}), engine::ArgumentNullException);
  // With false the children are only detached. They still exist, which is why A can be asked for
  // its parent afterwards.
  TransformExtensions::RemoveChildren(parent.transform(), false);
  EXPECT_EQ(parent.transform().childCount(), 0);
  EXPECT_EQ(a.transform().parent(), nullptr) << "detached, not destroyed";

  UiObject view("View", canvas);
  view.Size({200, 200});
  UiObject content("Content", view.object());
  UiObject port("Port", view.object());
  port.Size({50, 50});
  int changes = 0;
  // The settings here differ from what a new component would hold, so the checks below can tell
  // copied values from defaults. The listener counts through a local variable that lives until the
  // end of the test.
  auto& plain = view.object().AddComponent<engine::ScrollRect>([&](engine::ScrollRect& s) {
    s.content = &content.rect();
    s.viewport = &port.rect();
    s.horizontal = false;
    s.onValueChanged += [&changes](glm::vec2) { ++changes; };
  });
  // The conversion removes the plain component, so the reference to it is not used again after
  // this call.
  InfiniteScroll& endless = ScrollRectExtensions::ToInfiniteScroll(&plain);
  // The endless view is a ScrollRect too and is found by this query, so one result means that the
  // old one was replaced and not joined.
  EXPECT_EQ(view.object().GetComponents<engine::ScrollRect>().size(), 1u) << "the plain one is gone";
  EXPECT_EQ(endless.content.Get(), &content.rect());
  EXPECT_EQ(endless.viewport.Get(), &port.rect());
  EXPECT_FALSE(endless.horizontal);
  EXPECT_TRUE(endless.vertical);
  // The viewport was 50 by 50 before; the conversion clears its size delta.
  EXPECT_EQ(port.rect().sizeDelta(), glm::vec2(0, 0));
  // Raises the event by hand on the new component, so the count depends only on the listener
  // having been carried over.
  endless.onValueChanged.Invoke(glm::vec2(0));
  EXPECT_EQ(changes, 1) << "the listeners came along";
  EXPECT_THROW(ScrollRectExtensions::ToInfiniteScroll(nullptr), engine::ArgumentNullException);
}

}  // namespace
}  // namespace Corvane::Framework::InfiniteScroll
