/*
 * Checks when an interstitial may be shown, by moving the engine's unscaled clock and reporting
 * ads and games to the conditions object. Until the lasting first-interstitial flag is set, play
 * time, levels and a recent rewarded video decide; afterwards a time window, the rewarded video
 * delay and the games since the last interstitial do. Asking is free of side effects, while
 * reporting a finished ad moves the window and, for an interstitial, also sets the flag and clears
 * the game count. Further tests cover added conditions and a remote record replaced while the
 * object is in use.
 */
#include "framework/ads/InterstitialAdDisplayConditions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"
#include "tests/framework/ads/AdTestSupport.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Ads {
namespace interstitial_ad_display_conditions_test {

// Exact in binary, so the unscaled clock reads the times of the table exactly.
constexpr double kDt = 0.25;

// One pacing decision. All times are absolute seconds on the unscaled clock, and a row must list
// them in ascending order (interstitial, rewarded, now), because the test can only run the clock
// forward.
struct PacingCase {
  const char* name;
  engine::ordered_json remote;
  // Simulates a player whose flag was stored by a previous run, without any time or count of this
  // run behind it.
  bool flagFromEarlierRun;
  std::optional<double> interstitialAt;  // an interstitial completed (sets the flag)
  std::optional<double> rewardedAt;      // a rewarded video completed with its reward
  int gamesAfter;                        // games reported after those
  double now;
  bool allowed;
  std::string decidingLine;  // the last line of the decision
};

// With the flag set, the rows add up to this rule: 20 s must have passed since the last ad, and
// then either the rewarded delay is over or 2 games were played. At 20.75 after an interstitial at
// 1, only 19.75 s have passed, and even 5 games don't help. With a 30 s delay and a rewarded video
// at 1, time 21 meets the window but not the delay, so 1 game refuses and 2 allow.
const std::vector<PacingCase>& PacingCases() {
  static const std::vector<PacingCase> cases = {
      {"fresh install, before 10 s", {}, false, {}, {}, 0, 9.75, false,
       "Not showing interstitial (only played 9.75s / 10s and at level: 0 / 0before first interstitial)."},
      {"fresh install, at 10 s", {}, false, {}, {}, 0, 10, true, "Showing first interstitial after 10s / 10s"},
      {"fresh install, rewarded 4 s ago", {}, false, {}, 8, 0, 12, false,
       "First interstitial is skipped. Player watched a Rewarded."},
      {"fresh install, rewarded 5 s ago", {}, false, {}, 8, 0, 13, true, "Showing first interstitial after 13s / 10s"},
      {"fresh install, a level short", {{"levelsBeforeFirstInterstitial", 2}}, false, {}, {}, 1, 30, false,
       "Not showing interstitial (only played 30s / 10s and at level: 1 / 2before first interstitial)."},
      {"fresh install, levels reached", {{"levelsBeforeFirstInterstitial", 2}}, false, {}, {}, 2, 30, true,
       "Showing first interstitial after 30s / 10s"},
      {"flag set, 19.75 s since the last", {}, false, 1, {}, 5, 20.75, false,
       "Conditions are not met, not showing an interstitial."},
      {"flag set, 20 s since the last", {}, false, 1, {}, 0, 21, true,
       "Time since last rewarded video or Games played since last interstitial is OK to display an interstitial."},
      {"a rewarded video restarts the window", {}, false, 1, 15, 5, 34.75, false,
       "Conditions are not met, not showing an interstitial."},
      {"rewarded recent, too few games", {{"delayBetweenRewardedVideoAndInterstitial", 30}}, false, 0.5, 1, 1, 21,
       false, "Conditions are not met, not showing an interstitial."},
      {"rewarded recent, enough games", {{"delayBetweenRewardedVideoAndInterstitial", 30}}, false, 0.5, 1, 2, 21, true,
       "Time since last rewarded video or Games played since last interstitial is OK to display an interstitial."},
      // Nothing but the flag survives: this run's window counts from one second before its start.
      {"flag from an earlier run, 19 s in", {}, true, {}, {}, 0, 19, true,
       "Time since last rewarded video or Games played since last interstitial is OK to display an interstitial."},
      {"flag from an earlier run, 18.75 s in", {}, true, {}, {}, 0, 18.75, false,
       "Conditions are not met, not showing an interstitial."},
  };
  return cases;
}

// Replays each row's history in time order, then checks the answer and the last line logged for
// it.
TEST(InterstitialAdDisplayConditions, PacingByFlagTimeSinceTheLastGamesAndRewardedVideos) {
  for (const auto& c : PacingCases()) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    // Written before the conditions are built, so they meet the flag just as they would after an
    // earlier run.
    if (c.flagFromEarlierRun) engine::Preferences::SetInt(InterstitialAdDisplayConditions::FirstInterstitialKey, 1);
    InterstitialAdDisplayConditions conditions(nullptr, testing::ConfigsWith(c.remote));
    // Turns an absolute time into the distance still to go: with the clock at 1, runTo(15) runs 14
    // s.
    const auto runTo = [&](double seconds) { engine.RunFor(seconds - engine::Time::unscaledTimeAsDouble(), kDt); };
    if (c.interstitialAt) {
      runTo(*c.interstitialAt);
      conditions.InterstitialDisplayed(true);
    }
    // Comes after the interstitial, so a row with both has the rewarded video as the more recent
    // ad and the window counts from it.
    if (c.rewardedAt) {
      runTo(*c.rewardedAt);
      conditions.RewardedVideoDisplayed(true);
    }
    // Games are reported last because a finished interstitial clears the count; reported earlier
    // they would be lost.
    for (int i = 0; i < c.gamesAfter; ++i) conditions.IncreaseInterstitialCounter();
    runTo(c.now);
    // Guards the edge rows: 20.75 s has to be exactly 83 steps, or a row meant to sit a quarter
    // second below a limit would test something else.
    ASSERT_DOUBLE_EQ(engine::Time::unscaledTimeAsDouble(), c.now);
    Framework::testing::TeskLogCapture log;
    EXPECT_EQ(conditions.AreConditionsMet(), c.allowed);
    const auto lines = log.MessagesTagged(InterstitialAdDisplayConditions::Tag);
    // Stops here when nothing was logged, since back() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // A decision may log steps on its way, so only the last line is compared.
    EXPECT_EQ(lines.back(), c.decidingLine);
    // Deciding changes nothing: the same answer while the clock stands.
    EXPECT_EQ(conditions.AreConditionsMet(), c.allowed);
  }
}

