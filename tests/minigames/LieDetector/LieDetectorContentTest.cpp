// The content check of the authored interrogation level and its scene, and that broken content
// is reported by name, or fails loudly in play rather than reading past an asset.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "minigames/LieDetector/LieDetectorContent.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "tests/minigames/LieDetector/LieDetectorGame.h"

namespace Corvane::MiniGames::LieDetector {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

TEST(LieDetectorContentTest, TheAuthoredLevelAndSceneKeepEveryRuleTheirCodeTakesForGranted) {
  {
    engine::Engine engine;
    Content::RegisterContent(engine);
    EXPECT_EQ(CheckLieDetectorLevel(LieDetectorLevelAsset), std::vector<std::string>{});
  }
  Testing::Session session;
  ASSERT_TRUE(session.playing);
  EXPECT_EQ(CheckLieDetectorConversation(*session.Handler()->UIHandler()), std::vector<std::string>{});
}

struct BrokenCase {
  const char* name;
  std::function<void(engine::ordered_json& level, engine::ordered_json& shop)> breakIt;
  const char* problem;
};

TEST(LieDetectorContentTest, ABrokenLevelIsReportedByName) {
  const std::vector<BrokenCase> cases = {
      {"no questions",
       [](auto& level, auto&) { level["miniGameSettings"]["questionScriptables"] = engine::ordered_json::array(); },
       "no questions"},
      {"an answer short", [](auto& level, auto&) { level["miniGameSettings"]["answerScriptables"].erase(2); },
       "fewer answers than questions"},
      {"a question that does not load",
       [](auto& level, auto&) { level["miniGameSettings"]["questionScriptables"][1] = "LieDetector/Nothing"; },
       "no question 'LieDetector/Nothing'"},
      {"an unknown suspect", [](auto& level, auto&) { level["miniGameSettings"]["suspectCharacter"] = "Nobody"; },
       "no suspect 'Nobody'"},
      {"no shop set", [](auto& level, auto&) { level["inGameShopDataSet"] = engine::ordered_json::array(); },
       "no shop set for the machine"},
      {"a variant without a model",
       [](auto&, auto& shop) { shop["buyableObjects"][0]["objectTemplates"] = engine::ordered_json::array(); },
       "the shop variant 'Chrome Polygraph' has no machine model"},
      {"a variant naming no model",
       [](auto&, auto& shop) { shop["rewardedObjects"][0]["objectTemplates"][0] = "LieDetector/Machine/Paper"; },
       "names no model 'LieDetector/Machine/Paper'"},
  };
  for (const auto& c : cases) {
    engine::Engine engine;
    engine::testing::LogRecorder log(engine);
    auto level = *engine::Resources::LoadJson(LieDetectorLevelAsset);
    auto shop = *engine::Resources::LoadJson(LieDetectorShopSet);
    c.breakIt(level, shop);
    engine::Resources::RegisterAsset(LieDetectorLevelAsset, level);
    engine::Resources::RegisterAsset(LieDetectorShopSet, shop);
    Content::RegisterContent(engine);
    EXPECT_THAT(CheckLieDetectorLevel(LieDetectorLevelAsset), Contains(HasSubstr(c.problem))) << c.name;
  }
}

// The code does not test content; a level with an answer short still plays its questions and
// stops at the missing answer with an error naming the level, never reading past the list.
TEST(LieDetectorContentTest, AnAnswerShortIsAnErrorNamingTheLevelNotAReadPastTheList) {
  Testing::Session session([](engine::ordered_json& level) {
    level["miniGameSettings"]["answerScriptables"] = engine::ordered_json::array();
  });
  engine::testing::LogRecorder log(session.level.engine);
  ASSERT_TRUE(session.playing);
  ASSERT_TRUE(session.RunUntilNoted("question 1 asked"));
  session.Step(Testing::FramesFor(3.0));
  EXPECT_TRUE(log.Contains("LieDetector: the level 'lie_detector_01' has no answer 0")) << session.observer.Dump();
  EXPECT_LT(session.observer.FrameOf("answer 1 lie"), 0);
}

}  // namespace
}  // namespace Corvane::MiniGames::LieDetector
