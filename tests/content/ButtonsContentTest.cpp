// The authored buttons of the game scene, tapped as a player would: the play menu's settings
// strip, its toggles and its settings button, its level label, and the fail menu's ad badge.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "content/Content.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Touches.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Text.h"
#include "framework/ads/IAdProvider.h"
#include "framework/ads/PlaceholderAdService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"
#include "template/ui/buttons/ToggleSettingsButton.h"
#include "template/ui/menus/GameMenus.h"
#include "template/ui/menus/MenuService.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/popups/SettingsPopup.h"
#include "template/ui/sound/SoundService.h"
#include "template/ui/sound/SoundType.h"
#include "tests/support/framework/ScriptedAds.h"

namespace Corvane::Content {
namespace buttons_content_test {

// Drives the real game scene through simulated taps and watches the play menu's strip, its toggles
// and the fail menu's ad badge. The fixture registers the content, swaps the ad service for a
// scripted one and boots the scenes; each test then calls UntilPlaying before it touches anything.
// Taps and waits advance the engine with one shared fixed step, and results are read from the
// scene objects, the save service and the haptics library.
constexpr double kDt = 1.0 / 64.0;
// The limit for a wait in simulated time: at most 20 * 64 = 1280 steps of kDt.
constexpr double kWaitSeconds = 20.0;
// The toggle tests read the saved settings under these literal keys, so a renamed key must be
// changed here too.
constexpr const char* kSoundKey = "Tesk.SoundService.IsSoundEnabled";
constexpr const char* kMusicKey = "Tesk.MusicService.IsMusicEnabled";
constexpr const char* kHapticKey = "Tesk.DataService.IsHapticEnabled";

// Holds a booted game whose ads are controlled by the test through the ad and rewarded pointers.
class ButtonsContentTest : public ::testing::Test {
 protected:
  ButtonsContentTest() {
    RegisterContent(engine);
    // Hooked in before Boot and before the container is used below, so that the scripted service
    // is the one everything resolves.
    engine.Get<ProjectContext>().Composed += [](engine::di::Container& c) { Framework::testing::UseScriptedAdService(c); };
    engine::SceneManager::Boot();
    auto& container = engine.Get<ProjectContext>().Container();
    // The cast gives the scripted type behind the interface, whose extra methods let a test decide
    // when an ad is ready.
    ad = std::dynamic_pointer_cast<Framework::testing::ScriptedAdService>(container.Resolve<Framework::Ads::IAdProvider>());
    rewarded = std::dynamic_pointer_cast<Framework::testing::ScriptedRewardedVideoAd>(
        container.Resolve<Framework::Ads::RewardedVideoAd>());
    ad->SdkInitialized();
  }

  /// Runs until the level is being played with the play menu fully shown.
  bool UntilPlaying() {
    return engine.RunUntil(
        [] {
          // Asked again on each step, since the menu service does not exist until its scene is up.
          auto* menus = Tesk::HasService<MenuSystem::MenuService>() ? Tesk::GetService<MenuSystem::MenuService>() : nullptr;
          auto* play = menus ? dynamic_cast<MenuSystem::GamePlayMenu*>(menus->CurrentMenu()) : nullptr;
          return play && play->IsVisible();
        },
        kWaitSeconds, kDt);
  }
  engine::GameObject& Find(const char* name) {
    engine::GameObject* found = engine::GameObject::Find(name);
    // Throws instead of returning null, so callers can chain on the result; the test framework
    // reports the exception as a failure of that test.
    if (!found) throw std::runtime_error(std::string("no object ") + name);
    return *found;
  }
  void Tap(const char* name) { engine::testing::Tap(engine, Find(name), kDt); }

