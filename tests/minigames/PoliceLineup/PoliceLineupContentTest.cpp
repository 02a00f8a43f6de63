// The content check of the authored line-up level, its suspects and its scene: broken content is
// reported by name.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/scene/Prefab.h"
#include "minigames/PoliceLineup/PoliceLineupCameraHandler.h"
#include "minigames/PoliceLineup/PoliceLineupCharacterHandler.h"
#include "minigames/PoliceLineup/PoliceLineupContent.h"
#include "tests/minigames/PoliceLineup/PoliceLineupGame.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::PoliceLineup {
namespace {

using Json = engine::ordered_json;
const std::string kSuspect2 = std::string(PoliceLineupSuspectPrefix) + "2";

// Puts each problem on a line of its own, so that the search for a message and the printed failure
// can use the same string; no problems give an empty string.
std::string Joined(const std::vector<std::string>& problems) {
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  return all;
}

TEST(PoliceLineupContentTest, TheAuthoredLevelAndSceneKeepEveryRuleTheirCodeTakesForGranted) {
  {
    // The braces end this engine before the line-up below builds a session with an engine of its
    // own.
    engine::Engine engine;
    Content::RegisterContent(engine);
    EXPECT_EQ(CheckPoliceLineupLevel(PoliceLineupLevelAsset), std::vector<std::string>{});
  }
  // The scene check reads the handler of a running level, where the level check above needs only
  // registered content.
  Testing::Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  EXPECT_EQ(CheckPoliceLineupScene(*lineup.handler, *lineup.handler->Settings()), std::vector<std::string>{});
}

TEST(PoliceLineupContentTest, ABrokenLevelOrTuningIsReportedByName) {
  using Content::Testing::BrokenAsset;
  // Suspect 2 is the guilty one of the authored line-up, so clearing its flag below leaves nobody
  // who could be accused rightly.
  const std::string character2 = "PoliceLineup/Character2";
  // The numeric cases lie just outside their bounds: a fourth suspect for 3 anchors, 3 objectives
  // for 2 lines, and turn delays of 1.3 and -0.1 against a range of 0 to 1.25. The report prints
  // the delays with six decimals, so the expected texts spell them that way.
  const std::vector<BrokenAsset> cases = {
      {"no suspects", {{PoliceLineupLevelAsset, [](Json& l) { l["settings"]["characters"] = Json::array(); }}},
       "no suspects"},
      {"an unknown suspect",
       {{PoliceLineupLevelAsset, [](Json& l) { l["settings"]["characters"][0] = "Nobody"; }}}, "no suspect 1 'Nobody'"},
      {"more suspects than anchors",
       {{PoliceLineupLevelAsset, [](Json& l) { l["settings"]["characters"].push_back("PoliceLineup/Suspect1"); }}},
       "more suspects than the scene's 3 anchors"},
      {"more objectives than lines",
       {{PoliceLineupLevelAsset, [](Json& l) { l["settings"]["objectiveCount"] = 3; }}},
       "objectiveCount 3 is outside 0 to the scene's 2 lines"},
      {"a turn delay past the turn", {{character2, [](Json& c) { c["turnDelay"] = 1.3; }}},
       "suspect 2's turn delay 1.300000 is outside 0 to 1.250000"},
      {"a negative turn delay", {{character2, [](Json& c) { c["turnDelay"] = -0.1; }}},
       "suspect 2's turn delay -0.100000 is outside"},
      {"nobody guilty", {{character2, [](Json& c) { c["isGuilty"] = false; }}},
       "no suspect is guilty, so the level cannot be won"},
      {"an unknown ease", {{PoliceLineupButtonAsset, [](Json& b) { b["appearEase"] = "Wobbly"; }}},
       "names no ease 'Wobbly'"},
  };
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(PoliceLineupLevelAsset, CheckPoliceLineupLevel, cases), "");
}

// A suspect template changed after it is registered, and what the check must then say.
struct TemplateCase {
  const char* name;
  std::function<void(PoliceLineupCharacterHandler&)> edit;
  // Looked up as a part of the joined problems, so other problems beside it do not fail the case.
  const char* problem;
  friend void PrintTo(const TemplateCase& c, std::ostream* os) { *os << c.name; }
};

class BrokenTemplateTest : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(BrokenTemplateTest, TheCheckNamesIt) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  // The edit changes the registered prototype in place, so it has to come after the registration
  // and before the check that reads the template.
  auto* suspect = engine::PrefabRegistry::Prototype(kSuspect2)->GetComponent<PoliceLineupCharacterHandler>();
  ASSERT_NE(suspect, nullptr);
  GetParam().edit(*suspect);
  EXPECT_NE(Joined(CheckPoliceLineupLevel(PoliceLineupLevelAsset)).find(GetParam().problem), std::string::npos)
      << Joined(CheckPoliceLineupLevel(PoliceLineupLevelAsset));
}

INSTANTIATE_TEST_SUITE_P(
    Suspect2, BrokenTemplateTest,
    ::testing::Values(
        TemplateCase{"ClueWithoutRotations",
                     [](PoliceLineupCharacterHandler& s) { s.clues.front()->selectableRotations.clear(); },
                     "suspect 2 has a clue without selectable rotations"},
        TemplateCase{"OneZoomCamera",
                     [](PoliceLineupCharacterHandler& s) {
                       // Taking one away leaves fewer than two, while a zoom needs one camera for
                       // the upper view and one for the lower.
                       s.GetComponent<PoliceLineupCameraHandler>()->characterZoomCameras.pop_back();
                     },
                     "suspect 2 has fewer than two zoom cameras"},
        TemplateCase{"NoModel", [](PoliceLineupCharacterHandler& s) { s.visual = {}; },
                     "suspect 2 has no model to read its facing from"}),
    [](const ::testing::TestParamInfo<TemplateCase>& info) { return std::string(info.param.name); });

TEST(PoliceLineupContentTest, TheSceneCheckNamesMissingAnchorsObjectiveLinesAndDecideButtons) {
  Testing::Lineup lineup;
  ASSERT_TRUE(lineup.ready);
  PoliceLineupMiniGameHandler& handler = *lineup.handler;
  // A copy of the authored settings, with 3 suspects and 2 objectives, which stays as it is while
  // the scene's parts are cut below.
  PoliceLineupMiniGame::Settings settings = *handler.Settings();
  handler.characterTransforms.pop_back();
  lineup.Ui().objectiveTexts.pop_back();
  lineup.Ui().decideButtons.clear();
  // The whole list is compared, so the order of the problems counts and no further one may appear.
  // One anchor less leaves 2 for 3 suspects, and one text less leaves 1 for 2 objectives.
  EXPECT_EQ(CheckPoliceLineupScene(handler, settings),
            (std::vector<std::string>{"fewer anchors (2) than suspects (3)", "the objective lines are fewer than 2",
                                      "no decide button"}));
}

}  // namespace
}  // namespace Corvane::MiniGames::PoliceLineup