// Follows the flag, the game count and the time window through both kinds of ad, each reported
// once with false; the rewarded video is then reported with true as well.
TEST(InterstitialAdDisplayConditions, AnInterstitialSetsTheLastingFlagAndStartsTheCountAgain) {
  engine::Engine engine;
  InterstitialAdDisplayConditions conditions(nullptr, testing::ConfigsWith());
  conditions.IncreaseInterstitialCounter();
  conditions.IncreaseInterstitialCounter();
  EXPECT_FALSE(InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed());
  // Shown or not, the interstitial's end counts.
  conditions.InterstitialDisplayed(false);
  EXPECT_TRUE(InterstitialAdDisplayConditions::IsFirstInterstitialDisplayed());
  // The flag is an integer 1 in the preferences, the same value the table test plants for an
  // earlier run.
  EXPECT_EQ(engine::Preferences::GetInt(InterstitialAdDisplayConditions::FirstInterstitialKey), 1);
  EXPECT_EQ(conditions.GamesPlayedSinceLastInterstitial(), 0);
  // A rewarded video leaves the count alone; one without its reward changes nothing at all.
  conditions.IncreaseInterstitialCounter();
  // More than the 20 s window, so the conditions are open before the rewarded videos are reported,
  // and a change made by either one would show.
  engine.RunFor(30, kDt);
  Framework::testing::TeskLogCapture log;
  conditions.RewardedVideoDisplayed(false);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(conditions.AreConditionsMet());
  // Restarts the window at the current moment and keeps the count at 1, below the 2 games that
  // would make up for a recent rewarded video, so the next answer is a refusal.
  conditions.RewardedVideoDisplayed(true);
  EXPECT_EQ(conditions.GamesPlayedSinceLastInterstitial(), 1);
  EXPECT_FALSE(conditions.AreConditionsMet());
}

// Added conditions are combined with the pacing by "and": every one has to agree, and none can
// open what the pacing keeps closed.
TEST(InterstitialAdDisplayConditions, ACustomConditionCanOnlyRefuseAndDoesSoSilently) {
  engine::Engine engine;
  InterstitialAdDisplayConditions conditions(nullptr, testing::ConfigsWith());
  int asked = 0;
  // A null condition must be ignored; calling an empty std::function during a decision would
  // throw.
  conditions.AddCustomCondition(nullptr);
  // The comma expression counts the call and then agrees.
  conditions.AddCustomCondition([&] { return ++asked, true; });
  // Before 10 s the pacing refuses although the condition agrees.
  EXPECT_FALSE(conditions.AreConditionsMet());
  engine.RunFor(10, kDt);
  EXPECT_TRUE(conditions.AreConditionsMet());
  // Captured by reference, so flipping it later changes the condition's answer without adding
  // another one.
  bool open = false;
  int laterAsked = 0;
  conditions.AddCustomCondition([&] { return open; });
  // Added after the refusing condition to show that they are asked in the order of adding and that
  // the first refusal ends the questions.
  conditions.AddCustomCondition([&] { return ++laterAsked, true; });
  Framework::testing::TeskLogCapture log;
  EXPECT_FALSE(conditions.AreConditionsMet());
  // No pacing line either, so the refusal comes before the pacing has logged anything.
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(laterAsked, 0) << "the conditions after a refusing one are not asked";
  open = true;
  EXPECT_TRUE(conditions.AreConditionsMet());
  // Four decisions, four questions. The first decision was refused by the pacing and still asked,
  // so the added conditions come before the pacing's verdict.
  EXPECT_EQ(asked, 4);
}

// The conditions share the configs object with the test and must read it at each decision instead
// of keeping values from their construction.
TEST(InterstitialAdDisplayConditions, ANewRemoteRecordAppliesAtTheNextDecision) {
  engine::Engine engine;
  auto configs = testing::ConfigsWith();
  InterstitialAdDisplayConditions conditions(nullptr, configs);
  // Halfway to the default 10 s before the first interstitial, and past the 4.5 s set below.
  engine.RunFor(5, kDt);
  EXPECT_FALSE(conditions.AreConditionsMet());
  TeskFrameworkConfigs::TeskFrameworkConfigData data;
  // Only one field is in the JSON; the others keep their defaults, which the description below
  // shows as 20 s and 2 games.
  ASSERT_TRUE(engine::TryFromJson(engine::ordered_json{{"timeBeforeFirstInterstitial", 4.5}}, data));
  // The record is replaced as a whole by a new immutable one. The clock hasn't moved since the
  // refusal, so the changed answer comes from the record alone.
  configs->SetData(std::make_shared<const TeskFrameworkConfigs::TeskFrameworkConfigData>(data));
  EXPECT_TRUE(conditions.AreConditionsMet());
  EXPECT_EQ(conditions.ToString(),
            "Interstitial display conditions = 4.5s before the first interstitial, 20s OR 2 max games between two "
            "interstitial ads.");
}

}  // namespace interstitial_ad_display_conditions_test
}  // namespace Corvane::Framework::Ads
