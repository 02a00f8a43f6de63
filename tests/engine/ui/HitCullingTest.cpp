// The hit test passes over subtrees whose rectangles all miss the point, and what it keeps of
// their rectangles follows every change made after a hit test: each case taps once (so the
// canvas's rectangles are known), changes the canvas, and taps where only the change puts a
// graphic.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "UiTestSupport.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

using uitest::kCx;
using uitest::kCy;
using uitest::MakeImage;
using uitest::UiObject;

// Far from the centre, where nothing is before a case's change.
constexpr glm::vec2 kFar{300, 600};

std::string HitAt(glm::vec2 canvasPoint) {
  GameObject* hit = EventSystem::Current().Raycast({kCx + canvasPoint.x, kCy + canvasPoint.y});
  return hit ? hit->name() : "none";
}

struct Scene {
  Canvas* canvas;
  GameObject* panel;  // a 100 x 100 image at the centre
  GameObject* leaf;   // a 40 x 40 image inside the panel
};

Scene Build() {
  auto& canvas = uitest::MakeCanvas("C");
  auto& panel = MakeImage("Panel", canvas.transform(), {0, 0}, {100, 100});
  auto& leaf = MakeImage("Leaf", panel.transform(), {0, 0}, {40, 40});
  return {&canvas, &panel, &leaf};
}

struct CullCase {
  const char* label;
  std::function<void(Scene&)> change;
  glm::vec2 tap;
  const char* expected;
  friend void PrintTo(const CullCase& c, std::ostream* os) { *os << c.label; }
};

class HitCulling : public ::testing::TestWithParam<CullCase> {};

TEST_P(HitCulling, AChangeAfterAHitTestIsSeenByTheNext) {
  const CullCase& c = GetParam();
  Engine engine;
  Scene scene = Build();
  ASSERT_EQ(HitAt({0, 0}), "Leaf");
  ASSERT_EQ(HitAt(c.tap), "none");
  c.change(scene);
  EXPECT_EQ(HitAt(c.tap), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitCulling,
    ::testing::Values(
        CullCase{"a leaf moved outside its parent's rectangle",
                 [](Scene& s) { uitest::Rect(*s.leaf).SetAnchoredPosition(kFar); }, kFar, "Leaf"},
        CullCase{"a parent moved carries its children",
                 [](Scene& s) { s.panel->transform().SetLocalPosition(s.panel->transform().localPosition() + glm::vec3(kFar, 0)); },
                 kFar, "Leaf"},
        CullCase{"a parent scaled up grows its children",
                 [](Scene& s) { s.panel->transform().SetLocalScale(glm::vec3(20.0f)); }, {300, 300}, "Leaf"},
        CullCase{"a parent turned swings a child off-centre",
                 [](Scene& s) {
                   uitest::Rect(*s.leaf).SetAnchoredPosition({0, 300});
                   s.panel->transform().SetLocalEulerAngles({0, 0, 90});
                 },
                 {-300, 0}, "Leaf"},
        CullCase{"a stretched child grows with its parent's size",
                 [](Scene& s) {
                   auto& filler = MakeImage("Filler", s.leaf->transform());
                   UiObject::Of(filler).Anchors({0, 0}, {1, 1});
                   uitest::Rect(filler).SetSizeDelta({0, 0});
                   EXPECT_EQ(HitAt({0, 0}), "Filler");
                   uitest::Rect(*s.leaf).SetSizeDelta({2 * kFar.x + 200, 2 * kFar.y + 200});
                 },
                 kFar, "Filler"},
        CullCase{"a child added after the hit test",
                 [](Scene& s) { MakeImage("Late", s.leaf->transform(), kFar, {40, 40}); }, kFar, "Late"},
        CullCase{"a far object moved under the panel",
                 [](Scene& s) {
                   auto& other = uitest::MakeCanvas("Elsewhere");
                   auto& far = MakeImage("Far", other.transform(), kFar, {40, 40});
                   other.SetEnabled(false);
                   far.transform().SetParent(&s.panel->transform(), false);
                 },
                 kFar, "Far"},
        CullCase{"a plain transform between the canvas and an image",
                 [](Scene& s) {
                   auto& holder = GameObject::CreateChild("Holder", *s.panel);
                   MakeImage("Held", holder.transform(), {0, 0}, {40, 40});
                   EXPECT_EQ(HitAt({0, 0}), "Held");
                   holder.transform().SetLocalPosition(glm::vec3(kFar, 0));
                 },
                 kFar, "Held"}));

TEST(HitCulling, ASubtreeHiddenUnderAnotherIsStillHitBesideIt) {
  // Later siblings are on top; culling one must not hide an earlier one it overlaps.
  Engine engine;
  auto& canvas = uitest::MakeCanvas("C");
  auto& back = MakeImage("Back", canvas.transform(), {0, 0}, {400, 400});
  auto& front = MakeImage("Front", canvas.transform(), {100, 0}, {100, 100});
  (void)back;
  (void)front;
  EXPECT_EQ(HitAt({100, 0}), "Front");
  EXPECT_EQ(HitAt({-100, 0}), "Back");
  EXPECT_EQ(HitAt({300, 0}), "none");
}

}  // namespace
}  // namespace engine
