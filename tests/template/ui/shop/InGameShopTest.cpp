/*
 * Drives the shop strip through its service, its buttons and a scripted ad, and checks the save,
 * the coins, the visuals and the change event. Showing a set spawns a strip, a button is picked
 * from it by index, and a tap or a direct OnButtonSelected starts the purchase or the ad. The
 * variants keep their unlocked and active switches in the save under a key made from their id, so
 * a test can prepare or check state without going through the strip. The engine has to exist
 * before the scene is built, and fades, delays and presses advance only as frames are run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Touches.h"
#include "engine/text/Culture.h"
#include "template/core/locator/Tesk.h"
#include "tests/template/ui/shop/ShopSupport.h"
// After SceneBuilder.h, whose detail names it shadows.
#include "engine/testing/EventWatcher.h"

namespace Corvane {
namespace in_game_shop_test {

using testing::AdAnswer;
using testing::FramesToReach;
using testing::kDt;
using testing::ShopScene;

// Positions of the buttons within a strip, as ButtonOf takes them. Tests cast the result to the
// button type belonging to the index with an unchecked static_cast, so a reordered strip needs
// these changed too.
constexpr std::size_t kDefault = 0, kBuyable = 1, kRewarded = 2;
// Frames that cover one whole fade. Tests that tap run these first, while those calling
// OnButtonSelected directly need not wait.
constexpr int kFadeFrames = FramesToReach(InGameShopService::kFadeDuration);

// An empty reference, or one whose object was destroyed, counts as not shown. Only the object's
// own switch is read, so an inactive parent goes unnoticed.
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
bool Clickable(InGameShopButtonBase& button) { return button.Button()->enabled(); }

TEST(UpgradeableObject, SaveKeysAreTheIdWithoutWhiteSpaceEscapedAndLowerCased) {
  engine::Engine engine;
  const std::string root = UpgradeableObject::kSaveKeyRoot;
  EXPECT_EQ(root, "com.corvane.dunmere.ingameshopdata.upgradeableObjects.");
  // The plus sign shows the steps: "A+B" is escaped to "A%2BB" and then lowered to "a%2bb", so the
  // hex digits end up in lower case as well. The white space to be dropped includes tabs, line
  // ends and the no-break space, not just the plain blank.
  struct Case {
    const char* id;
    const char* key;
  } cases[] = {
      {"Red Coat", "redcoat"},
      {"A+B", "a%2bb"},
      {" Tab\tand\u00a0Nbsp\n", "tabandnbsp"},
      {"HAT/2", "hat%2f2"},
      // A capital dotted I stays escaped bytes: no locale's lower-casing reaches a key.
      {"\u0130z", "%c4%b0z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(testing::Variant(c.id).SafeSaveKeyPrefix(), root + c.key);
  }
}

TEST(UpgradeableObject, SwitchesGoToTheSaveFileOnEveryReadAndWrite) {
  engine::Engine engine;
  // The variant is const and can still be activated and unlocked, because the switches live in the
  // save and not in the object.
  const UpgradeableObject coat = testing::Variant("Red Coat");
  const std::string key = coat.SafeSaveKeyPrefix();
  EXPECT_FALSE(coat.IsActive());
  EXPECT_FALSE(SaveSystem::SaveService::Has(key + ".isactive")) << "the default is not stored";
  coat.Activate();
  coat.Unlock();
  EXPECT_TRUE(SaveSystem::SaveService::GetBool(key + ".isactive", false));
  EXPECT_TRUE(SaveSystem::SaveService::GetBool(key + ".isunlocked", false));
  // Written behind the variant's back: IsActive has to see it at once, which a value cached in the
  // object would not.
  SaveSystem::SaveService::SetBool(key + ".isactive", false);
  EXPECT_FALSE(coat.IsActive());
  // Both ids reduce to "redcoat", so this separate variant sees the unlock made through the first
  // one. Two variants of a shop must therefore differ in more than case and spaces.
  EXPECT_TRUE(testing::Variant("redcoat").IsUnlocked()) << "ids that differ only in case and spaces share a key";
  coat.Lock();
  EXPECT_FALSE(coat.IsUnlocked());
}

TEST(UpgradeableObject, CanAffordComparesCurrencyZeroWithThePrice) {
  // The boundary is inclusive: 100 coins pay a price of 100 and 99 do not. Coins may be fractional
  // while prices are whole, and a price of 0 is affordable even with no coins.
  struct Case {
    double coins;
    std::int32_t price;
    bool affordable;
  } cases[] = {{100, 100, true}, {99, 100, false}, {0, 0, true}, {250.5, 250, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " for " + std::to_string(c.price));
    // Each case gets its own engine and scene, so the coins of one case cannot leak into the next.
    engine::Engine engine;
    ShopScene scene(c.coins);
    EXPECT_EQ(testing::Variant("Coat", c.price).CanAfford(), c.affordable);
  }
}

TEST(UpgradeableObject, CanAffordIsFalseWithoutACurrency) {
  engine::Engine engine;
  engine::testing::LogRecorder log(engine);
  // The price is 0 on purpose. With a currency present even an empty purse could pay it, so the
  // false can only come from the missing currency.
  EXPECT_FALSE(testing::Variant("Coat", 0).CanAfford()) << "no currency service";
  // The empty currency list is registered before the scene wakes, so the service starts up without
  // a currency 0.
  engine::Resources::RegisterAsset("TeskSettings", {{"currencyScriptables", engine::ordered_json::array()}});
  engine::testing::SceneBuilder scene;
  scene.Object("CurrencyService").Add<CurrencyService>();
  scene.Wake();
  EXPECT_FALSE(testing::Variant("Coat", 0).CanAfford()) << "a service without currency 0";
}

// The engine is declared first, so it is there for the recorder and the scene and, as members are
// destroyed in reverse, outlives both. The 100 coins exactly match the price used by the purchase
// test.
class InGameShopTest : public ::testing::Test {
 protected:
  explicit InGameShopTest(double coins = 100) : scene(coins) {}

  engine::Engine engine;
  engine::testing::LogRecorder log{engine};
  ShopScene scene;
};

// TEST_F default-constructs its fixture, so another amount of coins needs a class of its own. 99
// is one short of the price of 100.
class ShopWith99Coins : public InGameShopTest {
 protected:
  ShopWith99Coins() : InGameShopTest(99) {}
};

TEST_F(InGameShopTest, TheBuyableButtonShowsThePriceItCanPayAndBuyingTakesIt) {
  auto set = testing::CoatSet(100);
  auto& strip = scene.Show(set);
  auto& buyable = static_cast<InGameShopBuyableButton&>(ShopScene::ButtonOf(strip, kBuyable));
  EXPECT_TRUE(Shown(buyable.normalButton));
  EXPECT_FALSE(Shown(buyable.rewardedButton));
  EXPECT_EQ(buyable.purchaseText->text, "100");
  EXPECT_EQ(buyable.icon->sprite.name, "Red CoatIcon");
  engine.RunFrames(kFadeFrames, kDt);

  engine::testing::Tap(engine, buyable.gameObject(), kDt);
  // The price is taken in full: 100 - 100 = 0. The variant is then both unlocked and selected,
  // with no second tap.
  EXPECT_EQ(scene.Coins(), 0);
  EXPECT_TRUE(set->buyableObjects[0].IsUnlocked());
  EXPECT_TRUE(set->buyableObjects[0].IsActive());
  EXPECT_FALSE(Shown(buyable.normalButton));
  EXPECT_FALSE(buyable.lockIcon->gameObject().activeSelf());
  EXPECT_EQ(buyable.backGround->sprite.name, "ShopButtonSelected");
  EXPECT_FALSE(Clickable(buyable)) << "a selected button cannot be clicked";
  EXPECT_EQ(scene.ad->shows, std::vector<std::string>{});
}

TEST_F(ShopWith99Coins, TheBuyableButtonOffersTheAdWhenThePriceIsTooHigh) {
  auto set = testing::CoatSet(100);
  auto& strip = scene.Show(set);
  auto& buyable = static_cast<InGameShopBuyableButton&>(ShopScene::ButtonOf(strip, kBuyable));
  EXPECT_FALSE(Shown(buyable.normalButton));
  EXPECT_TRUE(Shown(buyable.rewardedButton));
  engine.RunFrames(kFadeFrames, kDt);

  // Answers are used up in order, one for each ad shown: the first tap is declined and the second
  // earns the unlock.
  scene.ad->answers = {AdAnswer::Decline, AdAnswer::Earn};
  engine::testing::Tap(engine, buyable.gameObject(), kDt);
  EXPECT_FALSE(set->buyableObjects[0].IsUnlocked()) << "a declined ad changes nothing";
  EXPECT_TRUE(Shown(buyable.rewardedButton));
  engine::testing::Tap(engine, buyable.gameObject(), kDt);
  // The declined ad is recorded too, hence two equal entries.
  EXPECT_EQ(scene.ad->shows, (std::vector<std::string>{"ingameshop 7 Red Coat", "ingameshop 7 Red Coat"}));
  EXPECT_EQ(scene.Coins(), 99) << "an ad unlock costs nothing";
  EXPECT_TRUE(set->buyableObjects[0].IsUnlocked());
  EXPECT_TRUE(set->buyableObjects[0].IsActive());
  EXPECT_FALSE(Shown(buyable.rewardedButton));
}

TEST_F(InGameShopTest, AFreeVariantSaysFreeAndBuyingItChangesNoAmount) {
  auto set = testing::CoatSet(0);
  auto& strip = scene.Show(set);
  auto& buyable = static_cast<InGameShopBuyableButton&>(ShopScene::ButtonOf(strip, kBuyable));
  EXPECT_EQ(buyable.purchaseText->text, "Free");
  auto* money = Tesk::GetService<CurrencyService>()->GetCurrency(0);
  // Watching starts after the strip is shown, so only events caused by the purchase are counted.
  // Even a free purchase raises the update, with a change of 0.
  engine::testing::EventWatcher<double, bool> updates(money->OnVisibleCurrencyUpdate);
  buyable.OnButtonSelected();
  EXPECT_EQ(scene.Coins(), 100);
  EXPECT_TRUE(updates.RaisedOnceWith(0.0, false)) << updates.Dump();
  EXPECT_TRUE(set->buyableObjects[0].IsUnlocked());
}

TEST_F(InGameShopTest, SelectingTheBuyableAfterTheDefaultRaisesTheChangeOnceAndDeactivatesTheDefault) {
  auto set = testing::CoatSet(10);
  // Attached before the strip is shown, so an event raised while spawning would spoil the count
  // below.
  engine::testing::EventWatcher<UpgradeableObject&> changed(set->OnDataChanged);
  auto& strip = scene.Show(set);
  auto& def = ShopScene::ButtonOf(strip, kDefault);
  auto& buyable = ShopScene::ButtonOf(strip, kBuyable);
  engine.RunFrames(kFadeFrames, kDt);

  engine::testing::Tap(engine, def.gameObject(), kDt);
  // The event passes a reference and the watcher compares addresses, so this has to be the very
  // object in the set, not an equal copy.
  EXPECT_TRUE(changed.RaisedOnceWith(&set->defaultObject)) << changed.Dump();
  EXPECT_TRUE(set->defaultObject.IsActive());
  engine::testing::Tap(engine, def.gameObject(), kDt);
  EXPECT_EQ(changed.Count(), 1u) << "a selected button takes no click";

  engine::testing::Tap(engine, buyable.gameObject(), kDt);
  // An ASSERT, because the next line reads the arguments of the second event and needs it to
  // exist.
  ASSERT_EQ(changed.Count(), 2u) << changed.Dump();
  EXPECT_EQ(changed.Arg<0>(1), &set->buyableObjects[0]);
  // One variant is active at a time: selecting the coat clears the default's switch in the save
  // and makes its button clickable again.
  EXPECT_FALSE(set->defaultObject.IsActive());
  EXPECT_TRUE(set->buyableObjects[0].IsActive());
  EXPECT_TRUE(Clickable(def));
  EXPECT_EQ(def.backGround->sprite.name, "ShopButtonDefault");
  EXPECT_EQ(strip.LastSelected(), &set->buyableObjects[0]);
}

TEST_F(InGameShopTest, ASpawnedStripSelectsTheActiveVariantWithoutRaisingTheChange) {
  auto set = testing::CoatSet();
  // Written to the save before the strip exists, so the buttons have to pick up the state as they
  // are set up.
  set->rewardedObjects[0].Unlock();
  set->rewardedObjects[0].Activate();
  engine::testing::EventWatcher<UpgradeableObject&> changed(set->OnDataChanged);
  auto& strip = scene.Show(set);
  auto& rewarded = static_cast<InGameShopRewardedButton&>(ShopScene::ButtonOf(strip, kRewarded));
  EXPECT_FALSE(Clickable(rewarded));
  EXPECT_EQ(rewarded.backGround->sprite.name, "ShopButtonSelected");
  EXPECT_FALSE(Shown(rewarded.rewardedButton)) << "an unlocked variant shows no offer";
  EXPECT_TRUE(Clickable(ShopScene::ButtonOf(strip, kDefault)));
  EXPECT_EQ(changed.Count(), 0u);
  // LastSelected follows selections made on this strip. A variant restored from the save is marked
  // as selected on its button but leaves this null.
  EXPECT_EQ(strip.LastSelected(), nullptr);
  EXPECT_EQ(scene.ad->shows, std::vector<std::string>{});
}

TEST_F(InGameShopTest, TheRewardedButtonUnlocksOnAnEarnedAdAndIgnoresTapsWhileItRuns) {
  auto set = testing::CoatSet();
  engine::testing::EventWatcher<UpgradeableObject&> changed(set->OnDataChanged);
  auto& strip = scene.Show(set);
  auto& rewarded = static_cast<InGameShopRewardedButton&>(ShopScene::ButtonOf(strip, kRewarded));
  engine.RunFrames(kFadeFrames, kDt);

  // Hold leaves the ad's task unfinished, so the button stays in its waiting state until the test
  // completes the task.
  scene.ad->answers = {AdAnswer::Hold};
  engine::testing::Tap(engine, rewarded.gameObject(), kDt);
  engine::testing::Tap(engine, rewarded.gameObject(), kDt);
  // Called directly, past the pointer events, to show that the handler itself refuses a second ad
  // while one runs.
  rewarded.OnButtonSelected();
  EXPECT_EQ(scene.ad->shows, std::vector<std::string>{"ingameshop 7 Gold Coat"}) << "one ad at a time";
  EXPECT_FALSE(set->rewardedObjects[0].IsUnlocked());

  // Finishing the task resumes the waiting button within this call; no frame is run before the
  // checks below.
  scene.ad->held->TrySetResult(true);
  EXPECT_TRUE(set->rewardedObjects[0].IsUnlocked());
  EXPECT_TRUE(set->rewardedObjects[0].IsActive());
  EXPECT_FALSE(Shown(rewarded.rewardedButton));
  EXPECT_FALSE(rewarded.lockIcon->gameObject().activeSelf());
  EXPECT_FALSE(Clickable(rewarded));
  EXPECT_TRUE(changed.RaisedOnceWith(&set->rewardedObjects[0])) << changed.Dump();
}

TEST_F(InGameShopTest, ADeclinedOrFailedAdChangesNothingAndMayBeTriedAgain) {
  auto set = testing::CoatSet();
  engine::testing::EventWatcher<UpgradeableObject&> changed(set->OnDataChanged);
  auto& strip = scene.Show(set);
  auto& rewarded = static_cast<InGameShopRewardedButton&>(ShopScene::ButtonOf(strip, kRewarded));
  // The middle answer fails with an error, which has to be caught and logged rather than end up
  // among the unhandled ones. The third call reaches its ad only if the button stops waiting after
  // a decline as well as after a failure.
  scene.ad->answers = {AdAnswer::Decline, AdAnswer::Fail, AdAnswer::Earn};
  rewarded.OnButtonSelected();
  rewarded.OnButtonSelected();
  EXPECT_FALSE(set->rewardedObjects[0].IsUnlocked());
  EXPECT_TRUE(Shown(rewarded.rewardedButton));
  EXPECT_EQ(changed.Count(), 0u);
  EXPECT_TRUE(log.Contains("InGameShop: the rewarded unlock of Gold Coat failed: no fill"));
  rewarded.OnButtonSelected();
  EXPECT_EQ(scene.ad->shows.size(), 3u);
  EXPECT_TRUE(set->rewardedObjects[0].IsUnlocked());
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST_F(InGameShopTest, AReloadDuringTheAdNeverResumesOnTheDestroyedButton) {
  // The scene is registered under a name with its own builder, so that loading it again destroys
  // the strip and builds a new shop.
  engine::SceneManager::AddScene("Scenes/Shop", [this](engine::Scene) { scene.Build(); });
  engine::SceneManager::LoadScene("Scenes/Shop", engine::LoadSceneMode::Single);
  engine.Step(kDt);
  auto set = testing::CoatSet();
  auto& strip = scene.Show(set);
  // A Ref turns empty when its object is destroyed, whereas the plain reference in strip must not
  // be used after the reload.
  engine::Ref<InGameShopButtonBase> rewarded(ShopScene::ButtonOf(strip, kRewarded));
  scene.ad->answers = {AdAnswer::Hold};
  rewarded->OnButtonSelected();
  // The task is kept here so that it can be finished after the reload without going through the
  // rebuilt scene.
  auto held = scene.ad->held;

  engine::SceneManager::LoadScene("Scenes/Shop", engine::LoadSceneMode::Single);
  engine.RunFrames(2, kDt);
  EXPECT_FALSE(rewarded) << "the reload destroyed the strip";
  // The ad is earned once the button is gone. The waiting code must end without touching the
  // button or the save, so the variant stays locked, and without an unhandled error.
  held->TrySetResult(true);
  engine.RunFrames(2, kDt);
  EXPECT_FALSE(set->rewardedObjects[0].IsUnlocked());
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

TEST_F(InGameShopTest, TheStripFadesInFromZeroToItsOwnAlphaAfterTheDelay) {
  constexpr float kDelay = 0.5f;
  // With no parent set, the service places the strip under its default parent.
  scene.service->SetParent(nullptr);
  scene.service->Init(testing::CoatSet());
  auto& group = *scene.service->SpawnedInGameShopHandler()->GetComponent<engine::CanvasGroup>();
  EXPECT_EQ(scene.service->SpawnedInGameShopHandler()->transform().parent(),
            &scene.service->defaultParent->transform());
  scene.service->Appear(kDelay);
  EXPECT_EQ(group.alpha, 0.0f);
  // The alpha is already 0 here. If the fade took its target from the group at this point, it
  // would run from 0 to 0 and the strip would stay invisible, so the target has to be the alpha it
  // was spawned with.
  scene.service->Appear(kDelay);
  engine.RunFrames(FramesToReach(kDelay), kDt);
  EXPECT_EQ(group.alpha, 0.0f) << "still waiting";
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_EQ(group.alpha, testing::kStripAlpha) << "a second Appear kept the strip's own alpha";
}

TEST_F(InGameShopTest, ASecondSetShownOverTheFirstLeavesOnlyTheSecondAfterTheFade) {
  auto first = testing::CoatSet(100, "First ");
  auto second = testing::CoatSet(100, "Second ");
  // Held as a Ref because the strip is destroyed during the test and the checks below ask whether
  // it is still there.
  engine::Ref<InGameShopHandler> one(scene.Show(first));
  engine.RunFrames(kFadeFrames, kDt);
  scene.service->Disappear();
  EXPECT_FALSE(Clickable(ShopScene::ButtonOf(*one, kDefault))) << "a hidden strip is inert at once";
  engine::Ref<InGameShopHandler> two(scene.Show(second));
  // One frame short of the fade the first strip still exists; two more frames take it past the
  // end.
  engine.RunFrames(kFadeFrames - 1, kDt);
  EXPECT_TRUE(one) << "the first goes when its fade ends";
  engine.RunFrames(2, kDt);
  EXPECT_FALSE(one);
  ASSERT_TRUE(two);
  // The end of the first strip's fade must remove that strip alone and leave the service pointing
  // at the second.
  EXPECT_EQ(scene.service->SpawnedInGameShopHandler(), two.Get());
  EXPECT_EQ(two->GetComponent<engine::CanvasGroup>()->alpha, testing::kStripAlpha);
  EXPECT_EQ(scene.service->InGameShop(), second);
  EXPECT_EQ(scene.canvas->transform().childCount(), 1) << "only the slot";
}

TEST_F(InGameShopTest, DisappearWithoutAStripDoesNothing) {
  // A recorder of its own, so that lines logged while the fixture was set up do not count.
  engine::testing::LogRecorder quiet(engine);
  scene.service->Disappear();
  engine.RunFrames(kFadeFrames, kDt);
  EXPECT_EQ(quiet.Lines().size(), 0u);
}

TEST_F(InGameShopTest, ASetWithoutABuyableOrRewardedVariantHidesThatButtonAndSaysSo) {
  auto set = testing::CoatSet();
  // Emptied before the strip is shown. The buttons are still spawned, so the indexes stay valid,
  // but the two without a variant are switched off.
  set->buyableObjects.clear();
  set->rewardedObjects.clear();
  auto& strip = scene.Show(set);
  EXPECT_TRUE(ShopScene::ButtonOf(strip, kDefault).gameObject().activeSelf());
  EXPECT_FALSE(ShopScene::ButtonOf(strip, kBuyable).gameObject().activeSelf());
  EXPECT_FALSE(ShopScene::ButtonOf(strip, kRewarded).gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("InGameShop: the set 'Coats' has no buyable variant."));
  EXPECT_TRUE(log.Contains("InGameShop: the set 'Coats' has no rewarded variant."));
  // The missing variants must not keep the default from being selected.
  ShopScene::ButtonOf(strip, kDefault).OnButtonSelected();
  EXPECT_TRUE(set->defaultObject.IsActive());
  EXPECT_EQ(set->AuthoringErrors(), (std::vector<std::string>{"no buyable variant", "no rewarded variant"}));
  EXPECT_EQ(testing::CoatSet()->AuthoringErrors(), std::vector<std::string>{});
}

TEST_F(InGameShopTest, APressScalesTheButtonDownAndTheReleaseBack) {
  auto& strip = scene.Show(testing::CoatSet());
  auto& button = ShopScene::ButtonOf(strip, kDefault);
  engine::PointerEventData data;
  button.OnPointerDown(data);
  engine.RunFrames(FramesToReach(InGameShopButtonBase::kPressDuration), kDt);
  // The full press duration has run, so the scale has arrived at its end value and can be compared
  // exactly.
  EXPECT_EQ(button.transform().localScale(), glm::vec3(InGameShopButtonBase::kPressedScale));
  button.OnPointerDown(data);
  // Released with no frame after the press, so the scaling down is cut off right at its start. The
  // button must still settle at 1.
  button.OnPointerUp(data);
  engine.RunFrames(FramesToReach(InGameShopButtonBase::kPressDuration), kDt);
  EXPECT_EQ(button.transform().localScale(), glm::vec3(1.0f));
}

TEST_F(InGameShopTest, ADisabledStripNoLongerFollowsItsButtons) {
  auto set = testing::CoatSet();
  engine::testing::EventWatcher<UpgradeableObject&> changed(set->OnDataChanged);
  auto& strip = scene.Show(set);
  // The button writes the active switch itself, while the change event comes by way of the strip.
  // Disabling the strip therefore silences the event without blocking the selection.
  strip.SetEnabled(false);
  ShopScene::ButtonOf(strip, kDefault).OnButtonSelected();
  EXPECT_EQ(changed.Count(), 0u);
  EXPECT_TRUE(set->defaultObject.IsActive()) << "the button itself still selects";
}

}  // namespace in_game_shop_test
}  // namespace Corvane
