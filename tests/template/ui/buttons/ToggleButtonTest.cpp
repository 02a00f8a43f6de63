/*
 * Checks the toggle's common behaviour through DefaultToggleButton: its state, its on and off
 * events, the click feedback and the parts that display the state. A test makes a toggle with
 * chosen parts in use, calls Initialize to set the starting state, then taps it and compares.
 * Initialize and a click both update the parts in use; the events and sounds are checked on
 * clicks.
 */
#include "template/ui/buttons/BaseToggleButton.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/testing/Touches.h"
#include "tests/template/ui/buttons/ButtonSupport.h"
// After SceneBuilder.h, whose detail names it shadows.
#include "engine/testing/EventWatcher.h"

namespace Corvane {
namespace toggle_button_test {

using engine::HapticPreset;
using testing::ButtonStage;
using testing::Common;
using testing::kDt;
using testing::Presets;
using Played = std::map<std::string, int>;

// The two sprites differ in name alone, which is what the tests compare.
const engine::Sprite kOnSprite{"SoundOn", {64, 64}, {32, 32}};
const engine::Sprite kOffSprite{"SoundOff", {64, 64}, {32, 32}};

// Everything is off by default, so a test names just the parts it wants in use.
struct Parts {
  bool useColor = false, useIcon = false, useText = false, useSceneObject = false;
};

// A toggle with an icon, a label and an on and an off object, using the parts it is told to.
DefaultToggleButton& MakeToggle(ButtonStage& stage, Parts parts) {
  // All parts are created and connected whatever the flags say, so a test can see that an unused
  // part is hidden and left unchanged, not merely absent.
  return stage.Add<DefaultToggleButton>("Toggle", {}, [&](DefaultToggleButton& t) {
    engine::testing::UiObject icon("Icon", t);
    icon.Size({64, 64}).AddImage(false);
    engine::testing::UiObject label("Label", t);
    label.AddText("");
    t.buttonIcon = engine::Ref<engine::Image>(icon.Get<engine::Image>());
    t.buttonText = engine::Ref<engine::Text>(label.Get<engine::Text>());
    t.enabledSceneObject = engine::Ref<engine::GameObject>(engine::testing::UiObject("On", t).object());
    t.disabledSceneObject = engine::Ref<engine::GameObject>(engine::testing::UiObject("Off", t).object());
    t.enabledIcon = kOnSprite;
    t.disabledIcon = kOffSprite;
    t.useColor = parts.useColor;
    t.useIcon = parts.useIcon;
    t.useText = parts.useText;
    t.useSceneObject = parts.useSceneObject;
  });
}

class ToggleButtonTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  ButtonStage stage;
};

TEST_F(ToggleButtonTest, AnOffToggleClickedPlaysTheDisabledSoundTurnsOnAndSaysOn) {
  auto& toggle = MakeToggle(stage, {.useText = true});
  toggle.Initialize(false);
  EXPECT_EQ(toggle.buttonText->text, "OFF");
  // The watchers are attached after Initialize, so their counts belong to the taps.
  engine::testing::EventWatcher<> on(toggle.OnToggleOnEvent());
  engine::testing::EventWatcher<> off(toggle.OnToggleOffEvent());

  engine::testing::Tap(engine, toggle.gameObject(), kDt);
  // The click sound tells the state before the switch.
  EXPECT_EQ(stage.Played(), (Played{{Common::ButtonDown, 1}, {Common::ButtonUp, 1}, {Common::ButtonDisabled, 1}}));
  EXPECT_TRUE(toggle.ToggleState());
  EXPECT_EQ(on.Count(), 1u);
  EXPECT_EQ(off.Count(), 0u);
  EXPECT_EQ(toggle.buttonText->text, "ON");

  // This tap starts from on, so its sound is the enabled one although it leaves the toggle off.
  // ToggleSettingsButton does the reverse and sounds the state it arrives at.
  engine::testing::Tap(engine, toggle.gameObject(), kDt);
  // A sound that was never played has no entry, and at() then throws, which fails the test.
  EXPECT_EQ(stage.Played().at(Common::ButtonEnabled), 1);
  EXPECT_FALSE(toggle.ToggleState());
  EXPECT_EQ(off.Count(), 1u);
  EXPECT_EQ(toggle.buttonText->text, "OFF");
}

TEST_F(ToggleButtonTest, InitializeShowsOnlyThePartsInUseAndTheStateOnThem) {
  // The tint is applied to the icon, so using colour alone is enough to show the icon. The state
  // decides visibility for the two scene objects only: "objects on" shows the first and "objects
  // off" the second.
  struct Case {
    const char* name;
    Parts parts;
    bool state;
    bool iconShown, textShown, onShown, offShown;
  } cases[] = {
      {"colour", {.useColor = true}, false, true, false, false, false},
      {"icon", {.useIcon = true}, true, true, false, false, false},
      {"text", {.useText = true}, true, false, true, false, false},
      {"objects on", {.useSceneObject = true}, true, false, false, true, false},
      {"objects off", {.useSceneObject = true}, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The toggles of all cases pile up in one place on the stage, which does no harm because
    // nothing is tapped here.
    auto& toggle = MakeToggle(stage, c.parts);
    toggle.Initialize(c.state);
    EXPECT_EQ(toggle.ToggleState(), c.state);
    EXPECT_EQ(toggle.buttonIcon->gameObject().activeSelf(), c.iconShown);
    EXPECT_EQ(toggle.buttonText->gameObject().activeSelf(), c.textShown);
    EXPECT_EQ(toggle.enabledSceneObject->activeSelf(), c.onShown);
    EXPECT_EQ(toggle.disabledSceneObject->activeSelf(), c.offShown);
    // Only the parts in use change.
    EXPECT_EQ(toggle.buttonIcon->color, c.parts.useColor ? toggle.disabledColor : engine::Color::White());
    // The expectations lean on the table: colour is used only in an off case, icon and text only
    // in on cases. A case with the other state needs them extended. An unused icon keeps a sprite
    // with no name.
    EXPECT_EQ(toggle.buttonIcon->sprite.name, c.parts.useIcon ? kOnSprite.name : "");
    EXPECT_EQ(toggle.buttonText->text, c.parts.useText ? "ON" : "");
  }
}

TEST_F(ToggleButtonTest, ColourAndIconFollowEveryClick) {
  auto& toggle = MakeToggle(stage, {.useColor = true, .useIcon = true});
  toggle.Initialize(true);
  EXPECT_EQ(toggle.buttonIcon->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(toggle.buttonIcon->sprite.name, kOnSprite.name);
  engine::testing::Tap(engine, toggle.gameObject(), kDt);
  // Off is the same white at an alpha of 0.2, so the icon is dimmed, not recoloured.
  EXPECT_EQ(toggle.buttonIcon->color, (engine::Color{1, 1, 1, 0.2f}));
  EXPECT_EQ(toggle.buttonIcon->sprite.name, kOffSprite.name);
}

TEST_F(ToggleButtonTest, MissingPartsAreSkipped) {
  // All four parts are in use but none is connected, so every update has to cope with an empty
  // reference while the state still switches.
  auto& bare = stage.Add<DefaultToggleButton>("Bare", {0, 300}, [](DefaultToggleButton& t) {
    t.useColor = t.useIcon = t.useText = t.useSceneObject = true;
  });
  bare.Initialize(false);
  engine::testing::Tap(engine, bare.gameObject(), kDt);
  EXPECT_TRUE(bare.ToggleState());

  // One sprite missing: the icon keeps what it shows; one object missing: the other keeps its state.
  auto& half = MakeToggle(stage, {.useIcon = true, .useSceneObject = true});
  // Emptied after the toggle is made and before Initialize(false), which would otherwise put this
  // sprite on the icon.
  half.disabledIcon = {};
  half.buttonIcon->sprite = {"Authored", {64, 64}, {32, 32}};
  half.disabledSceneObject = {};
  // Hidden first, so that the check below shows Initialize turning it on. With both objects
  // present an off toggle hides this one, as in "objects off"; with its partner missing, the
  // switching by state does not take place.
  half.enabledSceneObject->SetActive(false);
  half.Initialize(false);
  EXPECT_EQ(half.buttonIcon->sprite.name, "Authored");
  EXPECT_TRUE(half.enabledSceneObject->activeSelf()) << "shown as a part in use, not switched by the state";
  EXPECT_EQ(log.CountErrors(), 0u);
}

// Being non-interactable changes the feedback and holds back the pointer-click event, but the
// state, the on event and the label go on as with any tap. Code that must not react to such a
// toggle cannot rely on the toggle events staying silent.
TEST_F(ToggleButtonTest, ANonInteractableToggleStillSwitchesWithTheInactiveSoundAndWarning) {
  auto& toggle = MakeToggle(stage, {.useText = true});
  toggle.Initialize(false);
  toggle.SetInteractable(false);
  engine::testing::EventWatcher<> on(toggle.OnToggleOnEvent());
  engine::testing::EventWatcher<> clicked(toggle.OnPointerClickEvent());
  engine::testing::Tap(engine, toggle.gameObject(), kDt);
  EXPECT_EQ(stage.Played().at(Common::ButtonInactive), 1);
  EXPECT_EQ(Presets(), std::vector<HapticPreset>{HapticPreset::Warning});
  EXPECT_TRUE(toggle.ToggleState());
  EXPECT_EQ(on.Count(), 1u);
  EXPECT_EQ(clicked.Count(), 0u);
  EXPECT_EQ(toggle.buttonText->text, "ON");
}

}  // namespace toggle_button_test
}  // namespace Corvane
