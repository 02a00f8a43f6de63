/*
 * Checks the number a currency panel shows against the amount the currency stores; the two differ
 * while a count runs or coins are in flight. CurrencyScene registers the assets, wakes a
 * CurrencyService and builds panels bound to it, and the tests then change the currency and step
 * the engine by kDt. The engine is created before the scene, and a saved start amount is written
 * between the two. A panel has to appear before a change if it is to show that change as it
 * happens.
 */
#include "template/ui/currency/CurrencyPanelHandler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Keyboard.h"
#include "engine/resources/Resources.h"
#include "engine/text/Culture.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"
#include "tests/template/ui/coinflow/CoinFlowSupport.h"
// After SceneBuilder.h, whose detail names it shadows.
#include "engine/testing/EventWatcher.h"

namespace Corvane {
namespace {

using TeskFlow::testing::FramesToReach;
using TeskFlow::testing::kDt;

// Length of a full count in frames. AddCurrency takes the first step itself, so the end value
// shows after kCountFrames - 1 further frames and the count is over one frame later.
constexpr int kCountFrames = FramesToReach(CurrencyPanelHandler::kCountDuration);

// The coin currency with a service, and panels of it on a root canvas with the UI camera.
class CurrencyScene {
 public:
  // The assets go in before Wake, so that the service finds its settings and the Money definition
  // when it starts. TeskSettings lists the definitions by asset name, and teskPiece names the coin
  // prefab registered just after.
  explicit CurrencyScene(engine::ordered_json money = {{"key", "Money"}, {"teskPiece", TeskFlow::testing::kCoinPrefab}})
      : canvas(engine::testing::UiObject::MakeCanvas("UI")) {
    engine::Resources::RegisterAsset("Money", std::move(money));
    engine::Resources::RegisterAsset("TeskSettings", {{"currencyScriptables", {"Money"}}});
    TeskFlow::testing::RegisterCoinPrefab();
    TeskFlow::testing::MakeUiCamera();
    engine::testing::SceneBuilder scene;
    service = &scene.Object("CurrencyService").Add<CurrencyService>();
    scene.Wake();
  }

  // Builds a hidden panel with its background, icon and label, and wakes it before returning. The
  // definition is looked up by asset name inside the callback, so it must be registered before
  // this call. Without withFlow the panel has no TeskFlowHandler and therefore nothing that can
  // fly coins.
  CurrencyPanelHandler& MakePanel(const std::string& name, bool withFlow = true, const char* definition = "Money") {
    engine::testing::SceneBuilder scene;
    engine::testing::UiObject root(name, &canvas.transform());
    root.At({0, 900}).With<engine::Canvas>().With<engine::CanvasGroup>();
    engine::testing::UiObject background("Background", root.object());
    engine::testing::UiObject icon("Icon", root.object());
    icon.At({300, 0}).AddImage();
    engine::testing::UiObject label("Amount", root.object());
    // Both arguments matter to the tests: "authored" marks a label the panel has not written to
    // yet, and the size of 40 enters the expected width of the background.
    label.AddText("authored", 40);
    if (withFlow) root.object().AddComponent<TeskFlow::TeskFlowHandler>();
    auto& panel = root.object().AddComponent<CurrencyPanelHandler>([&](CurrencyPanelHandler& p) {
      p.currencyScriptable = CurrencyScriptable::Get(definition);
      p.currencyText = engine::Ref<engine::Text>(*label.object().GetComponent<engine::Text>());
      p.currencyIcon = engine::Ref<engine::Image>(*icon.object().GetComponent<engine::Image>());
      p.backgroundRect = engine::Ref<engine::RectTransform>(*background.object().GetComponent<engine::RectTransform>());
      p.backgroundWidthModifier = 30;
    });
    scene.Wake();
    return panel;
  }

  TeskCurrency& Money() const { return *service->GetCurrency("Money"); }
  static std::string Text(const CurrencyPanelHandler& panel) { return panel.currencyText->text; }

