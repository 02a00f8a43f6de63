// The carousel's rule, played by its shipped scripts: the right pick wins the level and a wrong
// one fails it, the result reported once, the reports as the registration says, in order.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/testing/EventWatcher.h"
#include "minigames/Photofit/PhotofitContent.h"
#include "minigames/Photofit/PhotofitMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::Photofit {
namespace {

using LevelSystem::MiniGameScript;

struct ScriptCase {
  MiniGameScript script;
  friend void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.script.file; }
};

std::vector<ScriptCase> ShippedScripts() {
  std::vector<ScriptCase> cases;
  for (const MiniGameScript& script : Registration().scripts) cases.push_back({script});
  return cases;
}

class PhotofitRuleTest : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(PhotofitRuleTest, TheVerdictWinsOrFailsTheLevelOnceWithItsReportsInOrder) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(PhotofitLevelAsset);
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<PhotofitMiniGameHandler>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  PhotofitMiniGameHandler& handler = *session.Handler<PhotofitMiniGameHandler>();
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler.OnLevelComplete());

  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);
  ASSERT_EQ(completed.Count(), 1u) << completed.Dump();
  EXPECT_EQ(completed.Arg<1>(0), script.result == "failed");
}

INSTANTIATE_TEST_SUITE_P(Shipped, PhotofitRuleTest, ::testing::ValuesIn(ShippedScripts()),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                           const std::string& file = info.param.script.file;
                           return file.substr(0, file.find('.'));
                         });

}  // namespace
}  // namespace Corvane::MiniGames::Photofit
