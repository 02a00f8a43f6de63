/*
 * Checks the sound, music and haptic toggles against the saved switches they stand for: what they
 * show at the start, what a click saves, and which sounds and pulses a click gives. The fixture
 * puts the services into the scene first; a test then makes a toggle, which reads its switch as it
 * starts, and taps it. The order inside a click matters throughout, since a switch saved before
 * the feedback is asked for decides whether that feedback happens.
 */
#include "template/ui/buttons/ServiceToggleButtons.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/testing/Touches.h"
#include "template/core/data/DataService.h"
#include "template/core/save/SaveService.h"
#include "template/ui/music/MusicService.h"
#include "tests/template/ui/buttons/ButtonSupport.h"
// After SceneBuilder.h, whose detail names it shadows.
#include "engine/testing/EventWatcher.h"

namespace Corvane {
namespace service_toggle_buttons_test {

using engine::HapticPreset;
using SaveSystem::SaveService;
using testing::ButtonStage;
using testing::Common;
using testing::kDt;
using testing::Presets;
using Played = std::map<std::string, int>;

// Written out as literals because saved settings are found by these strings: a renamed key would
// lose what is already stored, and the tests would show it.
constexpr const char* kSoundKey = "Tesk.SoundService.IsSoundEnabled";
constexpr const char* kMusicKey = "Tesk.MusicService.IsMusicEnabled";
constexpr const char* kHapticKey = "Tesk.DataService.IsHapticEnabled";

// The sound service of the stage, and the music and data services beside it.
class ServiceToggleTest : public ::testing::Test {
 public:
  // The fixture's members are public because the case table calls Toggle through a
  // ServiceToggleTest reference, which a derived test class may not do with protected members.
  ServiceToggleTest() {
    engine::testing::SceneBuilder scene;
    scene.Object("MusicService").Add<MusicSystem::MusicService>();
    scene.Object("DataService").Add<DataService>();
  }

  /// A toggle that says "ON" or "OFF", started.
  template <class T>
  T& Toggle() {
    auto& toggle = stage.Add<T>("Toggle", {}, [](T& t) {
      t.useText = true;
      engine::testing::UiObject label("Label", t);
      label.AddText("");
      t.buttonText = engine::Ref<engine::Text>(label.Get<engine::Text>());
    });
    // The frame lets the toggle start and show its state, so a test that wants a certain saved
    // value has to save it before calling Toggle.
    engine.Step(kDt);
    return toggle;
  }

  // Declared first so that it is built before the recorder and the stage and destroyed after them.
  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  ButtonStage stage;
};

TEST_F(ServiceToggleTest, EachToggleStartsOnItsSavedSwitchAndEveryClickSwitchesAndSavesIt) {
  struct Case {
    const char* key;
    // The lambdas spell out their return type, as they would otherwise return the toggle by value.
    std::function<BaseToggleButton&(ServiceToggleTest&)> make;
  } cases[] = {
      {kSoundKey, [](ServiceToggleTest& t) -> BaseToggleButton& { return t.Toggle<ToggleSoundButton>(); }},
      {kMusicKey, [](ServiceToggleTest& t) -> BaseToggleButton& { return t.Toggle<ToggleMusicButton>(); }},
      {kHapticKey, [](ServiceToggleTest& t) -> BaseToggleButton& { return t.Toggle<ToggleHapticButton>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // The services already exist when this is saved, so a toggle that shows "OFF" got the value
    // from the save and not from a copy taken when the services were made.
    SaveService::SetBool(c.key, false);
    BaseToggleButton& toggle = c.make(*this);
    EXPECT_FALSE(toggle.ToggleState());
    EXPECT_EQ(toggle.buttonText->text, "OFF");
    engine::testing::EventWatcher<> on(toggle.OnToggleOnEvent());
    engine::testing::EventWatcher<> off(toggle.OnToggleOffEvent());

    engine::testing::Tap(engine, toggle.gameObject(), kDt);
    // The fallback is the opposite of the expected value here and below, so a key that was never
    // saved fails the check.
    EXPECT_TRUE(SaveService::GetBool(c.key, false));
    EXPECT_TRUE(toggle.ToggleState());
    EXPECT_EQ(toggle.buttonText->text, "ON");
    EXPECT_EQ(on.Count(), 1u);

    engine::testing::Tap(engine, toggle.gameObject(), kDt);
    EXPECT_FALSE(SaveService::GetBool(c.key, true));
    EXPECT_EQ(toggle.buttonText->text, "OFF");
    EXPECT_EQ(off.Count(), 1u);
    EXPECT_EQ(on.Count(), 1u);
    // The next case puts its toggle in the same place, so this one is hidden to keep it from
    // taking the taps.
    toggle.gameObject().SetActive(false);
  }
}

TEST_F(ServiceToggleTest, TheSoundToggleSavesTheSwitchBeforeItsClickSoundIsAskedFor) {
  auto& toggle = Toggle<ToggleSoundButton>();
  ASSERT_TRUE(stage.sounds->IsSoundEnabled());
  engine::testing::Tap(engine, toggle.gameObject(), kDt);
  EXPECT_FALSE(SaveService::GetBool(kSoundKey, true));
  // Press and release sounded while sound was on; the click came after it was off.
  EXPECT_EQ(stage.Played(), (Played{{Common::ButtonDown, 1}, {Common::ButtonUp, 1}}));

  // Press and release now fall while sound is off, so their counts stay at one. The click turns
  // sound on first and is therefore heard.
  engine::testing::Tap(engine, toggle.gameObject(), kDt);
  EXPECT_EQ(stage.Played(), (Played{{Common::ButtonDown, 1}, {Common::ButtonUp, 1}, {Common::ButtonEnabled, 1}}));
}

TEST_F(ServiceToggleTest, TheHapticToggleClickPulsesOnlyWhenItTurnsHapticsOn) {
  auto& toggle = Toggle<ToggleHapticButton>();
  engine::testing::Tap(engine, toggle.gameObject(), kDt);
  EXPECT_FALSE(SaveService::GetBool(kHapticKey, true));
  // Haptics were already off when the click asked for its pulse, and the press and release gave
  // none.
  EXPECT_TRUE(Presets().empty());
  engine::testing::Tap(engine, toggle.gameObject(), kDt);
  EXPECT_EQ(Presets(), std::vector<HapticPreset>{HapticPreset::Selection});
}

}  // namespace service_toggle_buttons_test
}  // namespace Corvane