  engine::Canvas& canvas;
  CurrencyService* service = nullptr;
};

TEST(CurrencyPanelHandler, ShowsTheStoredAmountWhenItAppearsAndCountsAChangeOverOneSecond) {
  engine::Engine engine;
  // Written before the scene exists, so that the service finds 40 under the currency's key when it
  // wakes.
  SaveSystem::SaveService::SetDouble("Tesk.CurrencyService.Currencies.Money", 40);
  CurrencyScene scene;
  auto& panel = scene.MakePanel("Coins");
  EXPECT_EQ(CurrencyScene::Text(panel), "authored") << "nothing until it appears";
  panel.Appear();
  EXPECT_EQ(CurrencyScene::Text(panel), "40");
  engine.RunFrames(3, kDt);

  scene.Money().AddCurrency(64, false);
  EXPECT_TRUE(panel.IsCounting());
  EXPECT_EQ(CurrencyScene::Text(panel), "41") << "the first step at once: 40 + 64/64";
  // The step at once plus kCountFrames / 2 - 1 frames make half of the steps: 40 + 32 of the 64 is
  // 72. The second half then adds the other 32 and reaches 104.
  engine.RunFrames(kCountFrames / 2 - 1, kDt);
  EXPECT_EQ(CurrencyScene::Text(panel), "72") << "half way";
  engine.RunFrames(kCountFrames / 2, kDt);
  EXPECT_EQ(CurrencyScene::Text(panel), "104");
  EXPECT_TRUE(panel.IsCounting()) << "it ends at the step after the timer reached a second";
  engine.Step(kDt);
  EXPECT_FALSE(panel.IsCounting());
  EXPECT_EQ(panel.ShownCurrency(), 104);
}

// Covers two overlapping counts. The second change first settles the shown amount at the first
// one's end, 100, and counts from there to 150; counting on from the half-way value would lose the
// rest of the first delta.
TEST(CurrencyPanelHandler, AChangeDuringACountJumpsItToItsEndFirst) {
  engine::Engine engine;
  CurrencyScene scene;
  auto& panel = scene.MakePanel("Coins");
  panel.Appear();
  engine.RunFrames(3, kDt);
  scene.Money().AddCurrency(100, false);
  engine.RunFrames(10, kDt);
  scene.Money().AddCurrency(50, false);
  EXPECT_EQ(panel.ShownCurrency(), 100) << "the first delta is kept";
  // A count is over kCountFrames frames after its change, so this leaves one frame to spare.
  engine.RunFrames(kCountFrames + 1, kDt);
  EXPECT_EQ(CurrencyScene::Text(panel), "150");
  EXPECT_EQ(panel.ShownCurrency(), 150);
}

TEST(CurrencyPanelHandler, AnInstantChangeShowsAtOnceAndADisabledPanelStopsListening) {
  engine::Engine engine;
  CurrencyScene scene;
  auto& panel = scene.MakePanel("Coins");
  panel.Appear();
  engine.RunFrames(3, kDt);
  scene.Money().AddCurrency(30, true);
  EXPECT_EQ(CurrencyScene::Text(panel), "30");
  EXPECT_FALSE(panel.IsCounting());

  // The counted 12 starts from the instant 30, and five frames leave it unfinished when the canvas
  // goes inactive.
  scene.Money().AddCurrency(12, false);
  engine.RunFrames(5, kDt);
  // The panel is disabled through its parent here, not directly. It must settle at 30 + 12 = 42
  // and drop both its amount listener and its flow listener, or the currency would go on calling a
  // panel that is off.
  scene.canvas.gameObject().SetActive(false);
  EXPECT_EQ(panel.ShownCurrency(), 42) << "disabling ends the count at its end";
  EXPECT_FALSE(panel.IsCounting());
  EXPECT_EQ(scene.Money().OnVisibleCurrencyUpdate.Count(), 0u);
  EXPECT_FALSE(scene.Money().HasFlowListener());
}

TEST(CurrencyPanelHandler, FormatsTheNumberByItsDefinitionsFlags) {
  struct Case {
    bool willAbbrivate, willFormat;
    const char* specialFormat;
    double value;
    const char* invariant;
    const char* commaDecimal;
  };
  // The rows fix the edges of the format. 1234.5 rounds up to 1235, and 1234567.4 rounds down.
  // Abbreviation leaves 999 alone, gives 1500 two decimals as 1.50k, and shows 100500 as 100k,
  // without decimals and not as 101k. A special format puts the finished number in place of {0},
  // while one of blanks leaves the plain number.
  const Case cases[] = {
      {false, false, "", 0, "0", "0"},
      {false, false, "", 1234.5, "1235", "1235"},
      {false, true, "", 1234567.4, "1,234,567", "1.234.567"},
      {false, true, "", 0, "0", "0"},
      {true, false, "", 999, "999", "999"},
      {true, false, "", 1500, "1.50k", "1,50k"},
      {true, false, "", 100500, "100k", "100k"},
      {false, false, "{0} coins", 0, "0 coins", "0 coins"},
      {true, false, "x{0}", 2500, "x2.50k", "x2,50k"},
      {false, false, "  ", 7, "7", "7"},
  };
  for (const Case& c : cases) {
    CurrencyScriptable definition;
    definition.willAbbrivate = c.willAbbrivate;
    definition.willFormat = c.willFormat;
    definition.specialFormat = c.specialFormat;
    SCOPED_TRACE(std::to_string(c.value) + " abbreviated " + std::to_string(c.willAbbrivate) + " formatted " +
                 std::to_string(c.willFormat) + " '" + c.specialFormat + "'");
    // A new engine for each row: the first check expects the invariant separators, although the
    // row before ended with the comma culture set.
    engine::Engine engine;
    EXPECT_EQ(CurrencyPanelHandler::FormatCurrency(c.value, definition), c.invariant);
    engine::Culture commaDecimal;
    commaDecimal.name = "de-DE";
    commaDecimal.decimalSeparator = ",";
    commaDecimal.groupSeparator = ".";
    // FormatCurrency takes no culture argument and has to read the current one, so the same call
    // now gives the other separators.
    engine::Culture::SetCurrent(commaDecimal);
    EXPECT_EQ(CurrencyPanelHandler::FormatCurrency(c.value, definition), c.commaDecimal);
  }
}

TEST(CurrencyPanelHandler, TheBackgroundTakesTheTextsWidthAtTheEndOfTheFrame) {
  engine::Engine engine;
  SaveSystem::SaveService::SetDouble("Tesk.CurrencyService.Currencies.Money", 1234);
  CurrencyScene scene;
  auto& panel = scene.MakePanel("Coins");
  // The odd start width of 10 must be replaced, while the height of 64 must survive the resize.
  panel.backgroundRect->SetSizeDelta({10, 64});
  panel.Appear();
  engine.Step(kDt);
  // The stored 1234 has four glyphs at size 40; the 30 added below is the backgroundWidthModifier
  // set in MakePanel.
  const float textWidth = 4 * engine::Text::kGlyphAdvance * 40;
  EXPECT_EQ(panel.backgroundRect->sizeDelta(), glm::vec2(textWidth + 30, 64));
}

TEST(CurrencyPanelHandler, APayoutFliesFromTheLastPanelAndEveryPanelAddsTheLandedCoins) {
  engine::Engine engine;
  CurrencyScene scene;
  auto& first = scene.MakePanel("First");
  auto& last = scene.MakePanel("Last");
  first.Appear();
  last.Appear();
  engine.RunFrames(3, kDt);
  int completions = 0;
  // The last argument forces a number of pieces; 0 leaves that number to the flow.
  scene.Money().AddCurrency(25, glm::vec2(0, -320), [&] { ++completions; }, 0);
  EXPECT_EQ(scene.Money().Currency(), 25) << "stored at once";
  EXPECT_EQ(CurrencyScene::Text(first), "0") << "shown as the coins land";

  auto* firstFlow = first.GetComponent<TeskFlow::TeskFlowHandler>();
  auto* lastFlow = last.GetComponent<TeskFlow::TeskFlowHandler>();
  // The watchers are attached after the payout is requested but before a frame runs, so they see
  // the first coin land.
  engine::testing::EventWatcher firstReach(firstFlow->OnTeskReach);
  engine::testing::EventWatcher lastReach(lastFlow->OnTeskReach);
  ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }, 10.0, kDt));
  EXPECT_EQ(firstReach.Count(), 0u) << "only the panel that appeared last spawns the flow";
  ASSERT_EQ(lastReach.Count(), 2u);
  // The 25 is split over two pieces: the first to land carries 13, which leaves 12 for the other.
  // The first panel adds both as well, although its own flow handler spawned nothing.
  EXPECT_EQ(lastReach.Arg<0>(0), 13);
  EXPECT_EQ(CurrencyScene::Text(first), "25");
  EXPECT_EQ(CurrencyScene::Text(last), "25");
  EXPECT_EQ(completions, 1);
}

