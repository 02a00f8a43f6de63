// The content check of the authored fingernail level, and that it names what is broken.
#include "minigames/FingernailScrape/FingernailScrapeContent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::FingernailScrape {
namespace {

// The check returns its problems as a list of texts, and an empty list is a pass. Comparing with
// an empty vector rather than testing for emptiness makes a failure print the problems themselves.
TEST(FingernailScrapeContentTest, TheAuthoredLevelKeepsEveryRuleItsCodeTakesForGranted) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckFingernailScrapeLevel(FingernailScrapeLevelAsset), std::vector<std::string>{});
}

// Wraps a single edit of the level asset. The scraper variant case below is written out in full
// because it edits the shop set instead.
Content::Testing::BrokenAsset Level(std::string name, std::function<void(engine::ordered_json&)> edit, std::string problem) {
  return {std::move(name), {{FingernailScrapeLevelAsset, std::move(edit)}}, std::move(problem)};
}

// Each case pairs an edit with the problem text it must lead to, so rewording a message in the
// check means changing it here too.
TEST(FingernailScrapeContentTest, ABrokenLevelOrShopSetIsReportedByName) {
  const std::vector<Content::Testing::BrokenAsset> cases = {
      Level("no finger", [](auto& level) { level["fingers"] = engine::ordered_json::array(); },
            "the level lists no finger to scrape"),
      Level("a finger without a nail", [](auto& level) { level["fingers"][1] = "Other"; },
            "the finger 'Other' has no nail on the hand"),
      Level("no shop entry 0", [](auto& level) { level["inGameShopDataSet"] = engine::ordered_json::array(); },
            "no shop entry 0 for the scraper"),
      {"a scraper variant without a model",
       {{FingernailScrapeShopSet, [](auto& set) { set["buyableObjects"][0]["objectTemplates"] = {"Nothing"}; }}},
       "scraper variant 'Bone Scraper' has no model"},
  };
  // The shop set case also goes through the level's check, which therefore has to follow the level
  // to its shop entries.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(FingernailScrapeLevelAsset, CheckFingernailScrapeLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::FingernailScrape
