/*
 * Checks when the rating service asks its prompt to appear, with a recording prompt that keeps
 * each call and gives a preset answer. Each test builds a service from settings, remote entries
 * and that prompt, loads it, then feeds it happy or unhappy checks. The service keeps two counters
 * in the preferences, one for checks and one for attempts, and the tests read them back beside its
 * answers. Loading comes before the first check in each test.
 */
#include "framework/services/RatingService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/json/JsonRecord.h"
#include "engine/storage/Preferences.h"
#include "tests/support/framework/TeskLogCapture.h"

namespace Corvane::Framework::Services {
namespace rating_service_test {

// Null entries stand for no remote values and become an empty object, so parsing succeeds and the
// defaults remain; a case that names one key changes that entry alone.
std::shared_ptr<TeskFrameworkConfigs> Configs(const engine::ordered_json& entries) {
  auto configs = std::make_shared<TeskFrameworkConfigs>();
  TeskFrameworkConfigs::TeskFrameworkConfigData data;
  EXPECT_TRUE(engine::TryFromJson(entries.is_null() ? engine::ordered_json::object() : entries, data));
  configs->SetData(std::make_shared<const TeskFrameworkConfigs::TeskFrameworkConfigData>(data));
  return configs;
}

// One scripted run: happy and shown go in step, one element per check, while the two counters are
// compared once, after the last check.
struct RatingCase {
  const char* name;
  engine::ordered_json remote;
  bool promptAnswer;
  std::vector<bool> happy;     // one rating check each
  std::vector<bool> shown;     // what each check answers
  int checkCountAfter;
  int showCountAfter;
};

TEST(RatingService, TheFirstPromptAfterItsThresholdAndTheLaterOnesAfterTheMinimumOfChecks) {
  // With the default minimum of 5, six happy checks prompt at the first, leaving the check count
  // at 0, then count 1 to 4 without a prompt, and prompt again at the sixth, after which the count
  // is 0 once more. The attempt counter is expected to read 1 even after that second prompt.
  const RatingCase cases[] = {
      {"defaults: the first happy check", nullptr, true, {true}, {true}, 0, 1},
      {"defaults: an unhappy first check counts", nullptr, true, {false, true}, {false, true}, 0, 1},
      {"defaults: the fifth check after the first prompt",
       nullptr,
       true,
       {true, true, true, true, true, true},
       {true, false, false, false, false, true},
       0,
       1},
      // At the minimum an unhappy check keeps the count, so the next happy one qualifies at once.
      {"an unhappy check at the minimum",
       nullptr,
       true,
       {true, true, true, true, true, false, true},
       {true, false, false, false, false, false, true},
       0,
       1},
      {"threshold 3", {{"FirstRatingThreshold", 3}}, true, {true, true, true}, {false, false, true}, 0, 1},
      {"no minimum: no later prompt, no counting",
       {{"AppRaterMinimumNumberOfGamesPlayed", 0}},
       true,
       {true, true, true},
       {true, false, false},
       0,
       1},
      {"disabled", {{"IsAppRaterEnabled", false}}, true, {true, true}, {false, false}, 0, 0},
      // The attempt is stored before the prompt answers.
      {"the prompt declines", nullptr, false, {true, true}, {false, false}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each case, because the expected counters assume a start from zero.
    engine::Engine engine;
    auto prompt = std::make_shared<RecordingRatePrompt>();
    prompt->Answer = c.promptAnswer;
    RatingService rating(std::make_shared<TeskFrameworkSettings>(), Configs(c.remote), prompt);
    // The returned task is dropped, so the readiness check right after it needs the load to finish
    // within this call.
    rating.LoadInitAsync().Forget();
    ASSERT_TRUE(rating.IsReady());
    std::vector<bool> shown;
    for (const bool happy : c.happy) shown.push_back(rating.OnReadyToShowRating(happy));
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(engine::Preferences::GetInt(RatingService::CheckCountKey), c.checkCountAfter);
    EXPECT_EQ(engine::Preferences::GetInt(RatingService::ShowCountKey), c.showCountAfter);
  }
}

TEST(RatingService, WillShowFirstRatingIsOneCheckLaterThanTheFirstPrompt) {
  engine::Engine engine;
  RatingService rating(nullptr, Configs(nullptr), std::make_shared<RecordingRatePrompt>());
  rating.LoadInitAsync().Forget();
  // The default threshold is 1 and no check is stored yet, so the forecast is false, although a
  // happy check now would prompt at once. The unhappy check below brings the stored count to 1,
  // and only then does the forecast turn true.
  EXPECT_FALSE(rating.WillShowFirstRating());
  EXPECT_FALSE(rating.OnReadyToShowRating(false));
  EXPECT_TRUE(rating.WillShowFirstRating());
  EXPECT_TRUE(rating.OnReadyToShowRating(true));
  EXPECT_FALSE(rating.WillShowFirstRating()) << "a prompt was attempted";
}

TEST(RatingService, InitialisesThePromptOnceWithItsTextsAndLogsEachLaterRefusal) {
  engine::Engine engine;
  auto prompt = std::make_shared<RecordingRatePrompt>();
  auto settings = std::make_shared<TeskFrameworkSettings>();
  settings->AppleStoreId = "4455";
  RatingService rating(settings, Configs({{"AppRaterPostponeCooldownInSeconds", 120}}), prompt);
  rating.LoadInitAsync().Forget();
  // Disposing clears readiness but not the memory of having set up the prompt, so loading again
  // leaves the Init count at 1.
  rating.Dispose();
  EXPECT_FALSE(rating.IsReady());
  rating.LoadInitAsync().Forget();
  EXPECT_EQ(prompt->InitCount(), 1);
  EXPECT_EQ(prompt->Conditions().postponeCooldownSeconds, 120);
  EXPECT_TRUE(prompt->Conditions().requiresInternetConnection);
  EXPECT_EQ(prompt->Texts().title, "Like the game?");
  EXPECT_EQ(prompt->Texts().rejectButton, "");
  EXPECT_EQ(prompt->Calls().front(), std::string("Init(4455,") + RatingService::ApplicationIdentifier + ",native)");

  Framework::testing::TeskLogCapture log;
  // The happy check prompts and is logged with count 0; the unhappy one raises the count to 1,
  // short of 5, and is refused. That 1 is the value the forced prompt must leave in place.
  rating.OnReadyToShowRating(true);
  rating.OnReadyToShowRating(false);
  EXPECT_EQ(log.MessagesTagged(RatingService::Tag),
            (std::vector<std::string>{"Rating Interval: 5 - Current Count: 0 -- Trying To Show Rating!",
                                      "Rating Interval: 5 - Current Count: 1 -- Cant Show."}));
  // The forced prompt leaves the counters alone.
  rating.ForceShow();
  EXPECT_EQ(prompt->Calls().back(), "ForceShow()");
  EXPECT_EQ(engine::Preferences::GetInt(RatingService::CheckCountKey), 1);
}

}  // namespace rating_service_test
}  // namespace Corvane::Framework::Services