TEST(CurrencyPanelHandler, AForcedPieceCountFliesExactlyThatMany) {
  engine::Engine engine;
  CurrencyScene scene;
  auto& panel = scene.MakePanel("Coins");
  panel.Appear();
  engine.RunFrames(3, kDt);
  engine::testing::EventWatcher reach(panel.GetComponent<TeskFlow::TeskFlowHandler>()->OnTeskReach);
  bool done = false;
  // Forces three pieces for an amount of 1000, and the landed pieces must still add up to the
  // whole amount.
  scene.Money().AddCurrency(1000, glm::vec2(0, 0), [&] { done = true; }, 3);
  ASSERT_TRUE(engine.RunUntil([&] { return done; }, 10.0, kDt));
  EXPECT_EQ(reach.Count(), 3u);
  EXPECT_EQ(CurrencyScene::Text(panel), "1000");
}

TEST(CurrencyPanelHandler, AHiddenPanelIgnoresChangesAndShowsTheStoredAmountWhenItComesBack) {
  engine::Engine engine;
  CurrencyScene scene;
  auto& panel = scene.MakePanel("Coins");
  panel.Appear();
  engine.RunFrames(3, kDt);
  panel.Disappear();
  engine.RunFrames(3, kDt);
  // Once hidden, the panel no longer offers a flow, so the payout below has nobody to fly it and
  // its callback is not called.
  EXPECT_FALSE(scene.Money().HasFlowListener());
  bool done = false;
  scene.Money().AddCurrency(80, glm::vec2(0, 0), [&] { done = true; }, 0);
  scene.Money().AddCurrency(20, false);
  // Waits longer than a full count, so that an unchanged "0" means the changes were ignored and
  // not just shown late. The 80 and the 20 are stored all the same and appear as 100.
  engine.RunFrames(kCountFrames + 1, kDt);
  EXPECT_FALSE(done) << "no listener, no coins, no completion";
  EXPECT_EQ(CurrencyScene::Text(panel), "0");
  panel.Appear();
  EXPECT_EQ(CurrencyScene::Text(panel), "100");
}

