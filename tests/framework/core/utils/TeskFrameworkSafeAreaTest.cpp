/*
 * Checks a component that fits a panel's anchors to the screen's safe area. Tests change the
 * screen state, run frames and read the anchors, and they count fits through the component's log
 * lines. The first fit happens on activation, and later ones come with frames after a change.
 * Without a rectangle to fit, the component either removes its object or, if the rectangle went
 * away later, waits for a new one.
 */
#include "framework/core/utils/TeskFrameworkSafeArea.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework {
namespace {

class SafeAreaTest : public ::testing::Test {
 protected:
  // Builds an active panel that has already had its first fit; callers need no frame before
  // reading the anchors.
  TeskFrameworkSafeArea& Make(bool conformX = true, bool conformY = true) {
    auto& object = engine::GameObject::Create("Panel");
    // Kept inactive until the fields are set, so the fit made on activation sees the chosen axes
    // and the logging flag.
    object.SetActive(false);
    object.AddComponent<engine::RectTransform>();
    auto& area = object.AddComponent<TeskFrameworkSafeArea>();
    area.ConformX = conformX;
    area.ConformY = conformY;
    area.Logging = true;
    object.SetActive(true);
    return area;
  }
  int Applied() const {
    int n = 0;
    // rfind with position 0 tests for a prefix, and the bool adds 1 for each fit line. The count
    // depends on Logging being on, as Make sets it.
    for (const auto& line : log.MessagesTagged(kTag)) n += line.rfind("New safe area applied to Panel", 0) == 0;
    return n;
  }

  static constexpr const char* kTag = "TeskFrameworkSafeArea";
  engine::Engine e;
  testing::TeskLogCapture log;
};

TEST_F(SafeAreaTest, TheWholeScreenGivesFullAnchors) {
  auto& area = Make();
  EXPECT_EQ(area.Panel()->anchorMin(), glm::vec2(0, 0));
  EXPECT_EQ(area.Panel()->anchorMax(), glm::vec2(1, 1));
  EXPECT_EQ(Applied(), 1);
  EXPECT_EQ(log.MessagesTagged(kTag).back(),
            "New safe area applied to Panel: x=0, y=0, w=1080, h=1920 on full extents w=1080, h=1920");
}

TEST_F(SafeAreaTest, FollowsTheSafeAreaOnTheAxesItConformsTo) {
  // On the 1080x1920 screen this gives minimum anchors 108 / 1080 = 0.1 and 96 / 1920 = 0.05, and
  // maximum anchors 972 / 1080 = 0.9 and 1824 / 1920 = 0.95.
  engine::Screen::SetSafeArea(engine::Rect(108, 96, 864, 1728));
  auto& both = Make();
  EXPECT_FLOAT_EQ(both.Panel()->anchorMin().x, 0.1f);
  EXPECT_FLOAT_EQ(both.Panel()->anchorMin().y, 0.05f);
  EXPECT_FLOAT_EQ(both.Panel()->anchorMax().x, 0.9f);
  EXPECT_FLOAT_EQ(both.Panel()->anchorMax().y, 0.95f);
  // An axis that does not conform keeps the full 0 to 1 range, even though the safe area is inset
  // there.
  auto& yOnly = Make(false, true);
  EXPECT_EQ(yOnly.Panel()->anchorMin().x, 0.0f);
  EXPECT_EQ(yOnly.Panel()->anchorMax().x, 1.0f);
  EXPECT_FLOAT_EQ(yOnly.Panel()->anchorMin().y, 0.05f);
  EXPECT_FLOAT_EQ(yOnly.Panel()->anchorMax().y, 0.95f);
}

TEST_F(SafeAreaTest, AppliesAgainOnlyWhenTheScreenChanges) {
  auto& area = Make();
  e.RunFrames(3);
  EXPECT_EQ(Applied(), 1);
  // A rotation: sides swapped, another orientation.
  engine::Screen::SetResolution(1920, 1080);
  // Resolution and orientation change together but lead to one more fit, not two.
  engine::Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
  e.RunFrames(3);
  EXPECT_EQ(Applied(), 2);
  EXPECT_EQ(area.Panel()->anchorMax(), glm::vec2(1, 1));
}

TEST_F(SafeAreaTest, AScreenWithoutASideIsNotDividedBy) {
  auto& area = Make();
  // With no width the fit is skipped and the old anchors stay; dividing 0 by 0 would leave NaN in
  // them.
  e.Get<engine::ScreenProfile>().width = 0;
  e.RunFrames(2);
  EXPECT_EQ(Applied(), 1);
  EXPECT_FALSE(std::isnan(area.Panel()->anchorMax().x));
  e.Get<engine::ScreenProfile>().width = 1080;
  // The width is back and the safe area has a new height, so the next frame fits again.
  engine::Screen::SetSafeArea(engine::Rect(0, 0, 1080, 1800));
  e.RunFrames(1);
  EXPECT_EQ(Applied(), 2);
}

TEST_F(SafeAreaTest, WithoutARectTransformItReportsAndRemovesItsObject) {
  auto& object = engine::GameObject::Create("Plain");
  // This object is active already, so the missing rectangle is reported during AddComponent,
  // before any frame.
  object.AddComponent<TeskFrameworkSafeArea>();
  EXPECT_EQ(log.MessagesTagged(kTag), std::vector<std::string>{"Cannot apply safe area - no RectTransform found on Plain"});
  // The log line is there at once, but the removal of the object is checked only after a frame.
  e.Step();
  EXPECT_EQ(engine::GameObject::Find("Plain"), nullptr);
}

TEST_F(SafeAreaTest, ARectangleReplacedAloneReadsAbsentAndItsSuccessorIsFitted) {
  engine::Screen::SetSafeArea(engine::Rect(108, 96, 864, 1728));
  auto& area = Make();
  auto& object = area.gameObject();
  // A plain transform in its place destroys the rectangle but not the object.
  object.AddComponent<engine::Transform>();
  // The screen changes while there is nothing to fit: no line is logged, and the object stays.
  engine::Screen::SetSafeArea(engine::Rect(0, 0, 1080, 1800));
  e.RunFrames(3);
  EXPECT_EQ(area.Panel(), nullptr);
  EXPECT_EQ(Applied(), 1);

  auto& rect = object.AddComponent<engine::RectTransform>();
  // One step finds the new rectangle and fits it, although the screen has not changed since it was
  // added.
  e.Step();
  EXPECT_EQ(area.Panel(), &rect);
  EXPECT_EQ(Applied(), 2);
  EXPECT_FLOAT_EQ(rect.anchorMax().y, 1800.0f / 1920.0f);
}

}  // namespace
}  // namespace Corvane::Framework
