/*
 * Drives a toggle with a sliding switch through taps and frames of fixed length, then checks where
 * the ball stands, which background colour shows and which label is opaque. The fixture builds the
 * whole switch under the stage's canvas, and the tests that look at the ball step the engine once
 * before they do so. Frame counts come from the component's own delay and duration constants, so a
 * change of timing carries over to the tests. A second fixture builds the same switch with no
 * toggle beside it.
 */
#include "template/ui/buttons/CustomToggleButtonBehaviour.h"

#include <gtest/gtest.h>

#include "engine/testing/Touches.h"
#include "engine/tween/Tween.h"
#include "tests/template/ui/buttons/ButtonSupport.h"

namespace Corvane {
namespace {

using testing::ButtonStage;
using testing::FramesToReach;
using testing::kDt;

// The marks differ in x alone, so a ball on its way is recognised by its x. Neither is at the
// origin, which tells a ball that was never placed from one resting on a mark.
constexpr glm::vec3 kOnMark{60, 0, 0};
constexpr glm::vec3 kOffMark{-60, 0, 0};
using Switch = CustomToggleButtonBehaviour;
// Both counts start at the click: the slide's count already includes the delay.
const int kDelayFrames = FramesToReach(Switch::kSlideDelay);
const int kSlideFrames = FramesToReach(Switch::kSlideDelay + Switch::kSlideDuration);

// A toggle with a sliding switch: the ball, its two marks, the background and the two labels.
class CustomToggleTest : public ::testing::Test {
 protected:
  // With withToggle false only the DefaultToggleButton is left out and toggle stays null; the
  // button and all parts of the switch are still made.
  explicit CustomToggleTest(bool withToggle = true) {
    engine::testing::SceneBuilder scene;
    engine::testing::UiObject root("Switch", stage.canvas);
    root.Size({200, 100}).AddImage().AddButton();
    if (withToggle) toggle = &root.object().AddComponent<DefaultToggleButton>();
    // Marks and ball are children of the same root, so their local positions can be compared
    // directly.
    auto mark = [&](const char* name, glm::vec3 at) {
      engine::testing::UiObject m(name, root.object());
      m.transform().SetLocalPosition(at);
      return engine::Ref<engine::Transform>(m.transform());
    };
    slider = &root.object().AddComponent<Switch>([&](Switch& s) {
      s.ball = engine::Ref<engine::Transform>(engine::testing::UiObject("Ball", root.object()).transform());
      s.ballOnPosition = mark("OnMark", kOnMark);
      s.ballOffPosition = mark("OffMark", kOffMark);
      s.background = engine::Ref<engine::Image>(
          engine::testing::UiObject("Background", root.object()).AddImage(false).Get<engine::Image>());
      s.onText = engine::Ref<engine::Text>(engine::testing::UiObject("On", root.object()).AddText("ON").Get<engine::Text>());
      s.offText =
          engine::Ref<engine::Text>(engine::testing::UiObject("Off", root.object()).AddText("OFF").Get<engine::Text>());
    });
  }

  void Tap() { engine::testing::Tap(engine, slider->gameObject(), kDt); }
  glm::vec3 Ball() const { return slider->ball->localPosition(); }
  // The comparison is exact, so it holds only with the slide finished or not begun, never halfway.
  void ExpectShows(bool on) const {
    EXPECT_EQ(Ball(), on ? kOnMark : kOffMark);
    EXPECT_EQ(slider->background->color, on ? slider->onBackgroundColor : slider->offBackgroundColor);
    EXPECT_EQ(slider->onText->alpha(), on ? 1.0f : 0.0f);
    EXPECT_EQ(slider->offText->alpha(), on ? 0.0f : 1.0f);
  }

  engine::Engine engine;
  ButtonStage stage;
  DefaultToggleButton* toggle = nullptr;
  Switch* slider = nullptr;
};

TEST_F(CustomToggleTest, TheDefaultColoursAreTheirCodesReadAsBytes) {
  // Worked out as byte / 255: 234, 250, 231 is EAFAE7 in hex, and 243 three times is F3F3F3.
  EXPECT_EQ(slider->onBackgroundColor, (engine::Color{234 / 255.0f, 250 / 255.0f, 231 / 255.0f, 1.0f}));
  EXPECT_EQ(slider->offBackgroundColor, (engine::Color{243 / 255.0f, 243 / 255.0f, 243 / 255.0f, 1.0f}));
}

TEST_F(CustomToggleTest, ItStartsOnTheToggleStateAndInitializeShowsEitherStateAtOnce) {
  engine.Step(kDt);
  ExpectShows(false);
  // No frame runs between Initialize and the check, so a state that slid into place would fail
  // here.
  slider->Initialize(true);
  ExpectShows(true);
  slider->Initialize(false);
  ExpectShows(false);
}

TEST_F(CustomToggleTest, AClickSlidesAfterTheDelayWithTheLabelsFadedBeforeTheBallArrives) {
  engine.Step(kDt);
  Tap();
  // One frame short of the delay's end, the last moment at which the ball must not have moved.
  engine.RunFrames(kDelayFrames - 1, kDt);
  EXPECT_EQ(Ball(), kOffMark) << "still waiting";
  const int fadeFrames = FramesToReach(Switch::kSlideDelay + Switch::kTextFadeShare * Switch::kSlideDuration);
  // The three runs add up: (delay - 1) + (fade - delay + 1) gives the fade's frames, and the last
  // run brings the sum to the slide's.
  engine.RunFrames(fadeFrames - kDelayFrames + 1, kDt);
  EXPECT_EQ(slider->onText->alpha(), 1.0f);
  EXPECT_EQ(slider->offText->alpha(), 0.0f);
  EXPECT_GT(Ball().x, kOffMark.x);
  EXPECT_LT(Ball().x, kOnMark.x);
  engine.RunFrames(kSlideFrames - fadeFrames, kDt);
  ExpectShows(true);

  Tap();
  engine.RunFrames(kSlideFrames, kDt);
  ExpectShows(false);
}

TEST_F(CustomToggleTest, DisabledAndEnabledAgainItSlidesOncePerClick) {
  engine.Step(kDt);
  slider->SetEnabled(false);
  Tap();
  engine.RunFrames(kSlideFrames, kDt);
  EXPECT_EQ(Ball(), kOffMark) << "no handlers while disabled";
  slider->SetEnabled(true);
  Tap();
  // A single frame is too short for the slide to end, so its tween is still alive to be counted; a
  // second tween from a doubled handler would be counted with it.
  engine.Step(kDt);
  // One slide: one tween on the ball.
  EXPECT_EQ(engine::Tweens::Kill(*slider->ball.Get()), 1);
}

class CustomToggleWithoutToggle : public CustomToggleTest {
 protected:
  CustomToggleWithoutToggle() : CustomToggleTest(false) {}
};

TEST_F(CustomToggleWithoutToggle, AddsNoHandlersAndLeavesTheSwitchAsAuthored) {
  engine::testing::LogRecorder log(engine);
  engine.Step(kDt);
  Tap();
  engine.RunFrames(kSlideFrames, kDt);
  // The origin is the ball's authored place and neither of the marks.
  EXPECT_EQ(Ball(), glm::vec3(0.0f));
  EXPECT_EQ(log.CountErrors(), 0u);
}

}  // namespace
}  // namespace Corvane