TEST(CurrencyPanelHandler, WithoutAFlowHandlerAPayoutShowsAtOnceAndCompletes) {
  engine::Engine engine;
  CurrencyScene scene;
  auto& panel = scene.MakePanel("Coins", false);
  panel.Appear();
  engine.RunFrames(3, kDt);
  int completions = 0;
  scene.Money().AddCurrency(60, glm::vec2(0, 0), [&] { ++completions; }, 0);
  // No frame runs between the payout and this check: the completion has to come from within
  // AddCurrency itself.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(CurrencyScene::Text(panel), "60");
}

TEST(CurrencyPanelHandler, APanelWhoseDefinitionHasNoCurrencyKeepsItsAuthoredText) {
  engine::Engine engine;
  CurrencyScene scene;
  // Registered as an asset but not listed in TeskSettings, so the definition can be found while
  // the service holds no currency for its key.
  engine::Resources::RegisterAsset("Gems", {{"key", "Gems"}});
  auto& panel = scene.MakePanel("Gems", true, "Gems");
  panel.Appear();
  engine.RunFrames(3, kDt);
  scene.Money().AddCurrency(10, true);
  EXPECT_EQ(panel.Currency(), nullptr);
  EXPECT_EQ(CurrencyScene::Text(panel), "authored");
  EXPECT_FALSE(scene.Money().HasFlowListener());
}

#ifndef NDEBUG
TEST(CurrencyPanelHandler, TheDeveloperKeyAddsFiveHundredWithACoinFlowFromTheCentre) {
  engine::Engine engine;
  CurrencyScene scene;
  auto& panel = scene.MakePanel("Coins");
  // The first press falls on a hidden panel and must add nothing; the second, once the panel is
  // visible, is the one that counts.
  engine::Keyboard::PressKey(engine::KeyCode::A);
  engine.Step(kDt);
  EXPECT_EQ(scene.Money().Currency(), 0) << "not while the panel is hidden";
  panel.Appear();
  engine.RunFrames(3, kDt);
  ASSERT_TRUE(panel.IsVisible());
  engine::testing::EventWatcher reach(panel.GetComponent<TeskFlow::TeskFlowHandler>()->OnTeskReach);
  engine::Keyboard::PressKey(engine::KeyCode::A);
  engine.Step(kDt);
  EXPECT_EQ(scene.Money().Currency(), CurrencyPanelHandler::kDeveloperAmount);
  // The whole amount is stored in the frame of the key press, but the label reaches 500 only with
  // the last of the 50 pieces, 10 each on average.
  ASSERT_TRUE(engine.RunUntil([&] { return reach.Count() == 50; }, 10.0, kDt));
  EXPECT_EQ(CurrencyScene::Text(panel), "500");
}
#endif

}  // namespace
}  // namespace Corvane