  // Declared before the ad pointers: members are destroyed in reverse order, so the fixture lets
  // go of the ads before the engine ends.
  engine::Engine engine;
  std::shared_ptr<Framework::testing::ScriptedAdService> ad;
  std::shared_ptr<Framework::testing::ScriptedRewardedVideoAd> rewarded;
};

TEST_F(ButtonsContentTest, ThePlayMenusStripOpensOnItsArrowAndFoldsByItself) {
  ASSERT_TRUE(UntilPlaying());
  auto* arrow = Find("SettingsArrow").GetComponent<ToggleSettingsButton>();
  ASSERT_NE(arrow, nullptr);
  EXPECT_FALSE(Find("SettingsStrip").transform().Find("Items")->gameObject().activeSelf());

  auto* opened = Tesk::GetService<SoundSystem::SoundService>()->Get(SoundSystem::SoundType::Common::ButtonEnabled);
  ASSERT_NE(opened, nullptr);
  Tap("SettingsArrow");
  EXPECT_TRUE(arrow->IsOpen());
  EXPECT_TRUE(Find("Items").activeSelf());
  EXPECT_TRUE(opened->AudioSource()->isPlaying()) << "the click sound of an opening strip";
  // One step more than the animation takes, so that it has reached its end and the size can be
  // compared exactly.
  engine.RunFor(arrow->animDuration + kDt, kDt);
  EXPECT_EQ(engine::testing::RectOf(Find("SettingsStrip")).sizeDelta(), arrow->maxSize);

  // At least animDuration + kDt + autoCloseWaitTime has now passed since the tap, which is longer
  // than the wait alone by one animation, and the strip must be back at its smallest size by then.
  engine.RunFor(arrow->autoCloseWaitTime, kDt);
  EXPECT_FALSE(arrow->IsOpen());
  EXPECT_FALSE(arrow->enabledSceneObject->activeSelf());
  EXPECT_EQ(engine::testing::RectOf(Find("SettingsStrip")).sizeDelta(), arrow->minSize);
  // Opening and folding the strip must leave the play menu as the current menu.
  EXPECT_NE(dynamic_cast<MenuSystem::GamePlayMenu*>(Tesk::GetService<MenuSystem::MenuService>()->CurrentMenu()), nullptr);
  EXPECT_EQ(Find("GamePlayMenu").transform().Find("Level")->gameObject().GetComponent<engine::Text>()->text, "Level 1");
}

TEST_F(ButtonsContentTest, EachToggleOfTheStripSwitchesAndSavesItsSettingAndTheSettingsButtonOpensThePopup) {
  ASSERT_TRUE(UntilPlaying());
  Tap("SettingsArrow");
  // Half a second, 32 steps, lets the strip unfold before its toggles are tapped.
  engine.RunFor(0.5, kDt);

  struct Case {
    const char* toggle;
    const char* key;
  } cases[] = {{"SoundToggle", kSoundKey}, {"MusicToggle", kMusicKey}, {"HapticToggle", kHapticKey}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toggle);
    Tap(c.toggle);
    // The fallback is the opposite of the expected value here and two lines below, so a key that
    // was never written fails the check instead of passing by default.
    EXPECT_FALSE(SaveSystem::SaveService::GetBool(c.key, true));
    Tap(c.toggle);
    EXPECT_TRUE(SaveSystem::SaveService::GetBool(c.key, false));
  }
  // The haptic switch reaches the haptics library.
  Tap("HapticToggle");
  // The loop tapped this toggle twice and left it on, so this tap switches it off and the next one
  // on again.
  EXPECT_FALSE(engine::Haptics::HapticsActive());
  Tap("HapticToggle");
  EXPECT_TRUE(engine::Haptics::HapticsActive());

  Tap("SettingsButton");
  auto* popups = Tesk::GetService<PopupSystem::PopupService>();
  ASSERT_NE(popups, nullptr);
  EXPECT_TRUE(engine.RunUntil([&] { return popups->IsVisible<PopupSystem::SettingsPopup>(); }, kWaitSeconds, kDt));
}

TEST_F(ButtonsContentTest, TheFailMenusRetryShowsItsAdBadgeOnlyWhileARewardedAdIsReady) {
  ASSERT_TRUE(UntilPlaying());
  // The badge is reached by its path under the fail menu, although the play menu is the current
  // one.
  auto& badge = Find("GameFailMenu").transform().Find("Retry/AdBadge")->gameObject();
  EXPECT_FALSE(badge.activeSelf()) << "no ad at start";
  // No step is run between the ad's change and the check, so the badge has to follow within the
  // call itself and not on a later frame.
  rewarded->Load();
  EXPECT_TRUE(badge.activeSelf());
  rewarded->Fetch();
  EXPECT_FALSE(badge.activeSelf());
}

}  // namespace buttons_content_test
}  // namespace Corvane::Content
