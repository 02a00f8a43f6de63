/*
 * Exercises the currency service and the currencies it builds from the definitions listed in the
 * settings asset. Definitions are registered first; MakeService then wakes a scene with the
 * service, which creates one currency per readable entry. Balances live in the save store under a
 * key taken from the definition, so currencies with the same definition share one balance. A
 * change is announced by one of two routes: the flag form raises the visible-update event, while
 * the flow form calls a single registered listener and leaves that event silent.
 */
#include "template/core/currency/CurrencyService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "engine/testing/SceneBuilder.h"
// After SceneBuilder.h, whose detail names it shadows.
#include "engine/testing/EventWatcher.h"
#include "engine/testing/LogRecorder.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"

namespace Corvane {
namespace currency_service_test {

using SaveSystem::SaveService;

// The prefix is followed by the definition's key. Tests use it to reach the stored balance
// directly, without going through a currency object.
constexpr const char* kMoneyKey = "Tesk.CurrencyService.Currencies.Money";

// Two definitions, the coins named twice, as the settings list them.
void RegisterCurrencies(const std::vector<std::string>& listed = {"Money", "Gems", "Money"}) {
  // Money names just two fields and Gems sets willFormat and maxTeskAmount, so a test can tell
  // fields read from the asset from those left at their defaults.
  engine::Resources::RegisterAsset("Money", {{"key", "Money"}, {"teskPiece", "Coin"}});
  engine::Resources::RegisterAsset("Gems", {{"key", "Gems"}, {"willFormat", true}, {"maxTeskAmount", 5}});
  engine::Resources::RegisterAsset("TeskSettings", {{"currencyScriptables", listed}});
}

// Needs a live engine and registered settings, since the currencies are already there when Wake
// returns. The reward is set in the setup callback, ahead of Wake. The service outlives the local
// builder but not the engine, so the reference must not be kept beyond it.
CurrencyService& MakeService(std::int32_t levelComplete = 0) {
  engine::testing::SceneBuilder scene;
  auto& service = scene.Object("CurrencyService").Add<CurrencyService>([&](CurrencyService& s) {
    s.levelCompleteCurrency = levelComplete;
  });
  scene.Wake();
  return service;
}

TEST(CurrencyService, MakesOneCurrencyPerListedDefinitionInOrderAndFindsThem) {
  engine::Engine engine;
  RegisterCurrencies();
  auto& service = MakeService();
  ASSERT_EQ(service.Currencies().size(), 3u) << "a definition listed twice gives two currencies";
  EXPECT_EQ(Tesk::GetService<CurrencyService>(), &service);

  TeskCurrency* money = service.GetCurrency(0);
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->currencyScriptable()->key, "Money");
  EXPECT_EQ(money->SaveKey(), kMoneyKey);
  EXPECT_EQ(service.GetCurrency(1)->currencyScriptable()->key, "Gems");
  // Entries 0 and 2 both carry this key and the search stops at the first, so the duplicate can be
  // reached by index but not by key.
  EXPECT_EQ(service.GetCurrency("Money"), money) << "the first with that key";
  EXPECT_EQ(service.GetCurrency("Gems"), service.GetCurrency(1));
  EXPECT_EQ(service.GetCurrency("money"), nullptr) << "keys compare exactly";
  EXPECT_EQ(service.GetCurrency(3), nullptr);
  EXPECT_EQ(service.GetCurrency(-1), nullptr);

  // Lookup by definition goes by address and not by content, so Get has to return the very object
  // the service holds.
  EXPECT_EQ(service.GetCurrency(CurrencyScriptable::Get("Gems").get()), service.GetCurrency(1))
      << "the same asset is the same definition";
  const CurrencyScriptable lookalike = *CurrencyScriptable::Get("Money");
  EXPECT_EQ(service.GetCurrency(&lookalike), nullptr) << "an equal copy is another definition";

