/*
 * Taps real UI buttons and checks what a press, release and click set off: sounds, haptic pulses,
 * log lines and events. ButtonStage supplies the canvas and a sound service whose play counts
 * Played() gathers by name, while Presets() reads the haptic pulses. The standalone sound and
 * haptic add-ons go through the same tap, and unlike the button itself they ignore whether it is
 * interactable. Tests with a table build an engine and stage for each row, so that counts start
 * from zero.
 */
#include "template/ui/buttons/BaseButton.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/testing/Touches.h"
#include "template/ui/buttons/ButtonAddOns.h"
#include "tests/template/ui/buttons/ButtonSupport.h"
// After SceneBuilder.h, whose detail names it shadows.
#include "engine/testing/EventWatcher.h"

namespace Corvane {
namespace base_button_test {

using engine::HapticPreset;
using testing::ButtonStage;
using testing::Common;
using testing::kDt;
using testing::Presets;
using Played = std::map<std::string, int>;

// Members are built in this order, and both the recorder and the stage need the engine to exist
// first. GoogleTest doesn't allow TEST and TEST_F in one suite, so tests that bring their own
// engine use other suite names.
class BaseButtonTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  ButtonStage stage;
};

TEST(BaseButton, ATapPlaysPressReleaseAndClickSoundsPulsesLogsAndRaisesItsEvents) {
  struct Case {
    bool interactable;
    const char* clickSound;
    HapticPreset preset;
    int clicks;
  } cases[] = {
      {true, Common::ButtonTap, HapticPreset::Selection, 1},
      // An inactive button still answers the finger, so the player knows it was touched.
      {false, Common::ButtonInactive, HapticPreset::Warning, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interactable ? "interactable" : "not interactable");
    engine::Engine local;
    engine::testing::LogRecorder lines(local);
    ButtonStage here;
    // The description is set before the button wakes, and it is the text the log line is expected
    // to carry.
    auto& button = here.Add<DefaultButton>("Play", {}, [](DefaultButton& b) { b.description = "Play"; });
    button.SetInteractable(c.interactable);
    engine::testing::EventWatcher<> clicked(button.OnPointerClickEvent());
    engine::testing::EventWatcher<> down(button.OnPointerDownEvent());
    engine::testing::EventWatcher<> up(button.OnPointerUpEvent());

    engine::testing::Tap(local, button.gameObject(), kDt);

    // Played() lists every button sound that was heard, so comparing the whole map also rules out
    // extra ones, such as the tap sound on an inactive button.
    EXPECT_EQ(here.Played(), (Played{{Common::ButtonDown, 1}, {Common::ButtonUp, 1}, {c.clickSound, 1}}));
    EXPECT_EQ(Presets(), std::vector<HapticPreset>{c.preset});
    // An inactive button raises no click event, yet its down and up events still come through.
    EXPECT_EQ(clicked.Count(), static_cast<std::size_t>(c.clicks));
    EXPECT_EQ(down.Count(), 1u);
    EXPECT_EQ(up.Count(), 1u);
    EXPECT_EQ(lines.Contains("Button clicked: Play"), c.interactable);
  }
}

TEST_F(BaseButtonTest, EachSwitchOffLeavesOutItsOwnStepOnly) {
  // playUpSound stays at its default, so the release sound is the one left. The click event has no
  // switch here and must still arrive.
  auto& button = stage.Add<DefaultButton>("Quiet", {}, [](DefaultButton& b) {
    b.playClickSound = false;
    b.playDownSound = false;
    b.triggerHaptic = false;
    b.logEvent = false;
  });
  engine::testing::EventWatcher<> clicked(button.OnPointerClickEvent());
  engine::testing::Tap(engine, button.gameObject(), kDt);
  EXPECT_EQ(stage.Played(), (Played{{Common::ButtonUp, 1}}));
  EXPECT_TRUE(Presets().empty());
  EXPECT_FALSE(log.Contains("Button clicked"));
  EXPECT_EQ(clicked.Count(), 1u);
}

TEST_F(BaseButtonTest, TheDescriptionIsTheClassNameWhileEmpty) {
  auto& button = stage.Add<DefaultButton>("Unnamed");
  EXPECT_EQ(button.Description(), "DefaultButton");
  engine::testing::Tap(engine, button.gameObject(), kDt);
  EXPECT_TRUE(log.Contains("Button clicked: DefaultButton"));
  // Changed after waking, and the next call returns it, so the class name is a fallback worked out
  // when asked and is not stored.
  button.description = "Open shop";
  EXPECT_EQ(button.Description(), "Open shop");
}

TEST_F(BaseButtonTest, SetInteractableAndSetActiveReachTheUiButtonAndTheObject) {
  auto& button = stage.Add<DefaultButton>("Play");
  // Stops the test here if there is no UI button, since the lines below dereference it.
  ASSERT_NE(button.button(), nullptr);
  button.SetInteractable(false);
  EXPECT_FALSE(button.button()->interactable);
  EXPECT_FALSE(button.IsInteractable());
  button.SetInteractable();
  EXPECT_TRUE(button.IsInteractable());
  button.SetActive(false);
  EXPECT_FALSE(button.gameObject().activeSelf());
  button.SetActive();
  EXPECT_TRUE(button.gameObject().activeSelf());
}

TEST(BaseButtonWithoutSounds, SkipsEverySoundWithoutALogLine) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  // Passing false leaves out the sound service, so there is nothing to play through. The recorder
  // is already running and would catch a complaint from any later step.
  ButtonStage stage(false);
  auto& button = stage.Add<DefaultButton>("Play", {}, [](DefaultButton& b) { b.description = "Play"; });
  engine::testing::EventWatcher<> clicked(button.OnPointerClickEvent());
  engine::testing::Tap(engine, button.gameObject(), kDt);
  EXPECT_EQ(clicked.Count(), 1u);
  EXPECT_EQ(Presets(), std::vector<HapticPreset>{HapticPreset::Selection});
  // The whole log is compared, so one warning about missing sounds would fail the test.
  EXPECT_EQ(log.Messages(), std::vector<std::string>{"Button clicked: Play"});
}

