// The stand-in mediation SDK's ad cards: headless an ad ends as scripted; with a viewer it stays
// on screen until the viewer closes it; a second full-screen ad ends the one on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AdCard.h"
#include "framework/ads/mediation/MediationAdUnits.h"
#include "framework/analytics/RecordingAnalyticsProvider.h"

namespace Corvane::Framework::Ads::Mediation {
namespace card_test {

// One second until the preload asks, then the default load time, and a tenth of a second to spare
// so that rounding of the frames can't leave the ad still loading.
constexpr double kReady = 1 + LoadOutcome{}.seconds + 0.1;  // the constructor's preload has loaded
// The full length of a default show, from the call through the confirmation to the end of
// watching.
const double kShown = ShowOutcome{}.confirmSeconds + ShowOutcome{}.watchSeconds;

// The reward and the closing are separate events: the reward arrives while the card is still up,
// and only closing it raises the false that marks the ad as hidden.
TEST(MediationCard, WithAViewerAWatchedRewardedAdEarnsItsRewardAndStaysUntilClosed) {
  engine::Engine engine;
  auto analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
  MediationRewarded unit(analytics, "rewarded-unit", true);
  std::vector<bool> shown;
  unit.OnRewardedShown += [&shown](bool value) { shown.push_back(value); };
  engine.RunFor(kReady);
  // Set before the show, so that the card waits for a viewer instead of ending by itself.
  engine::AdCard::SetViewerCloses(true);
  unit.Show("level_gift", std::nullopt);
  // Twice the length of a show, enough for a headless ad to have ended; the card still being there
  // proves that it waits.
  engine.RunFor(2 * kShown);
  ASSERT_NE(engine::AdCard::Showing(), nullptr);
  EXPECT_EQ(*engine::AdCard::Showing(), "Rewarded ad");
  EXPECT_TRUE(unit.HasReceivedReward());
  EXPECT_EQ(shown, std::vector<bool>{true});
  EXPECT_TRUE(engine::AdCard::Close());
  EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

// Both units report into one list, which makes the order between them visible and not just the
// events of each.
TEST(MediationCard, HeadlessAnAdEndsAsScriptedAndASecondAdEndsTheOneOnScreen) {
  engine::Engine engine;
  auto analytics = std::make_shared<Analytics::RecordingAnalyticsProvider>();
  MediationInterstitial interstitial(analytics, "inter-unit", true);
  MediationRewarded rewarded(analytics, "rewarded-unit", true);
  std::vector<std::string> heard;
  interstitial.OnInterstitialShown += [&heard](bool v) { heard.push_back(std::string("interstitial ") + (v ? "true" : "false")); };
  rewarded.OnRewardedShown += [&heard](bool v) { heard.push_back(std::string("rewarded ") + (v ? "true" : "false")); };
  engine.RunFor(kReady);
  interstitial.Show("levelcomplete", std::nullopt);
  // Just past the confirmation: the interstitial has been reported as shown, and the rewarded ad
  // comes while it is on screen.
  engine.RunFor(ShowOutcome{}.confirmSeconds + 0.1);
  rewarded.Show("gamefailmenuretry", std::nullopt);
  engine.RunFor(2 * kShown);
  // The interstitial's false stands before the rewarded ad's true, so the first ad is ended before
  // the second is reported as shown.
  EXPECT_EQ(heard, (std::vector<std::string>{"interstitial true", "interstitial false", "rewarded true", "rewarded false"}));
  EXPECT_EQ(engine::AdCard::Showing(), nullptr);
}

}  // namespace card_test
}  // namespace Corvane::Framework::Ads::Mediation