  const auto& gems = *service.GetCurrency(1)->currencyScriptable();
  EXPECT_TRUE(gems.willFormat);
  EXPECT_EQ(gems.maxTeskAmount, 5u);
  EXPECT_EQ(gems.teskPerPoint, 10.0) << "unnamed fields keep their defaults";
  EXPECT_TRUE(gems.willTrackTeskFlow);
}

TEST(CurrencyService, AnUnreadableDefinitionIsLeftOut) {
  engine::Engine engine;
  // Redirects file lookups to a folder the test does not create, so that no resource on disk can
  // stand in for 'Missing'.
  engine::Resources::SetRoot(engine.PersistentDataPath() / "no-resources");
  RegisterCurrencies({"Missing", "Gems"});
  // Attached before MakeService, because the definitions are read, and the message logged, while
  // the service wakes.
  engine::testing::LogRecorder log(engine);
  auto& service = MakeService(25);
  // The unreadable entry leaves no empty slot. Gems was listed second but gets index 0, so an
  // index counts the currencies made, not the names listed.
  ASSERT_EQ(service.Currencies().size(), 1u);
  EXPECT_EQ(service.GetCurrency(0)->currencyScriptable()->key, "Gems");
  EXPECT_TRUE(log.Contains("the currency definition 'Missing' cannot be read"));
}

TEST(CurrencyService, WithoutDefinitionsThereIsNoCurrencyToPayInto) {
  engine::Engine engine;
  engine::Resources::RegisterAsset("TeskSettings", {{"currencyScriptables", engine::ordered_json::array()}});
  auto& none = MakeService(25);
  EXPECT_EQ(none.GetCurrency(0), nullptr);
  // A reward of 25 is configured but there is no currency at index 0. The call has to cope with
  // that and must not create a balance.
  none.AddLevelCompleteCurrency();
  EXPECT_FALSE(SaveService::Has(kMoneyKey));
}

TEST(TeskCurrency, AFreshInstallReadsZero) {
  engine::Engine engine;
  RegisterCurrencies();
  auto& service = MakeService();
  for (const auto& currency : service.Currencies()) EXPECT_EQ(currency->Currency(), 0.0);
  EXPECT_FALSE(SaveService::Has(kMoneyKey)) << "reading stores nothing";
}

TEST(TeskCurrency, TheFlagFormStoresClampsAndAnnouncesTheRequestedDelta) {
  struct Case {
    const char* name;
    double start;
    double requested;
    bool isAnimated;
    double stored;
    double delta;
  };
  // The delta is the request minus the old amount, taken before clamping. In the third row 3 to -5
  // gives -8 although the balance falls by just 3, so a listener that sums deltas would end at -5
  // while the store holds 0.
  const Case cases[] = {
      {"a rise", 40, 140, false, 140, 100},
      {"a spend", 100, 70, true, 70, -30},
      {"below zero stores zero, the delta is from the request", 3, -5, false, 0, -8},
      {"no change still announces", 7, 7, true, 7, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    RegisterCurrencies();
    TeskCurrency& money = *MakeService().GetCurrency(0);
    // Written after the service was made and behind its back. The delta still comes out right
    // because the currency reads its amount from the store and keeps no copy of its own.
    SaveService::SetDouble(kMoneyKey, c.start);
    engine::testing::EventWatcher watcher(money.OnVisibleCurrencyUpdate);
    EXPECT_EQ(money.SetCurrency(c.requested, c.isAnimated), c.stored);
    EXPECT_EQ(SaveService::GetDouble(kMoneyKey, -1), c.stored);
    ASSERT_EQ(watcher.Count(), 1u);
    EXPECT_EQ(watcher.Arg<0>(0), c.delta);
    EXPECT_EQ(watcher.Arg<1>(0), c.isAnimated) << "the flag is passed through";
  }
}

TEST(TeskCurrency, AddingGoesFromTheStoredAmountAndSharesTheSaveKeyOfItsDefinition) {
  engine::Engine engine;
  RegisterCurrencies();
  auto& service = MakeService();
  TeskCurrency& money = *service.GetCurrency(0);
  TeskCurrency& sameMoney = *service.GetCurrency(2);
  EXPECT_EQ(money.AddCurrency(100, false), 100);
  // Starts from the 100 that the other object stored: 100 - 30 = 70. An amount cached per object
  // would start at 0 and be clamped to 0.
  EXPECT_EQ(sameMoney.AddCurrency(-30, false), 70) << "two objects over one save key";
  EXPECT_EQ(money.Currency(), 70);
  EXPECT_EQ(service.GetCurrency(1)->Currency(), 0) << "another key";
}

TEST(TeskCurrency, TheFlowFormStoresThenHandsTheDeltaToTheOneFlowListener) {
  engine::Engine engine;
  RegisterCurrencies();
  TeskCurrency& money = *MakeService().GetCurrency(0);
  engine::testing::EventWatcher visible(money.OnVisibleCurrencyUpdate);
  std::vector<std::string> heard;
  int completions = 0;
  auto listenerOf = [&](std::string who) {
    return [&heard, who, &money](double delta, glm::vec2 from, std::function<void()> onComplete, std::uint32_t count) {
      // Reads the balance while the listener runs. The text "stored 300" in the result proves that
      // the amount is saved before the listener is called.
      heard.push_back(who + " " + std::to_string(static_cast<int>(delta)) + " from " +
                      std::to_string(static_cast<int>(from.x)) + "," + std::to_string(static_cast<int>(from.y)) +
                      " x" + std::to_string(count) + " stored " + std::to_string(static_cast<int>(money.Currency())));
      // Completion is the listener's job. The count ends at 1, so the currency does not call the
      // callback a second time itself.
      if (onComplete) onComplete();
    };
  };
  // Only the addresses matter: they identify the owners when a listener is set or removed. The
  // values are not used.
  const int first = 1, second = 2;

  EXPECT_EQ(money.AddCurrency(50, {0, 0}, [&] { ++completions; }, 0), 50) << "without a listener it still stores";
  EXPECT_EQ(completions, 0) << "and nothing completes";

  money.SetFlowListener(&first, listenerOf("first"));
  // Replaces the first listener, as there is one slot. The later removal by the first owner then
  // has no effect, so an owner that cleans up late cannot cut off its successor.
  money.SetFlowListener(&second, listenerOf("second"));
  EXPECT_EQ(money.AddCurrency(250, {0, -320}, [&] { ++completions; }, 3), 300);
  money.RemoveFlowListener(&first);
  EXPECT_TRUE(money.HasFlowListener()) << "only its owner removes a listener";
  money.RemoveFlowListener(&second);
  EXPECT_FALSE(money.HasFlowListener());

  EXPECT_EQ(heard, (std::vector<std::string>{"second 250 from 0,-320 x3 stored 300"}));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(visible.Count(), 0u) << "the landing coins show the change";
}

TEST(TeskCurrency, ANonFiniteAmountIsRefusedWithAWarning) {
  engine::Engine engine;
  RegisterCurrencies();
  TeskCurrency& money = *MakeService().GetCurrency(0);
  money.SetCurrency(12, false);
  // The watcher and the log start after the valid write of 12, so they count what the two refused
  // calls cause and nothing else.
  engine::testing::EventWatcher visible(money.OnVisibleCurrencyUpdate);
  engine::testing::LogRecorder log(engine);
  // The refused value is neither clamped nor stored, and the return value is the unchanged
  // balance. The flow form below follows the same rule, giving one warning per call.
  EXPECT_EQ(money.SetCurrency(std::numeric_limits<double>::quiet_NaN(), false), 12);
  EXPECT_EQ(money.AddCurrency(std::numeric_limits<double>::infinity(), {0, 0}, nullptr, 0), 12);
  EXPECT_EQ(money.Currency(), 12);
  EXPECT_EQ(visible.Count(), 0u);
  EXPECT_EQ(log.Messages(engine::LogLevel::Warning).size(), 2u);
  EXPECT_TRUE(log.Contains("it is not a finite number"));
}

TEST(CurrencyService, TheLevelRewardGoesToTheFirstCurrencyCountedUp) {
  engine::Engine engine;
  // Gems is listed first to show that the reward follows position and not a particular key. Its
  // maxTeskAmount of 5 does not cap the balance: two rewards of 25 make 50.
  RegisterCurrencies({"Gems", "Money"});
  auto& service = MakeService(25);
  EXPECT_EQ(service.LevelCompleteCurrency(), 25);
  TeskCurrency& first = *service.GetCurrency(0);
  engine::testing::EventWatcher visible(first.OnVisibleCurrencyUpdate);
  service.AddLevelCompleteCurrency();
  service.AddLevelCompleteCurrency();
  EXPECT_EQ(first.Currency(), 50);
  EXPECT_EQ(service.GetCurrency("Money")->Currency(), 0);
  ASSERT_EQ(visible.Count(), 2u);
  EXPECT_FALSE(visible.Arg<1>(1)) << "counted, not shown at once";
}

TEST(TeskCurrency, TheAmountSurvivesARestart) {
  const auto folder = std::filesystem::temp_directory_path() / "dunmere-currency-test";
  // Clears what an interrupted run may have left. Otherwise the amount would be added to an old
  // balance, for example 1234.5 + 1234.5 = 2469.
  std::filesystem::remove_all(folder);
  {
    engine::Engine engine(engine::Engine::Options{folder});
    SaveService::Initialize();
    Tesk::Initialize();
    RegisterCurrencies();
    // The fraction shows that amounts are not rounded to whole numbers on the way to the file.
    // 1234.5 is exact in binary, so comparing for equality is sound.
    MakeService().GetCurrency(0)->AddCurrency(1234.5, false);
    engine.SetPaused(true);  // the template save file is written on pause
  }
  {
    // The first engine is gone by now, so the amount can come back only through the file in the
    // shared folder.
    engine::Engine engine(engine::Engine::Options{folder});
    SaveService::Initialize();
    RegisterCurrencies();
    auto& service = MakeService();
    EXPECT_EQ(service.GetCurrency("Money")->Currency(), 1234.5);
    EXPECT_EQ(service.GetCurrency("Gems")->Currency(), 0);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace currency_service_test
}  // namespace Corvane
