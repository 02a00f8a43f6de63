// The content check of the authored autopsy report level, and that it names what is broken.
#include "minigames/AutopsyReport/AutopsyReportContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/testing/LogRecorder.h"
#include "tests/minigames/AutopsyReport/AutopsyReportTestLevel.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::AutopsyReport {
namespace {

// The expected value is an empty list of problems, so a failure prints the text of whatever rule
// the authored level breaks.
TEST(AutopsyReportContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  // The content is registered on a live engine first, since the check below is given nothing but
  // the asset's name to find the level by.
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckAutopsyReportLevel(AutopsyReportLevelAsset), std::vector<std::string>{});
}

// Builds one broken case: its name, a single edit to the level's JSON and the problem text the
// check has to give for it. Layout and Timings below do the same and differ in which asset the
// edit goes to.
Content::Testing::BrokenAsset Level(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{AutopsyReportLevelAsset, std::move(edit)}}, std::move(problem)};
}
Content::Testing::BrokenAsset Layout(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{AutopsyReportLayoutAsset, std::move(edit)}}, std::move(problem)};
}
Content::Testing::BrokenAsset Timings(std::string name, std::function<void(engine::ordered_json&)> edit,
                                      std::string problem) {
  return {std::move(name), {{AutopsyReportTimingsAsset, std::move(edit)}}, std::move(problem)};
}

// Each case spoils a single value and leaves the rest as authored, so the expected text can be
// traced to that one edit.
TEST(AutopsyReportContentTest, ABrokenLevelLayoutOrTimingIsReportedByName) {
  const std::vector<Content::Testing::BrokenAsset> cases = {
      Level("an unknown body", [](auto& level) { level["miniGameSettings"]["character"] = "AutopsyReport/Body/Cat"; },
            "no body 'AutopsyReport/Body/Cat'"),
      Level("a signature of no texels", [](auto& level) { level["miniGameSettings"]["signAreaScriptable"]["sign"]["width"] = 0; },
            "the signature 'CoronerSignature' has no texels"),
      Level("a signature without strokes",
            [](auto& level) { level["miniGameSettings"]["signAreaScriptable"]["sign"]["strokes"] = engine::ordered_json::array(); },
            "the signature 'CoronerSignature' has nothing to trace"),
      Level("another scene", [](auto& level) { level["scene"] = "Scenes/CauseOfDeath"; },
            "the level does not load the autopsy report scene"),
      Layout("no frames at all", [](auto& layout) { layout["requiredFrames"] = engine::ordered_json::array(); },
             "no required frame for a male body"),
      Layout("a photo of no pixels", [](auto& layout) { layout["photoSize"] = {0, 512}; }, "the photo has no pixels"),
      Layout("a trigger of no size", [](auto& layout) { layout["frame"]["trigger"] = {0, 0, 0}; },
             "the view finder's trigger or what it meets has no size"),
      Layout("a ratio above 1", [](auto& layout) { layout["desiredRatio"] = 1.5; },
             "the signature's desired ratio is not within 0 to 1"),
      Layout("a vector of the wrong length", [](auto& layout) { layout["photoPlace"] = {10, 1}; },
             "the layout 'AutopsyReport/Morgue' does not read: 'photoPlace': expected 3 numbers, got 2 items"),
      Timings("an unknown ease", [](auto& timings) { timings["moveEase"] = "Wobbly"; }, "no ease named 'Wobbly'"),
      Timings("an unknown loop", [](auto& timings) { timings["buttonAppearLoopType"] = "Incremental"; },
              "no loop type named 'Incremental'"),
      Timings("a polaroid landing while it comes up", [](auto& timings) { timings["appearPolaroidDuration"] = 3.0; },
              "the polaroid lands before it has come up"),
  };
  // Layout and timing cases also go through the level asset, because the check starts from the
  // level and has to reach the other two from there. An empty string means that no case went
  // unreported; otherwise the text says which did.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(AutopsyReportLevelAsset, CheckAutopsyReportLevel, cases), "");
}

// The code does not test content as it plays; where it reads a list or a template, a broken one
// fails with an error naming it instead of reading past its end.
TEST(AutopsyReportContentTest, AMissingBodyOrRequiredFrameIsLoggedByNameWhenTheLevelReadsIt) {
  // Both breaks are set up together: the body's name is unknown, and a body that is not male takes
  // required frame 1 instead of 0.
  Testing::LevelSession session(AutopsyReportLevelAsset, [](engine::ordered_json& level) {
    level["miniGameSettings"]["character"] = "AutopsyReport/Body/Cat";
    level["miniGameSettings"]["isMale"] = false;
  });
  // Recording starts before the level is run to its playing state, so errors logged on the way
  // there are caught too.
  engine::testing::LogRecorder log(session.engine);
  // One entry is left in the list, at index 0. The level asks for index 1, which gives the logged
  // "no required frame 1 (it has 1)".
  Testing::EditLayout([](engine::ordered_json& layout) { layout["requiredFrames"] = {{0, 262}}; });
  // Reaching the playing state is part of the test: a missing body is logged and does not stop the
  // level.
  ASSERT_TRUE(session.RunUntilPlaying());
  ASSERT_TRUE(session.RunUntil([&session] { return Testing::ViewFinderUp(session); }, Testing::kStepSeconds));
  EXPECT_TRUE(log.Contains("AutopsyReport: the level 'autopsy_report_01' needs the body prefab 'AutopsyReport/Body/Cat'"));
  EXPECT_TRUE(log.Contains("AutopsyReport: the view finder 'ViewFinder' has no required frame 1 (it has 1)"));
  Testing::PlaceFrame(session, {0.0f, 0.0f});
  // The trigger still counts as a snap with no frame to go to, so IsSnapped turns true while
  // RequiredRect stays null.
  ASSERT_TRUE(session.RunUntil([&session] { return Testing::Finder(session).IsSnapped(); }, Testing::kStepSeconds));
  EXPECT_EQ(Testing::Finder(session).RequiredRect(), nullptr) << "it snaps onto no frame, where it stands";
}

}  // namespace
}  // namespace Corvane::MiniGames::AutopsyReport
