/*
 * Decides a table of app-open ad requests, each row on a fresh engine with its own session count,
 * remote settings and history. The history runs first, moving the conditions' counters and the
 * engine's clocks; only then does the log capture start and the decision get asked, so the lines
 * compared belong to that one decision. A refusal must log exactly its expected line and an
 * approval none. A separate test asks about a placement value the table doesn't use and expects a
 * refusal with no line at all.
 */
#include "framework/ads/AppOpenAdDisplayConditions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "framework/core/save/TeskFrameworkData.h"
#include "tests/framework/ads/AdTestSupport.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Ads {
namespace app_open_ad_display_conditions_test {

using Placement = AppOpenPlacement;
// A quarter second is exact in binary, so 30 s is 120 steps that add up without rounding, and the
// 60 s row lands on its threshold instead of just below it.
constexpr double kDt = 0.25;
// The engine takes the local clock's offset in microseconds, so the row that sets the clock back
// needs this factor.
constexpr std::int64_t kSecondUs = 1'000'000;

// One row of the table: the settings and session count the conditions start with, what happens
// before the question, and the answer expected.
struct AppOpenCase {
  const char* name;
  // Null stands for no remote overrides; the rows with null show the values then in force, a
  // threshold of 1 session and 60 s between app-open ads.
  engine::ordered_json remote;
  // The threshold has to be exceeded, not just reached: 1 session against 1 is refused, 2 against
  // 1 is allowed.
  int sessions;
  Placement placement;
  /// What happened earlier in the run, on the engine's clocks.
  std::function<void(AppOpenAdDisplayConditions&, engine::Engine&)> before;
  bool allowed;
  std::string line;  // the refusal's line; none when allowed
};

// Rows without a history still need a callable here, because the test calls `before` unchecked and
// an empty std::function would throw.
void Nothing(AppOpenAdDisplayConditions&, engine::Engine&) {}

// The table is built on the first call and kept for the whole process, so the returned reference
// stays valid while the test loops over it.
const std::vector<AppOpenCase>& Cases() {
  static const std::vector<AppOpenCase> cases = {
      {"first session, cold start", nullptr, 1, Placement::ColdStart, Nothing, false,
       "Not showing app open ad (only played 1 sessions / 1 before first app open ad)."},
      {"second session, cold start", nullptr, 2, Placement::ColdStart, Nothing, true, ""},
      {"first session, soft launch", nullptr, 1, Placement::SoftLaunch, Nothing, false,
       "Not showing app open ad (only played 1 sessions / 1 before first app open ad)."},
      {"second session, soft launch", nullptr, 2, Placement::SoftLaunch, Nothing, true, ""},
      {"cold starts off", {{"appOpenAdOnColdStart", false}}, 5, Placement::ColdStart, Nothing, false,
       "Cold start app open ad is disabled."},
      {"cold starts off, soft launch", {{"appOpenAdOnColdStart", false}}, 5, Placement::SoftLaunch, Nothing, true, ""},
      {"soft launches off", {{"appOpenAdOnSoftLaunch", false}}, 5, Placement::SoftLaunch, Nothing, false,
       "Soft launch app open ad is disabled."},
      // The soft launch waits for the cold-start threshold too, and names it.
      {"cold threshold 3, session 3, cold", {{"sessionBeforeFirstAppOpenColdStartSoftLaunch", 3}}, 3,
       Placement::ColdStart, Nothing, false,
       "Not showing app open ad (only played 3 sessions / 3 before first app open ad)."},
      {"cold threshold 3, session 3, soft", {{"sessionBeforeFirstAppOpenColdStartSoftLaunch", 3}}, 3,
       Placement::SoftLaunch, Nothing, false,
       "Not showing app open ad (only played 3 sessions / 3 before first app open ad)."},
      {"cold threshold 3, session 4, soft", {{"sessionBeforeFirstAppOpenColdStartSoftLaunch", 3}}, 4,
       Placement::SoftLaunch, Nothing, true, ""},
      {"app-open ad 30 s ago", nullptr, 2, Placement::SoftLaunch,
       [](AppOpenAdDisplayConditions& c, engine::Engine& e) {
         c.OnAdShown(Placement::SoftLaunch);
         // Half of the default 60 s cooldown, hence "30s / 60s" in the refusal.
         e.RunFor(30, kDt);
       },
       false, "Not showing app open ad (only 30s / 60s since last app open ad)."},
      {"app-open ad 60 s ago", nullptr, 2, Placement::SoftLaunch,
       [](AppOpenAdDisplayConditions& c, engine::Engine& e) {
         c.OnAdShown(Placement::ColdStart);
         // Exactly the cooldown: 60 s of 60 s is enough, so the limit itself already allows the
         // ad.
         e.RunFor(60, kDt);
       },
       true, ""},
      {"wall clock set back after an app-open ad", nullptr, 2, Placement::SoftLaunch,
       [](AppOpenAdDisplayConditions& c, engine::Engine& e) {
         c.OnAdShown(Placement::SoftLaunch);
         e.RunFor(5, kDt);
         // The clock ran 5 s and then goes back 10 s, so the last ad now seems to lie 5 s in the
         // future. A plain test of -5 s against 60 s would refuse, and might do so for a long time
         // after a large jump; the row expects the ad to be allowed.
         e.SetLocalOffsetUs(-10 * kSecondUs);
       },
       true, ""},
      {"interstitial 10 s ago", {{"appOpenAdCooldownInterstitial", 30}}, 2, Placement::SoftLaunch,
       [](AppOpenAdDisplayConditions& c, engine::Engine& e) {
         // The argument says whether the ad was completed. Only true starts this cooldown: the
         // next row passes false under the same 30 s setting and is allowed at once.
         c.OnInterstitialShown(true);
         e.RunFor(10, kDt);
       },
       false, "Not showing app open ad (only 10s / 30s since last interstitial ad)."},
      {"interstitial that never completed", {{"appOpenAdCooldownInterstitial", 30}}, 2, Placement::SoftLaunch,
       [](AppOpenAdDisplayConditions& c, engine::Engine&) { c.OnInterstitialShown(false); }, true, ""},
      {"rewarded video 10 s ago", {{"appOpenAdCooldownRewardedVideo", 30}}, 2, Placement::SoftLaunch,
       [](AppOpenAdDisplayConditions& c, engine::Engine& e) {
         // Rewarded videos have a cooldown setting of their own, and the refusal names that kind
         // of ad, so mixing up the two timers would fail this row.
         c.OnRewardedVideoShown(true);
         e.RunFor(10, kDt);
       },
       false, "Not showing app open ad (only 10s / 30s since last rewarded video ad)."},
      {"one soft launch of two without an ad", {{"appOpenAdCooldownLaunch", 2}}, 2, Placement::SoftLaunch,
       [](AppOpenAdDisplayConditions& c, engine::Engine&) { c.IncreaseSoftLaunchCounter(); }, false,
       "Not showing app open ad (only 1 / 2 soft launches without showing an app open ad)."},
      {"two soft launches without an ad", {{"appOpenAdCooldownLaunch", 2}}, 2, Placement::SoftLaunch,
       [](AppOpenAdDisplayConditions& c, engine::Engine&) {
         c.IncreaseSoftLaunchCounter();
         // The second call brings the count to 2 of 2, which is enough; the row before stops at 1
         // and is refused.
         c.IncreaseSoftLaunchCounter();
       },
       true, ""},
      {"a soft-launch ad starts the count again", {{"appOpenAdCooldownLaunch", 2}, {"appOpenAdCooldownDuration", 0}}, 2,
       Placement::SoftLaunch,
       [](AppOpenAdDisplayConditions& c, engine::Engine&) {
         c.IncreaseSoftLaunchCounter();
         c.IncreaseSoftLaunchCounter();
         // The duration cooldown is 0 in this row because the ad was shown this very moment and
         // would otherwise refuse by time. With it out of the way, the count that fell from 2 to 0
         // decides.
         c.OnAdShown(Placement::SoftLaunch);
       },
       false, "Not showing app open ad (only 0 / 2 soft launches without showing an app open ad)."},
      {"a cold-start ad keeps the count", {{"appOpenAdCooldownLaunch", 2}, {"appOpenAdCooldownDuration", 0}}, 2,
       Placement::SoftLaunch,
       [](AppOpenAdDisplayConditions& c, engine::Engine&) {
         c.IncreaseSoftLaunchCounter();
         c.IncreaseSoftLaunchCounter();
         // Same history as the row before except for the placement: after a cold-start ad the
         // count is still 2 of 2, so the soft launch is allowed.
         c.OnAdShown(Placement::ColdStart);
       },
       true, ""},
  };
  return cases;
}

// Walks the table; the trace puts the row's name into every failure message, since the checks are
// shared by all rows.
TEST(AppOpenAdDisplayConditions, ColdStartAndSoftLaunchRulesWithCooldownsOnTheWallClock) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    engine::Engine engine;
    // Set before the conditions are built and asked, so the row's session count is in force
    // throughout.
    TeskFrameworkData::SetSessionCount(c.sessions);
    AppOpenAdDisplayConditions conditions(nullptr, testing::ConfigsWith(c.remote));
    c.before(conditions, engine);
    // Starts after the history on purpose: a line logged while the earlier ads were reported must
    // not count as part of the decision.
    Framework::testing::TeskLogCapture log;
    EXPECT_EQ(conditions.AreConditionsMet(c.placement), c.allowed);
    const auto lines = log.MessagesTagged(AppOpenAdDisplayConditions::Tag);
    // Compares the whole list, so a second refusal line fails as well as a missing one. The checks
    // therefore have to stop at the first rule that refuses.
    EXPECT_EQ(lines, c.allowed ? std::vector<std::string>{} : std::vector<std::string>{c.line});
  }
}

TEST(AppOpenAdDisplayConditions, AnUnknownPlacementIsRefusedSilently) {
  engine::Engine engine;
  // Five sessions are well above the default threshold of 1, so the refusal below can't come from
  // the session rule.
  TeskFrameworkData::SetSessionCount(5);
  AppOpenAdDisplayConditions conditions(nullptr, testing::ConfigsWith());
  Framework::testing::TeskLogCapture log;
  EXPECT_FALSE(conditions.AreConditionsMet(static_cast<Placement>(7)));
  // Looks at lines of every tag, not only the conditions' own, unlike the table test.
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace app_open_ad_display_conditions_test
}  // namespace Corvane::Framework::Ads
