/*
 * Checks the session counter and the new-user flag through real engines, because both values live
 * in the engine's preferences. One test reopens a single folder with three engines in turn, each
 * gone before the next is made, to show what survives a restart. The others use default engines to
 * try raw flag values and to show that nothing leaks between engines.
 */
#include "framework/core/save/TeskFrameworkData.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/storage/Preferences.h"

namespace Corvane::Framework {
namespace {

/// One framework start-up as far as the counters go: one more session, and no longer new once done.
void StartUp() {
  TeskFrameworkData::SetSessionCount(TeskFrameworkData::SessionCount() + 1);
  TeskFrameworkData::Save();
}

TEST(TeskFrameworkData, CountsSessionsAndTheNewUserAcrossEngineStarts) {
  // The process id keeps test processes that run at the same time apart, and emptying the folder
  // first removes what an aborted run may have left.
  const auto folder = std::filesystem::temp_directory_path() / ("tesk-framework-data-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  {
    engine::Engine first(engine::Engine::Options{folder});
    EXPECT_EQ(TeskFrameworkData::SessionCount(), 0);
    EXPECT_TRUE(TeskFrameworkData::IsNewUser());
    TeskFrameworkData::SetSessionCount(TeskFrameworkData::SessionCount() + 1);
    // The whole first start-up counts as new.
    EXPECT_TRUE(TeskFrameworkData::IsNewUser());
    // Save is what ends the new-user state; raising the counter alone left it as it was.
    TeskFrameworkData::Save();
    EXPECT_FALSE(TeskFrameworkData::IsNewUser());
    first.Quit();
  }
  {
    engine::Engine second(engine::Engine::Options{folder});
    EXPECT_EQ(TeskFrameworkData::SessionCount(), 1);
    EXPECT_FALSE(TeskFrameworkData::IsNewUser());
    StartUp();
    EXPECT_EQ(TeskFrameworkData::SessionCount(), 2);
    engine::Preferences::Save();
  }
  {
    engine::Engine third(engine::Engine::Options{folder});
    EXPECT_EQ(TeskFrameworkData::SessionCount(), 2);
    EXPECT_EQ(engine::Preferences::GetInt(TeskFrameworkData::SessionCountKey), 2);
  }
  std::filesystem::remove_all(folder);
}

TEST(TeskFrameworkData, AnyStoredFlagButZeroMeansReturning) {
  engine::Engine engine;
  // The -1 case rules out a greater-than-zero check: it must read as returning, just like 1 and 5.
  const std::pair<int, bool> cases[] = {{0, true}, {1, false}, {5, false}, {-1, false}};
  for (const auto& [stored, isNew] : cases) {
    engine::Preferences::SetInt(TeskFrameworkData::IsNewUserKey, stored);
    EXPECT_EQ(TeskFrameworkData::IsNewUser(), isNew) << stored;
  }
  // A missing key has to read like a stored 0.
  engine::Preferences::DeleteKey(TeskFrameworkData::IsNewUserKey);
  EXPECT_TRUE(TeskFrameworkData::IsNewUser());
}

TEST(TeskFrameworkData, EachEngineStartsFromItsOwnStore) {
  {
    engine::Engine engine;
    StartUp();
    EXPECT_EQ(TeskFrameworkData::SessionCount(), 1);
  }
  engine::Engine fresh;
  EXPECT_EQ(TeskFrameworkData::SessionCount(), 0);
  EXPECT_TRUE(TeskFrameworkData::IsNewUser());
}

}  // namespace
}  // namespace Corvane::Framework
