/*
 * Checks an arrow button that opens and closes a settings strip, by tap, by direct call and by
 * itself after a wait. Opening makes the strip taller and gives the arrow half a turn, and closing
 * undoes both; the open state changes at once while size and turn follow over the animation. The
 * tests count frames from fixed timings, which the first test compares with the component's
 * defaults.
 */
#include "template/ui/buttons/ToggleSettingsButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/testing/Touches.h"
#include "tests/template/ui/buttons/ButtonSupport.h"
// After SceneBuilder.h, whose detail names it shadows.
#include "engine/testing/EventWatcher.h"

namespace Corvane {
namespace {

using testing::ButtonStage;
using testing::Common;
using testing::FramesToReach;
using testing::kDt;

// Only the height changes, from 128 to 256, so a strip in motion is judged by its y.
constexpr glm::vec2 kClosed{128, 128};
constexpr glm::vec2 kOpen{128, 256};
constexpr float kAnim = 0.3f;
constexpr float kAutoClose = 5.0f;
const int kAnimFrames = FramesToReach(kAnim);
const int kAutoCloseFrames = FramesToReach(kAutoClose);

/// The arrow's turn about z in [0, 360).
float Turn(const engine::Transform& icon) {
  const float z = std::fmod(icon.localEulerAngles().z, 360.0f);
  // fmod keeps the sign, so -180 has to become 180. The small margin leaves a rounding error such
  // as -0.005 near zero, where adding 360 would give 359.995 and fail the comparisons with 0.
  return z < -0.01f ? z + 360.0f : z;
}

// A strip holding the arrow button, closed, with the authored timings.
class ToggleSettingsButtonTest : public ::testing::Test {
 protected:
  ToggleSettingsButtonTest() {
    engine::testing::SceneBuilder scene;
    strip = &engine::testing::UiObject("Strip", stage.canvas).Size(kClosed).rect();
    engine::testing::UiObject arrow("Arrow", *strip);
    arrow.Size({128, 128}).AddImage().AddButton();
    // The icon is a child of the arrow button, so turning it leaves the tapped button itself in
    // place.
    engine::testing::UiObject icon("Icon", arrow.object());
    icon.Size({64, 64}).AddImage(false);
    // Just the two references are filled in; sizes and timings keep the component's defaults.
    button = &arrow.object().AddComponent<ToggleSettingsButton>([&](ToggleSettingsButton& b) {
      b.iconTransform = engine::Ref<engine::RectTransform>(icon.rect());
      b.parentTransform = engine::Ref<engine::RectTransform>(*strip);
    });
  }

  void Tap() { engine::testing::Tap(engine, button->gameObject(), kDt); }
  const engine::Transform& Icon() const { return *button->iconTransform.Get(); }

