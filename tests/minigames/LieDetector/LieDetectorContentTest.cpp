// The content check of the authored interrogation level and its scene, and that broken content
// is reported by name, or fails loudly in play rather than reading past an asset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/testing/LogRecorder.h"
#include "minigames/LieDetector/LieDetectorContent.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "tests/minigames/LieDetector/LieDetectorGame.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::LieDetector {
namespace {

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

TEST(LieDetectorContentTest, ABrokenLevelIsReportedByName) {
  using Content::Testing::BrokenAsset;
  using Json = engine::ordered_json;
  const std::vector<BrokenAsset> cases = {
      {"no questions",
       {{LieDetectorLevelAsset, [](Json& l) { l["miniGameSettings"]["questionScriptables"] = Json::array(); }}},
       "no questions"},
      {"an answer short",
       {{LieDetectorLevelAsset, [](Json& l) { l["miniGameSettings"]["answerScriptables"].erase(2); }}},
       "fewer answers than questions"},
      {"a question that does not load",
       {{LieDetectorLevelAsset,
         [](Json& l) { l["miniGameSettings"]["questionScriptables"][1] = "LieDetector/Nothing"; }}},
       "no question 'LieDetector/Nothing'"},
      {"an unknown suspect",
       {{LieDetectorLevelAsset, [](Json& l) { l["miniGameSettings"]["suspectCharacter"] = "Nobody"; }}},
       "no suspect 'Nobody'"},
      {"no shop set", {{LieDetectorLevelAsset, [](Json& l) { l["inGameShopDataSet"] = Json::array(); }}},
       "no shop set for the machine"},
      {"a variant without a model",
       {{LieDetectorShopSet, [](Json& s) { s["buyableObjects"][0]["objectTemplates"] = Json::array(); }}},
       "the shop variant 'Chrome Polygraph' has no machine model"},
      {"a variant naming no model",
       {{LieDetectorShopSet, [](Json& s) { s["rewardedObjects"][0]["objectTemplates"][0] = "LieDetector/Machine/Paper"; }}},
       "names no model 'LieDetector/Machine/Paper'"},
  };
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(LieDetectorLevelAsset, CheckLieDetectorLevel, cases), "");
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
