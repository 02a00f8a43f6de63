/*
 * Checks how a score service moves its current, previous, final and best scores through Add, the
 * setters and Reset. Each test builds an Engine first and wakes a service inside it, since both
 * the locator and the saved scores are used through static calls. Current and previous last only
 * as long as the object, while final and best come back from the save. Where the save is read
 * directly, the fallback is -1, so a key that was never written can't pass for a stored 0.
 */
#include "template/core/score/ScoreService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/SceneBuilder.h"
#include "template/core/locator/Tesk.h"
#include "template/core/save/SaveService.h"

namespace Corvane {
namespace score_service_test {

using SaveSystem::SaveService;

constexpr const char* kFinalKey = "Tesk.ScoreService.FinalScore";
constexpr const char* kBestKey = "Tesk.ScoreService.BestScore";

// The builder is gone when this returns, yet callers go on using the reference. An Engine must
// exist before the call and outlive the service.
ScoreService& MakeService() {
  engine::testing::SceneBuilder scene;
  auto& service = scene.Object("ScoreService").Add<ScoreService>();
  scene.Wake();
  return service;
}

TEST(ScoreService, StartsAtZeroAndRegisters) {
  engine::Engine engine;
  auto& service = MakeService();
  EXPECT_EQ(service.CurrentScore(), 0);
  EXPECT_EQ(service.PreviousScore(), 0);
  EXPECT_EQ(service.FinalScore(), 0);
  EXPECT_EQ(service.BestScore(), 0);
  EXPECT_FALSE(service.HasNewBestScore());
  EXPECT_EQ(Tesk::GetService<ScoreService>(), &service);
}

TEST(ScoreService, AddMovesTheScoresAsTheTableSays) {
  struct Case {
    const char* name;
    double current;
    double best;
    int amount;
    double expectCurrent, expectPrevious, expectFinal, expectBest;
  };
  // First row: 5 - 10 is -5, so current and final both stop at 0, while previous keeps the 5 held
  // before the call.
  const Case cases[] = {
      {"below zero stops at zero, best kept", 5, 8, -10, 0, 5, 0, 8},
      {"a new best", 0, 3, 7, 7, 0, 7, 7},
      {"under the best", 2, 30, 4, 6, 2, 6, 30},
      {"exactly zero", 4, 1, -4, 0, 4, 0, 1},
  };
  for (const auto& c : cases) {
    // Saved scores survive a service within one engine, so each row gets its own.
    engine::Engine engine;
    auto& service = MakeService();
    service.SetCurrentScore(c.current);
    service.SetBestScore(c.best);
    // Attached after the setters, so the count of 1 belongs to Add.
    engine::testing::EventWatcher<> added(service.OnScoreAdded);
    service.Add(c.amount);
    EXPECT_EQ(service.CurrentScore(), c.expectCurrent) << c.name;
    EXPECT_EQ(service.PreviousScore(), c.expectPrevious) << c.name;
    EXPECT_EQ(SaveService::GetDouble(kFinalKey, -1), c.expectFinal) << c.name;
    EXPECT_EQ(SaveService::GetDouble(kBestKey, -1), c.expectBest) << c.name;
    // The best score has already been raised.
    EXPECT_FALSE(service.HasNewBestScore()) << c.name;
    EXPECT_EQ(added.Count(), 1u) << c.name;
  }
}

TEST(ScoreService, AWrittenFinalAboveTheBestIsANewBestUntilTheNextAdd) {
  engine::Engine engine;
  auto& service = MakeService();
  service.SetBestScore(4);
  // This setter leaves the best at 4, so 9 against 4 reads as a new best. Add(1) then overwrites
  // the final score with 1, and the flag drops.
  service.SetFinalScore(9);
  EXPECT_TRUE(service.HasNewBestScore());
  service.Add(1);  // final 1, best stays 4
  EXPECT_FALSE(service.HasNewBestScore());
  EXPECT_EQ(service.BestScore(), 4);
  service.SetFinalScore(9);
  // Final and best are both 0 afterwards, and equal scores are no new best.
  service.Reset();
  EXPECT_FALSE(service.HasNewBestScore());
}

TEST(ScoreService, ResetClearsEveryScoreTheBestOneToo) {
  engine::Engine engine;
  auto& service = MakeService();
  service.Add(12);
  service.Add(3);
  // Both watchers start after the two adds, so an added count of 0 shows that Reset raises only
  // its own event.
  engine::testing::EventWatcher<> reset(service.OnScoreReset);
  engine::testing::EventWatcher<> added(service.OnScoreAdded);
  service.Reset();
  EXPECT_EQ(service.CurrentScore(), 0);
  EXPECT_EQ(service.PreviousScore(), 0);
  EXPECT_EQ(SaveService::GetDouble(kFinalKey, -1), 0);
  EXPECT_EQ(SaveService::GetDouble(kBestKey, -1), 0);
  EXPECT_EQ(reset.Count(), 1u);
  EXPECT_EQ(added.Count(), 0u);
}

TEST(ScoreService, SavedScoresOutliveTheObjectAndTheMemoryOnesDoNot) {
  engine::Engine engine;
  {
    auto& service = MakeService();
    service.Add(20);
    engine::Object::DestroyImmediate(service.gameObject());
  }
  auto& again = MakeService();
  EXPECT_EQ(again.CurrentScore(), 0);
  EXPECT_EQ(again.PreviousScore(), 0);
  EXPECT_EQ(again.FinalScore(), 20);
  EXPECT_EQ(again.BestScore(), 20);
}

TEST(ScoreService, ANegativeCurrentScoreIsStoredAsZero) {
  engine::Engine engine;
  auto& service = MakeService();
  service.SetCurrentScore(-3.5);
  EXPECT_EQ(service.CurrentScore(), 0);
  service.SetCurrentScore(2.5);
  EXPECT_EQ(service.CurrentScore(), 2.5);
}

}  // namespace score_service_test
}  // namespace Corvane
