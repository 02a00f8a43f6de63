// The coin currency as authored: "Money" first in the settings, its coin piece, and a visible
// panel in the game scene that receives payouts so those waiting on them go on.
#include <gtest/gtest.h>

#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/locator/Tesk.h"
#include "template/core/scenes/SceneService.h"
#include "template/ui/coinflow/TeskFlowPiece.h"
#include "template/ui/currency/CurrencyPanelHandler.h"

namespace Corvane::Content {
namespace currency_content_test {

// Runs the authored coin currency in a real engine at two depths. One test only registers the
// content and reads the settings, the currency asset and its piece prototype. The other boots the
// game through the shared start helper, then pays into the currency service and follows the payout
// until the panel shows it. Registration has to come before boot, and the engine must outlive the
// panel and service pointers taken from it.
constexpr double kStartSeconds = 10.0;
constexpr double kFlowSeconds = 10.0;

// The panel is looked up afresh at every check, so the result is the last lookup: null if none was
// found, or a hidden panel if time ran out. The outcome of the wait is dropped, which is why the
// caller asserts both.
CurrencyPanelHandler* StartTheGame(engine::Engine& engine) {
  RegisterContent(engine);
  engine::SceneManager::Boot();
  CurrencyPanelHandler* panel = nullptr;
  engine.RunUntil(
      [&] {
        panel = engine::Object::FindFirstObjectByType<CurrencyPanelHandler>();
        return MainSceneIsUp() && panel && panel->IsVisible();
      },
      kStartSeconds);
  return panel;
}

TEST(CurrencyContent, TheCoinCurrencyStandsFirstWithItsCoinPiece) {
  engine::Engine engine;
  RegisterContent(engine);
  const auto settings = Tesk::Settings();
  ASSERT_NE(settings, nullptr);
  ASSERT_FALSE(settings->currencyScriptables.empty());
  EXPECT_EQ(settings->currencyScriptables.front(), MoneyCurrency);
  const auto money = CurrencyScriptable::Get(MoneyCurrency);
  ASSERT_NE(money, nullptr);
  EXPECT_EQ(money->key, "Money");
  EXPECT_TRUE(money->willTrackTeskFlow);
  EXPECT_GT(money->maxTeskAmount, 0u) << "a payout must fly";
  const auto* prototype = engine::PrefabRegistry::Prototype(money->teskPiece);
  ASSERT_NE(prototype, nullptr);
  EXPECT_NE(prototype->GetComponent<TeskFlow::TeskFlowPiece>(), nullptr);
}

TEST(CurrencyContent, TheGameScenesPanelShowsTheCoinsAndLandsAPayout) {
  engine::Engine engine;
  CurrencyPanelHandler* panel = StartTheGame(engine);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->IsVisible());
  auto* service = Tesk::GetService<CurrencyService>();
  ASSERT_NE(service, nullptr);
  TeskCurrency* money = service->GetCurrency("Money");
  // Compares pointers, so the key and the index must lead to the same object, not to two equal
  // ones.
  ASSERT_EQ(money, service->GetCurrency(0)) << "the coin currency is index 0 too";
  EXPECT_EQ(panel->Currency(), money);
  EXPECT_EQ(panel->currencyText->text, "0");

  // A counter, not a flag, so a second call made before the wait ends shows up as 2.
  int completions = 0;
  money->AddCurrency(1250, glm::vec2(0, -320), [&] { ++completions; }, 0);
  ASSERT_TRUE(engine.RunUntil([&] { return completions > 0; }, kFlowSeconds));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(panel->currencyText->text, "1,250");
  EXPECT_EQ(engine.Console().UnhandledErrors(), std::vector<std::string>{});
}

}  // namespace currency_content_test
}  // namespace Corvane::Content
