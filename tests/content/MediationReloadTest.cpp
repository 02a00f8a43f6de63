// The game-scene reload behind a "gamescenereloaded" interstitial that never comes: with the
// mediation adapter and every display failing, the show ends with false after its attempts and
// the next level still loads.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/ProjectContext.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "framework/ads/AdRequestLog.h"
#include "framework/ads/IAdProvider.h"
#include "framework/ads/mediation/MediationSdk.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"
#include "tests/content/LoopTestGame.h"
#include "tests/support/framework/MediationRig.h"

namespace Corvane::Content {
namespace mediation_reload_test {

using GameSystem::GameService;
using LevelSystem::LevelService;
using LevelSystem::SceneLevelController;
using LoopTest::CaseHandler;
using Strings = std::vector<std::string>;

// A power of two, so the step is exact in binary and 64 of them add up to exactly one second.
constexpr double kStep = 1.0 / 64.0;
// Past the first interstitial's wait.
constexpr double kPastFirstInterstitialWait = 10.0;
// The three attempts with their waits, each display failing half a second after its request.
constexpr double kAllAttempts = 1 + 2 + 3 * 0.5 + 1;

TEST(MediationReload, AReloadInterstitialWhoseAttemptsAllFailEndsFalseAndTheNextLevelStillLoads) {
  Framework::testing::MediationAnnouncement announcement;
  engine::Engine engine;
  auto& sdk = engine.Get<Framework::Ads::Mediation::MediationSdk>();
  Framework::Ads::Mediation::ShowOutcome failing;
  failing.ending = Framework::Ads::Mediation::ShowEnding::DisplayFailed;
  // Set before Boot, so the failing outcome is in place by the time the scenes run.
  sdk.defaultShow = failing;
  RegisterContent(engine);
  LoopTest::Register();
  engine::SceneManager::Boot();
  auto ad = engine.Get<ProjectContext>().Container().Resolve<Framework::Ads::IAdProvider>();
  Strings heard;
  ad->OnInterstitialShown() += [&heard](bool shown) { heard.push_back(shown ? "true" : "false"); };
  // Polled while scenes load and unload, so it checks that each service is there before using it.
  // Null means that no case is being played yet.
  const auto handler = [] {
    auto* game = Tesk::HasService<GameService>() ? Tesk::GetService<GameService>() : nullptr;
    // The cast gives this return the same type as the one below; a bare nullptr would make the
    // lambda's return type ambiguous.
    if (!game || !game->IsGamePlaying() || !Tesk::HasService<LevelService>()) return static_cast<CaseHandler*>(nullptr);
    auto* controller = Tesk::GetService<LevelService>()->GetController<SceneLevelController>();
    return controller ? controller->GetLevelHandler<CaseHandler>() : nullptr;
  };
  ASSERT_TRUE(engine.RunUntil([&] { return handler() != nullptr; }, 20, kStep));
  engine.RunFor(kPastFirstInterstitialWait, kStep);
  // A Ref turns false once its object is destroyed, which a raw pointer can't show. That tells the
  // reloaded scene from the old one, whose handler may still be found right after Close.
  const engine::Ref<GameService> before(Tesk::GetService<GameService>());
  handler()->Close();
  // The limit is 20 + 5.5 = 25.5 seconds: the allowance of the first load plus kAllAttempts.
  ASSERT_TRUE(engine.RunUntil([&] { return !before && handler() != nullptr; }, 20 + kAllAttempts, kStep));
  // Both cases use CaseHandler, so finding a handler doesn't prove progress; the level number
  // does.
  EXPECT_EQ(Tesk::GetService<LevelService>()->CurrentLevelNumber(), 1);
  Strings outcomes;
  for (const auto& entry : engine.Get<Framework::Ads::AdRequestLog>().Entries()) {
    if (entry.placement == "gamescenereloaded") outcomes.push_back(entry.ToString());
  }
  // The log treats the three attempts as one show, with one line each for the request, the showing
  // and the end.
  EXPECT_EQ(outcomes, (Strings{R"(interstitial "gamescenereloaded" requested (with a rating check))",
                               R"(interstitial "gamescenereloaded" shown)",
                               R"(interstitial "gamescenereloaded" ended with false)"}));
  // The listener was added right after Boot, so a single entry also means that no other
  // interstitial reported a result during the run.
  EXPECT_EQ(heard, Strings{"false"});
}

}  // namespace mediation_reload_test
}  // namespace Corvane::Content