TEST_F(BaseButtonTest, TheHapticAddOnPulsesItsPresetOnPressAndOnReleaseWhateverTheButton) {
  auto& haptic = stage.Add<ButtonHaptic>("Buzz", {}, [](ButtonHaptic& h) { h.hapticPresetType = HapticPreset::MediumImpact; });
  haptic.GetComponent<engine::Button>()->interactable = false;
  engine::testing::Tap(engine, haptic.gameObject(), kDt);
  // One tap gives two equal pulses, one for the press and one for the release, although the UI
  // button is not interactable.
  EXPECT_EQ(Presets(), (std::vector<HapticPreset>{HapticPreset::MediumImpact, HapticPreset::MediumImpact}));
  EXPECT_EQ(stage.Add<ButtonHaptic>("Default").hapticPresetType, HapticPreset::SoftImpact);
  haptic.HapticFix();
  // Two presets from the tap and one from HapticFix make three. The last is a plain vibration,
  // which Presets() would leave out, so the raw list is read; the assertion also guards back()
  // against an empty list.
  ASSERT_EQ(engine::Haptics::Pulses().size(), 3u);
  EXPECT_EQ(engine::Haptics::Pulses().back().kind, engine::HapticPulse::Kind::Vibration);
}

TEST(ButtonSound, TheSoundAddOnPlaysTheSoundsItIsSetTo) {
  struct Case {
    bool tap, down, up;
    Played played;
  } cases[] = {
      {true, false, false, {{Common::ButtonTap, 1}}},
      {false, true, true, {{Common::ButtonDown, 1}, {Common::ButtonUp, 1}}},
      {true, true, true, {{Common::ButtonDown, 1}, {Common::ButtonUp, 1}, {Common::ButtonTap, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Describe(c.tap, c.down, c.up));
    engine::Engine local;
    ButtonStage here;
    // The switches are set before the add-on wakes. All three are assigned in each row, so no
    // default plays a part.
    auto& sound = here.Add<ButtonSound>("Sound", {}, [&](ButtonSound& s) {
      s.playTapSound = c.tap;
      s.playDownSound = c.down;
      s.playUpSound = c.up;
    });
    // Not interactable: the add-on does not look.
    sound.GetComponent<engine::Button>()->interactable = false;
    engine::testing::Tap(local, sound.gameObject(), kDt);
    EXPECT_EQ(here.Played(), c.played);
  }
}

}  // namespace base_button_test
}  // namespace Corvane