  engine::Engine engine;
  ButtonStage stage;
  engine::RectTransform* strip = nullptr;
  ToggleSettingsButton* button = nullptr;
};

TEST_F(ToggleSettingsButtonTest, AClickOpensTheStripAndTurnsTheArrowAndASecondClosesIt) {
  EXPECT_EQ(button->animDuration, kAnim);
  EXPECT_EQ(button->autoCloseWaitTime, kAutoClose);
  EXPECT_EQ(button->minSize, kClosed);
  EXPECT_EQ(button->maxSize, kOpen);
  engine::testing::EventWatcher<> opened(button->OnToggleOnEvent());
  engine::testing::EventWatcher<> closed(button->OnToggleOffEvent());

  Tap();
  EXPECT_TRUE(button->IsOpen());
  EXPECT_EQ(opened.Count(), 1u);
  // The click sound tells the state it switched to.
  EXPECT_EQ(stage.Played().at(Common::ButtonEnabled), 1);
  engine.RunFrames(kAnimFrames / 2, kDt);
  const glm::vec2 between = strip->sizeDelta();
  EXPECT_GT(between.y, kClosed.y);
  EXPECT_LT(between.y, kOpen.y);
  EXPECT_EQ(between.y, std::round(between.y)) << "snapped to whole units";
  // Half the frames have run; this goes to one frame before the end, and the single step below
  // completes the count.
  engine.RunFrames(kAnimFrames - kAnimFrames / 2 - 1, kDt);
  EXPECT_NE(Turn(Icon()), 180.0f) << "still turning";
  engine.Step(kDt);
  EXPECT_EQ(strip->sizeDelta(), kOpen);
  EXPECT_NEAR(Turn(Icon()), 180.0f, 0.01f);

  Tap();
  EXPECT_FALSE(button->IsOpen());
  EXPECT_EQ(closed.Count(), 1u);
  EXPECT_EQ(stage.Played().at(Common::ButtonDisabled), 1);
  engine.RunFrames(kAnimFrames, kDt);
  EXPECT_EQ(strip->sizeDelta(), kClosed);
  EXPECT_NEAR(Turn(Icon()), 0.0f, 0.01f);
}

TEST_F(ToggleSettingsButtonTest, AnOpenStripClosesByItselfAfterTheWait) {
  engine::testing::EventWatcher<> closed(button->OnToggleOffEvent());
  Tap();
  engine.RunFrames(kAutoCloseFrames - 1, kDt);
  EXPECT_TRUE(button->IsOpen());
  engine.Step(kDt);
  EXPECT_FALSE(button->IsOpen());
  // The scene's off event belongs to clicks.
  EXPECT_EQ(closed.Count(), 0u);
  // The strip is already marked closed, but it still needs the length of the animation to get back
  // to its closed size.
  engine.RunFrames(kAnimFrames, kDt);
  EXPECT_EQ(strip->sizeDelta(), kClosed);
  EXPECT_NEAR(Turn(Icon()), 0.0f, 0.01f);
}

TEST_F(ToggleSettingsButtonTest, ClosedByHandAndOpenedAgainItStaysOpenAFullWaitAfterTheSecondOpening) {
  Tap();
  // The first opening's timer would end about 3 seconds after the second opening. The run below
  // lasts just under 5, so a timer that survived the close would be noticed.
  engine.RunFor(2.0, kDt);
  Tap();
  ASSERT_FALSE(button->IsOpen());
  Tap();
  ASSERT_TRUE(button->IsOpen());
  engine.RunFrames(kAutoCloseFrames - 1, kDt);
  EXPECT_TRUE(button->IsOpen()) << "the first opening's close was dropped";
  engine.Step(kDt);
  EXPECT_FALSE(button->IsOpen());
}

TEST_F(ToggleSettingsButtonTest, OpeningAnOpenStripOrClosingAClosedOneDoesNothing) {
  // A close that ran regardless would turn the arrow away from 0, which the check on the icon
  // catches.
  button->CloseSettings();
  engine.RunFrames(kAnimFrames, kDt);
  EXPECT_EQ(strip->sizeDelta(), kClosed);
  EXPECT_NEAR(Turn(Icon()), 0.0f, 0.01f);

  button->OpenSettings();
  engine.RunFor(1.0, kDt);
  // Time since the first opening adds up to 1 second, plus the animation, plus the run below,
  // which is 5 seconds less one frame. Two more frames then pass the 5-second mark, whereas a
  // timer restarted here would hold the strip open until about 6.
  button->OpenSettings();
  engine.RunFrames(kAnimFrames, kDt);
  EXPECT_NEAR(Turn(Icon()), 180.0f, 0.01f) << "turned once";
  // The second call started no timer of its own: the first one closes it.
  engine.RunFor(kAutoClose - 1.0 - kAnimFrames * kDt - kDt, kDt);
  EXPECT_TRUE(button->IsOpen());
  engine.RunFor(2 * kDt, kDt);
  EXPECT_FALSE(button->IsOpen());
}

}  // namespace
}  // namespace Corvane
