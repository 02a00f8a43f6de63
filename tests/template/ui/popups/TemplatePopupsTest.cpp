/*
 * Runs the gift, rewarded-level, no-internet and settings popups in a small but complete game with
 * scenes, levels, currency and a fake framework gateway. Start() has to come first in each test:
 * it loads the scenes and fetches the PopupService through which popups are made. A test then taps
 * buttons, settles the held ad through gateway->ads and steps frames. Results are read from what
 * the services share: the currency balance, the saved level number, the recorded ad calls and the
 * log.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/Touches.h"
#include "engine/testing/UiObject.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/game/GameService.h"
#include "template/core/game/TeskFrameworkWrapper.h"
#include "template/core/levels/SceneLevel.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/popups/GiftPopup.h"
#include "template/ui/popups/NoInternetPopup.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/popups/RewardedLevelPopup.h"
#include "template/ui/popups/SettingsPopup.h"
#include "tests/template/core/levels/LevelSupport.h"
#include "tests/template/ui/panels/PanelSupport.h"
#include "tests/template/ui/popups/PopupFakes.h"

namespace Corvane::PopupSystem {
namespace template_popups_test {

using engine::testing::UiObject;
using PanelSystem::testing::Frames;
using PanelSystem::testing::kDt;

constexpr const char* kMain = "Scenes/Main";
constexpr const char* kGame = "Scenes/Game";
constexpr const char* kLevelId = "vault";
constexpr std::int32_t kLevelNumber = 3;
constexpr const char* kLevelNumberKey = "Tesk.LevelService.CurrentLevelNumber";
constexpr glm::vec2 kScreen{1080, 1920};
/// Long enough for the game scene to load or reload and a popup to appear.
constexpr double kSettleSeconds = 1.0;

engine::Button& AddButton(const char* name, engine::GameObject& parent, glm::vec2 at) {
  // The play and skip buttons are placed at y -300 and -500. At a height of 120 they end at -360
  // and begin at -440, so a tap on the middle of one cannot hit the other.
  return UiObject(name, parent).At(at).Size({300, 120}).AddImage().AddButton().Get<engine::Button>();
}

// A popup template: its canvas off while hidden, a full-screen background that does not close it.
template <class T>
T& Frame(engine::GameObject& root) {
  UiObject::Of(root).Size(kScreen).With<engine::Canvas>().With<engine::CanvasGroup>().With<engine::GraphicRaycaster>();
  root.GetComponent<engine::Canvas>()->SetEnabled(false);
  auto& popup = root.AddComponent<T>();
  popup.background = engine::Ref<engine::Image>(UiObject("Background", root).Size(kScreen).AddImage().Get<engine::Image>());
  return popup;
}

// BuildGameScene looks the prefabs up by these same names and dereferences the result, so a name
// has to be changed in both places.
void RegisterTemplates() {
  engine::PrefabRegistry::Register("Gift", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = Frame<GiftPopup>(root);
    auto& box = UiObject("Box", root).Size({300, 300}).object();
    auto& animator = box.AddComponent<engine::Animator>();
    animator.parameters = {{GiftPopup::kOpenTrigger, engine::AnimatorParameterType::Trigger, 0.0f}};
    auto& idle = box.AddComponent<engine::TweenAnimation>();
    idle.to = glm::vec3(1.1f);
    // With -1 the tween repeats without end, so when a test finds it stopped, the popup has
    // stopped it.
    idle.loops = -1;
    idle.loopType = engine::LoopType::Yoyo;
    popup.boxAnimator = engine::Ref<engine::Animator>(animator);
    popup.boxTween = engine::Ref<engine::TweenAnimation>(idle);
    // The label starts empty, so the amount a test reads there was written by the popup.
    popup.moneyLabel = engine::Ref<engine::Text>(UiObject("Money", root).AddText("", 40).Get<engine::Text>());
    popup.playButton = engine::Ref<engine::Button>(AddButton("Play", root, {0, -300}));
    popup.skipButton = engine::Ref<engine::Button>(AddButton("Skip", root, {0, -500}));
  });
  engine::PrefabRegistry::Register("Rewarded", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = Frame<RewardedLevelPopup>(root);
    popup.bannerImage = engine::Ref<engine::Image>(UiObject("Banner", root).Size({600, 300}).AddImage().Get<engine::Image>());
    // The starting texts differ from those in RewardedLevel(), so the checks show that Init
    // replaced them.
    popup.popupHeader = engine::Ref<engine::Text>(UiObject("Header", root).AddText("Title", 40).Get<engine::Text>());
    popup.popupText = engine::Ref<engine::Text>(UiObject("Text", root).AddText("Lorem", 30).Get<engine::Text>());
    popup.playButton = engine::Ref<engine::Button>(AddButton("Play", root, {0, -300}));
    popup.skipButton = engine::Ref<engine::Button>(AddButton("Skip", root, {0, -500}));
  });
  engine::PrefabRegistry::Register("NoInternet", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = Frame<NoInternetPopup>(root);
    popup.closeButton = engine::Ref<engine::Button>(AddButton("Close", root, {0, -300}));
  });
  engine::PrefabRegistry::Register("Settings", [](engine::GameObject& root) {
    root.AddComponent<engine::RectTransform>();
    auto& popup = Frame<SettingsPopup>(root);
    popup.tcfButton = engine::Ref<engine::Button>(AddButton("Privacy", root, {0, -300}));
  });
}

// What a level asset gives the rewarded-level popup.
LevelSystem::SceneLevel RewardedLevel() {
  LevelSystem::SceneLevel level;
  level.rewardedPopupHeader = "Vault";
  level.rewardedPopupText = "Crack it after a short ad.";
  level.rewardedPopupImage = {"VaultBanner", 600, 300};
  return level;
}

// The main scene with the scene service, and a game scene with the panel, popup, game, level
// and currency services, loaded as the game loads them; the framework is the fake gateway.
class TemplatePopupsTest : public ::testing::Test {
 protected:
  // Only registers assets and scenes; nothing is loaded until Start().
  TemplatePopupsTest() {
    RegisterTemplates();
    engine::Resources::RegisterAsset("Money", {{"key", "Money"}});
    // Start() asks for kMain alone and yet finds services that only kGame builds, so the services
    // of the main scene bring in the game scene, whose name stands here. The currency list refers
    // to the "Money" asset registered just above.
    engine::Resources::RegisterAsset(
        "TeskSettings",
        {{"mainScene", kMain}, {"initialScene", kGame}, {"gameScene", kGame}, {"currencyScriptables", {"Money"}}});
    engine::SceneManager::AddScene(kMain, [this](engine::Scene) {
      // This callback runs when the scene loads and reads gateway and configs at that moment, not
      // when the scene is registered.
      engine::GameObject::Create("Wrapper").AddComponent<GameSystem::TeskFrameworkWrapper>(
          [this](GameSystem::TeskFrameworkWrapper& w) { w.Construct(gateway, configs); });
      engine::GameObject::Create("SceneService").AddComponent<SceneService>([this](SceneService& s) {
        s.Construct(gateway, configs);
      });
    });
    engine::SceneManager::AddScene(kGame, [](engine::Scene) { BuildGameScene(); });
  }
  // The body runs while the engine member still exists. It does nothing if no ad was started or
  // the last one is settled.
  ~TemplatePopupsTest() override {
    // No ad is left open when the engine goes.
    gateway->ads->End(false);
  }

  // Runs again at each load of the game scene and therefore uses no fixture state. After a reload
  // the popups member still points to the earlier service, so a test must fetch services from Tesk
  // again.
  static void BuildGameScene() {
    auto& panels = UiObject::MakeCanvas("UI");
    panels.gameObject().AddComponent<PanelSystem::PanelService>();
    auto& canvas = UiObject::MakeCanvas("PopupCanvas", 30);
    canvas.gameObject().AddComponent<PopupService>([&](PopupService& s) {
      for (const char* name : {"Gift", "Rewarded", "NoInternet", "Settings"}) {
        s.popupPrefabs.emplace_back(engine::PrefabRegistry::Prototype(name)->GetComponent<BasePopup>());
      }
    });
    engine::GameObject::Create("GameService").AddComponent<GameSystem::GameService>();
    engine::GameObject::Create("CurrencyService").AddComponent<CurrencyService>();
    auto& levels = engine::GameObject::Create("LevelService");
    levels.AddComponent<LevelSystem::LevelService>([](LevelSystem::LevelService& s) {
      // The level with this id is the source of level_id=vault in the recorded ad calls.
      s.dynamicLevelSetup = LevelSystem::testing::MakeSetup({}, {LevelSystem::testing::Level(kLevelId, true)});
    });
    engine::GameObject::Create("Controller", &levels.transform()).AddComponent<LevelSystem::testing::RecordingController>();
  }

  void Start() {
    // Saved before the load, so that the level service finds 3 when it starts; the ad calls then
    // carry level_index=3.
    SaveSystem::SaveService::SetInt(kLevelNumberKey, kLevelNumber);
    engine::SceneManager::LoadScene(kMain, engine::LoadSceneMode::Single);
    Settle();
    popups = Tesk::GetService<PopupService>();
    ASSERT_NE(popups, nullptr);
  }
  static std::int32_t SavedLevelNumber() { return SaveSystem::SaveService::GetInt(kLevelNumberKey, 0); }
  void Settle() { engine.RunFor(kSettleSeconds, kDt); }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }
  void Tap(const engine::Ref<engine::Button>& button) {
    // A failed ASSERT returns from this helper only, so the test itself continues.
    ASSERT_TRUE(button);
    engine::testing::Tap(engine, button->gameObject(), kDt);
  }
  // An unset button counts as hidden, and so does one that is active itself but has an inactive
  // parent.
  static bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->gameObject().activeInHierarchy();
  }
  /// Creates a T, sets it up with `init` before its first frame, shows it and steps until it is
  /// visible.
  template <class T>
  T* Appeared(const std::function<void(T&)>& init = nullptr) {
    // The result is null if there is no template or the popup is not visible within
    // kSettleSeconds, so callers check it before use.
    T* popup = popups->Create<T>();
    if (!popup) return nullptr;
    if (init) init(*popup);
    popup->Appear();
    const bool up = engine.RunUntil([&] { return popup->IsVisible(); }, kSettleSeconds, kDt);
    return up ? popup : nullptr;
  }
  TeskCurrency& Money() { return *Tesk::GetService<CurrencyService>()->GetCurrency(0); }
  /// Counts the coin flows asked for and lands each when the test says.
  void ListenToFlows() {
    Money().SetFlowListener(this, [this](double delta, glm::vec2, std::function<void()> done, std::uint32_t) {
      flows.push_back(delta);
      // Only the latest callback is kept. Until a test calls it, the coins count as still in
      // flight.
      landing = std::move(done);
    });
  }

  engine::Engine engine;
  // Built from engine, so it must be declared after it.
  engine::testing::LogRecorder log{engine};
  std::shared_ptr<testing::FakeGateway> gateway = std::make_shared<testing::FakeGateway>();
  std::shared_ptr<StandardSetupConfigs> configs = LevelSystem::testing::ConfigsWith("default");
  PopupService* popups = nullptr;
  std::vector<double> flows;
  std::function<void()> landing;
};

// Evaluates to "level_gift level_index=3 level_id=vault", the form in which HeldAds records a
// show.
const std::string kGiftCall = std::string("level_gift level_index=") + std::to_string(kLevelNumber) + " level_id=" + kLevelId;

TEST_F(TemplatePopupsTest, GiftSkipShowsAfterItsDelayAndClosesThePopupWithoutAGift) {
  Start();
  auto* gift = popups->Create<GiftPopup>();
  ASSERT_NE(gift, nullptr);
  gift->Appear();
  engine::Ref<GiftPopup> live(*gift);
  // Start runs in the next frame; the skip shows once its delay has run from there.
  const int skipFrame = 1 + Frames(gift->skipButtonAppearDelay);
  // One frame short of the moment the skip is due; the single Step() below then has to reveal it.
  Step(skipFrame - 1);
  EXPECT_TRUE(gift->IsVisible());
  EXPECT_TRUE(Shown(gift->playButton));
  EXPECT_FALSE(Shown(gift->skipButton));
  // The amount is written from the start, but the label is scaled to zero and so not seen before
  // the gift is paid.
  EXPECT_EQ(gift->moneyLabel->text, "500");
  EXPECT_EQ(gift->moneyLabel->transform().localScale(), glm::vec3(0.0f));
  Step();
  ASSERT_TRUE(Shown(gift->skipButton));

  Tap(gift->skipButton);
  // Comes after the skip was taken, so it must neither open an ad nor pay; the empty call list and
  // the balance of 0 show this.
  Tap(gift->playButton);
  EXPECT_TRUE(engine.RunUntil([&] { return !live; }, kSettleSeconds, kDt));
  EXPECT_TRUE(gateway->ads->rewarded.empty());
  EXPECT_EQ(Money().Currency(), 0.0);
}

struct GiftCase {
  const char* name;
  bool showMoneyLabel;
};

class GiftPaid : public TemplatePopupsTest, public ::testing::WithParamInterface<GiftCase> {};

// Follows one gift from tap to destruction: the ad opens, its reward turns the box and fires the
// trigger, the payment starts the coin flow, and the popup closes kCloseDelay after the coins
// land. Each stage is checked before the next is let go.
TEST_P(GiftPaid, ARewardedAdOpensTheBoxPaysThroughTheCoinFlowAndClosesAfterTheCoinsLand) {
  Start();
  ListenToFlows();
  auto* gift = Appeared<GiftPopup>([](GiftPopup& g) { g.showMoneyLabel = GetParam().showMoneyLabel; });
  ASSERT_NE(gift, nullptr);
  engine::Ref<GiftPopup> live(*gift);
  engine::Animator& animator = *gift->boxAnimator;
  engine::Transform& box = animator.transform();
  EXPECT_EQ(gift->moneyLabel->gameObject().activeSelf(), GetParam().showMoneyLabel);

  Tap(gift->playButton);
  Tap(gift->playButton);  // a second tap while the ad shows does nothing
  EXPECT_EQ(gateway->ads->rewarded, std::vector<std::string>{kGiftCall});
  EXPECT_TRUE(gift->ClickedOnce());
  EXPECT_TRUE(gift->boxTween->IsPlaying());

  ASSERT_TRUE(gateway->ads->End(true));
  // No frame is stepped after End(true), so the popup has to hide its buttons and stop the idle
  // tween within that call.
  EXPECT_FALSE(Shown(gift->playButton));
  EXPECT_FALSE(Shown(gift->skipButton));
  EXPECT_FALSE(gift->boxTween->IsPlaying());
  Step(Frames(GiftPopup::kBoxTurnDuration));
  EXPECT_NEAR(box.localEulerAngles().y, 180.0f, 1e-3f);
  EXPECT_EQ(animator.calls(), std::vector<std::string>{"SetTrigger openBox"});
  // The skip delay passes after the gift was taken: the skip stays hidden, and taps do nothing.
  Step(Frames(gift->skipButtonAppearDelay));
  EXPECT_FALSE(Shown(gift->skipButton));
  gift->OnSkipButtonPressed();
  EXPECT_TRUE(gift->IsVisible());
  EXPECT_EQ(flows, std::vector<double>{500.0});  // paid kPayDelay after the trigger, already past
  // Checked in both cases: the label grows to full size even when its object is inactive, so the
  // payment does not depend on showMoneyLabel.
  EXPECT_NEAR(gift->moneyLabel->transform().localScale().x, 1.0f, 1e-5f);
  // The balance holds the 500 before landing() is called: the money is credited when the flow
  // starts, not when the coins arrive.
  EXPECT_EQ(Money().Currency(), 500.0);

  ASSERT_TRUE(landing);
  landing();
  // Close timing is counted from the landing: still open one frame before kCloseDelay is over,
  // disappearing in the next.
  Step(Frames(GiftPopup::kCloseDelay) - 1);
  EXPECT_FALSE(gift->IsDisappearing());
  Step();
  EXPECT_TRUE(gift->IsDisappearing());
  EXPECT_TRUE(engine.RunUntil([&] { return !live; }, kSettleSeconds, kDt));
  EXPECT_EQ(log.CountErrors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Label, GiftPaid,
                         ::testing::Values(GiftCase{"LabelShown", true}, GiftCase{"LabelHidden", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct UnrewardedCase {
  const char* name;
  bool fails;  // the ad call raises an error instead of answering false
};

class GiftUnrewarded : public TemplatePopupsTest, public ::testing::WithParamInterface<UnrewardedCase> {};

// An ad without a reward and an ad that raises an error must leave the popup in the same state;
// only the log message tells them apart.
TEST_P(GiftUnrewarded, PlayBeforeTheSkipDelayThenNoRewardOffersTheSkipAndPlayAgain) {
  Start();
  auto* gift = Appeared<GiftPopup>();
  ASSERT_NE(gift, nullptr);
  Tap(gift->playButton);
  Step(Frames(gift->skipButtonAppearDelay) + 1);
  EXPECT_FALSE(Shown(gift->skipButton));  // the ad is still open

  ASSERT_TRUE(GetParam().fails ? gateway->ads->Fail() : gateway->ads->End(false));
  // The skip delay ran out while the ad was open, so the skip appears as soon as the ad ends,
  // without another wait.
  EXPECT_TRUE(Shown(gift->skipButton));
  EXPECT_TRUE(Shown(gift->playButton));
  // The click mark has to be reset, or the next tap on play would be ignored; the second recorded
  // call proves that it is.
  EXPECT_FALSE(gift->ClickedOnce());
  EXPECT_EQ(log.Contains("The rewarded ad \"level_gift\" failed"), GetParam().fails);
  Tap(gift->playButton);
  EXPECT_EQ(gateway->ads->rewarded, (std::vector<std::string>{kGiftCall, kGiftCall}));
}

INSTANTIATE_TEST_SUITE_P(Outcome, GiftUnrewarded,
                         ::testing::Values(UnrewardedCase{"False", false}, UnrewardedCase{"Error", true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NothingToPayCase {
  const char* name;
  bool removeCurrencyService;
  // The balance expected at the end; not looked at when the currency service was removed.
  double paid;
};

class GiftWithNothingToPay : public TemplatePopupsTest, public ::testing::WithParamInterface<NothingToPayCase> {};

// The popup normally waits for coins to land. Here nobody can report that: either the service is
// gone, or no flow listener is set because ListenToFlows() is not called. The popup then has to
// close on its own.
TEST_P(GiftWithNothingToPay, ClosesInsteadOfStayingOpenWithItsButtonsHidden) {
  Start();
  auto* gift = Appeared<GiftPopup>();
  ASSERT_NE(gift, nullptr);
  engine::Ref<GiftPopup> live(*gift);
  if (GetParam().removeCurrencyService) {
    // Destroys at once instead of at the end of the frame, so the service is gone before the tap.
    engine::DestroyImmediate(&Tesk::GetService<CurrencyService>()->gameObject());
  }
  Tap(gift->playButton);
  gateway->ads->End(true);
  EXPECT_TRUE(engine.RunUntil([&] { return !live; }, GiftPopup::kPayDelay + 2 * kSettleSeconds, kDt));
  // Each case logs exactly one error, so the popup neither hides the problem nor reports it twice.
  EXPECT_EQ(log.CountErrors(), 1u);
  if (!GetParam().removeCurrencyService) {
    EXPECT_EQ(Money().Currency(), GetParam().paid);
  }
}

INSTANTIATE_TEST_SUITE_P(Setup, GiftWithNothingToPay,
                         ::testing::Values(NothingToPayCase{"NoCurrencyService", true, 0.0},
                                           NothingToPayCase{"NoPanelShowsTheFlow", false, 500.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplatePopupsTest, RewardedLevelPopupShowsTheLevelAndStartsItAfterARewardedAd) {
  Start();
  auto* popup = popups->Create<RewardedLevelPopup>();
  ASSERT_NE(popup, nullptr);
  int started = 0;
  // Counts the starts, so a start after the unrewarded ad, or a double one after the reward, would
  // be seen.
  popup->Init(RewardedLevel(), [&] { ++started; });
  popup->Appear();
  EXPECT_EQ(popup->popupHeader->text, "Vault");
  EXPECT_EQ(popup->popupText->text, "Crack it after a short ad.");
  EXPECT_EQ(popup->bannerImage->sprite.name, "VaultBanner");
  Step(1 + Frames(popup->skipButtonAppearDelay));
  EXPECT_TRUE(Shown(popup->skipButton));

  Tap(popup->playButton);
  Tap(popup->playButton);
  const std::string call = std::string("vip_level level_index=") + std::to_string(kLevelNumber) + " level_id=" + kLevelId;
  // Two taps but one call: the second falls while the ad is open.
  EXPECT_EQ(gateway->ads->rewarded, std::vector<std::string>{call});
  gateway->ads->End(false);
  EXPECT_EQ(started, 0);
  // Without a reward the popup stays open, and the next tap on play opens a new ad.
  EXPECT_TRUE(popup->IsVisible());

  Tap(popup->playButton);
  gateway->ads->End(true);
  // Both effects are there as soon as End returns, with no frame in between.
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(popup->IsDisappearing());
}

TEST_F(TemplatePopupsTest, RewardedLevelSkipActsOnceSkippingOneLevelAndReloadingTheGameScene) {
  Start();
  auto* popup = Appeared<RewardedLevelPopup>();
  ASSERT_NE(popup, nullptr);
  engine::Ref<RewardedLevelPopup> live(*popup);
  Step(Frames(popup->skipButtonAppearDelay) + 1);
  Tap(popup->skipButton);
  EXPECT_EQ(Tesk::GetService<GameSystem::GameService>()->CurrentGameState(), GameSystem::GameState::Skipped);
  ASSERT_TRUE(live);  // the skip leaves closing to the reload
  popup->SkipGame();  // a second tap before the reload
  // 3 becomes 4 and not 5, although the skip was asked for twice. The same check after the reload
  // shows that loading adds nothing further.
  EXPECT_EQ(SavedLevelNumber(), kLevelNumber + 1);
  Settle();
  EXPECT_FALSE(live);
  // Fetched anew, because the reload has replaced the service that popups points to.
  EXPECT_TRUE(Tesk::GetService<PopupService>()->Popups().empty());
  EXPECT_EQ(SavedLevelNumber(), kLevelNumber + 1);
  EXPECT_EQ(gateway->gamesPlayed, 1);  // one "Skip" end
}

struct ReloadCase {
  const char* name;
  bool gift;
  // Lets GoogleTest print the case by its name instead of as raw bytes.
  friend void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }
};

class AdDuringReload : public TemplatePopupsTest, public ::testing::WithParamInterface<ReloadCase> {};

// The ad belongs to the gateway and outlives the popup that asked for it. When its reward arrives
// after the reload, it must not start a level, pay into the new scene's currency or raise an
// unhandled error.
TEST_P(AdDuringReload, AnAdThatEndsAfterTheGameSceneReloadedResumesNothing) {
  Start();
  int started = 0;
  BasePopup* popup = nullptr;
  if (GetParam().gift) {
    auto* gift = Appeared<GiftPopup>();
    ASSERT_NE(gift, nullptr);
    Tap(gift->playButton);
    popup = gift;
  } else {
    auto* level = popups->Create<RewardedLevelPopup>();
    ASSERT_NE(level, nullptr);
    level->Init(RewardedLevel(), [&] { ++started; });
    level->Appear();
    // Two frames are enough for the play button to take a tap; the popup need not be fully
    // visible.
    Step(2);
    Tap(level->playButton);
    popup = level;
  }
  engine::Ref<BasePopup> live(*popup);
  ASSERT_EQ(gateway->ads->rewarded.size(), 1u);
  // The returned task is not awaited; the frames run by Settle() carry the load to its end.
  Tesk::GetService<SceneService>()->LoadGameScene(false).Forget();
  Settle();
  ASSERT_FALSE(live);

  // True means that the ad was still open, so destroying the popup did not settle it.
  EXPECT_TRUE(gateway->ads->End(true));
  Settle();
  EXPECT_EQ(started, 0);
  EXPECT_EQ(Money().Currency(), 0.0);
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Popup, AdDuringReload,
                         ::testing::Values(ReloadCase{"Gift", true}, ReloadCase{"RewardedLevel", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplatePopupsTest, NoInternetPopupChecksEveryHalfSecondWhileVisibleAndClosesWhenTheNetworkIsBack) {
  Start();
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  auto* popup = Appeared<NoInternetPopup>();
  ASSERT_NE(popup, nullptr);
  // Four checks in a row find no network, and the popup has to stay through all of them.
  Step(4 * Frames(NoInternetPopup::kCheckInterval));
  EXPECT_TRUE(popup->IsVisible());
  EXPECT_FALSE(popup->IsDisappearing());

  engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  // The next check is at most one interval away, so that is the whole time allowed.
  EXPECT_TRUE(engine.RunUntil([&] { return popup->IsDisappearing(); }, NoInternetPopup::kCheckInterval, kDt));
}

// Sets no reachability and so depends on starting online. The first check comes a full interval
// after the popup became visible, not at once.
TEST_F(TemplatePopupsTest, NoInternetPopupOnlineFromTheStartClosesHalfASecondAfterItBecameVisible) {
  Start();
  auto* popup = Appeared<NoInternetPopup>();
  ASSERT_NE(popup, nullptr);
  Step(Frames(NoInternetPopup::kCheckInterval) - 1);
  EXPECT_FALSE(popup->IsDisappearing());
  Step();
  EXPECT_TRUE(popup->IsDisappearing());
}

TEST_F(TemplatePopupsTest, NoInternetCloseButtonClosesThePopupAndStopsTheChecks) {
  Start();
  // The network stays away for the whole test, so only the button can be what closes the popup.
  engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
  auto* popup = Appeared<NoInternetPopup>();
  ASSERT_NE(popup, nullptr);
  engine::Ref<NoInternetPopup> live(*popup);
  Tap(popup->closeButton);
  EXPECT_TRUE(popup->IsDisappearing());
  EXPECT_TRUE(engine.RunUntil([&] { return !live; }, kSettleSeconds, kDt));
}

TEST_F(TemplatePopupsTest, SettingsPopupShowsThePrivacyButtonOnlyWhenRequiredAndOpensTheDialogOncePerTap) {
  Start();
  auto* first = Appeared<SettingsPopup>();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(Shown(first->tcfButton));
  // Appearing again must not add a second handler.
  first->Appear();
  Step(2);
  Tap(first->tcfButton);
  // One tap, one dialog: a handler added twice would make this 2.
  EXPECT_EQ(gateway->privacy->dialogs, 1);

  // Changed before the second popup is created; the first one is not checked again.
  gateway->privacy->required = false;
  auto* second = Appeared<SettingsPopup>();
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(Shown(second->tcfButton));
}

}  // namespace template_popups_test
}  // namespace Corvane::PopupSystem
