// The rack row as built from its assets, and the content check of the level, its assets and its
// scene: broken content is reported by name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "minigames/LabStack/LabStackContent.h"
#include "minigames/LabStack/LabStackRacks.h"
#include "tests/minigames/LabStack/LabStackGame.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::LabStack {
namespace {

using Json = engine::ordered_json;

// The prefab is instantiated without a level, so CreateRack is called by hand. Each rack has five
// slots, 0 to 4, and the removed one holds the gap in place of a tube, which leaves four tubes a
// rack.
TEST(LabStackContentTest, TheGeneratorStandsRacksAndTubesAtTheirStepsAndPutsAGapForTheRemovedTube) {
  engine::Engine engine;
  Content::RegisterContent(engine);
  auto* generator = engine::Object::Instantiate(LabStackGeneratorPrefab)->GetComponent<RackTubesGenerator>();
  ASSERT_NE(generator, nullptr);
  generator->CreateRack();
  const auto& racks = generator->Racks();
  // Fatal on purpose: the loop indexes `removed`, which has four entries, by rack.
  ASSERT_EQ(racks.size(), 4u);
  // The shipped racks' removed tubes, by rack.
  const int removed[] = {1, 3, 0, 4};
  for (std::size_t i = 0; i < racks.size(); ++i) {
    Rack& rack = *racks[i].Get();
    EXPECT_EQ(rack.Order(), static_cast<RackOrder>(i));
    // The first rack stands one kRackStep out and the others follow at kRackSpacing, so rack 2 is
    // at kRackStep + 2 * kRackSpacing.
    EXPECT_NEAR(rack.transform().position().z, kRackStep + kRackSpacing * static_cast<float>(i), 1e-5f) << i;
    ASSERT_EQ(rack.TubeList().size(), 4u);
    std::vector<float> xs;
    for (const auto& tube : rack.TubeList()) xs.push_back(tube.Get()->transform().position().x);
    // The row doesn't close up over the removed tube: with tube 1 gone, rack 0 has its tubes at 0,
    // 2, 3 and 4 spacings.
    std::vector<float> expected;
    for (int k = 0; k < 5; ++k) {
      if (k != removed[i]) expected.push_back(kTubeSpacing * static_cast<float>(k));
    }
    for (std::size_t k = 0; k < xs.size(); ++k) EXPECT_NEAR(xs[k], expected[k], 1e-5f) << "rack " << i << " tube " << k;
    ASSERT_NE(rack.Gap(), nullptr);
    EXPECT_EQ(rack.Gap()->Order(), rack.Order());
    EXPECT_NEAR(rack.Gap()->transform().position().x, kTubeSpacing * static_cast<float>(removed[i]), 1e-5f);
  }
  const auto& loose = generator->PlayableTubesList();
  ASSERT_EQ(loose.size(), 4u);
  for (std::size_t i = 0; i < loose.size(); ++i) {
    PlayableTube& tube = *loose[i].Get();
    EXPECT_EQ(tube.Order(), static_cast<RackOrder>(i));
    EXPECT_NEAR(tube.transform().position().x, kPlayableSpacing * static_cast<float>(i), 1e-5f);
    EXPECT_NEAR(tube.transform().position().z, kPlayableStep, 1e-5f);
    // Loose tubes start out invisible and can't be hit by a touch ray; the enabled box is what
    // Lab::RunUntilTubesShown later waits for.
    EXPECT_EQ(tube.transform().localScale(), glm::vec3(0.0f));
    EXPECT_FALSE(tube.Box()->enabled());
  }
}

TEST(LabStackContentTest, TheAuthoredLevelAndSceneKeepEveryRuleTheirCodeTakesForGranted) {
  {
    // This engine ends with its block, before Lab starts a session that has its own.
    engine::Engine engine;
    Content::RegisterContent(engine);
    EXPECT_EQ(CheckLabStackLevel(LabStackLevelAsset), std::vector<std::string>{});
  }
  // The scene check reads the live handler and its settings, so the level has to be playing first;
  // the check above needs only registered content.
  Testing::Lab lab;
  ASSERT_TRUE(lab.ready);
  EXPECT_EQ(CheckLabStackScene(*lab.handler, *lab.handler->Settings()), std::vector<std::string>{});
}

TEST(LabStackContentTest, ABrokenLevelOrRackAssetIsReportedByName) {
  using Content::Testing::BrokenAsset;
  // Each case pairs an edit of one asset with the text its report must hold. Racks and loose tubes
  // are counted from one in the reports but from zero in the JSON, so erasing entry 3 is reported
  // as rack 4 and changing entry 0 as loose tube 1. A removed tube's index is reported as written.
  const std::vector<BrokenAsset> cases = {
      {"an unknown layout", {{LabStackLevelAsset, [](Json& l) { l["miniGameSettings"]["playableCount"] = 2; }}},
       "playableCount 2 is neither 0 (five) nor 1 (four)"},
      {"no rack row", {{LabStackLevelAsset, [](Json& l) { l["miniGameSettings"]["levelPrefab"] = "Nothing"; }}},
       "no rack row 'Nothing'"},
      {"a removed tube past the rack", {{"LabStack/RackTubes2", [](Json& t) { t["deletedTubeIndex"] = 5; }}},
       "rack 2's removed tube 5 is outside 0 to 4"},
      {"a gap that is no gap", {{"LabStack/RackTubes3", [](Json& t) { t["emptyTubeCollider"] = "LabStack/Tube"; }}},
       "no rack 3's gap 'LabStack/Tube'"},
      {"a rack without its tube asset", {{"LabStack/Racks", [](Json& r) { r["tubeScriptables"].erase(3); }}},
       "rack 4 has no tube asset"},
      {"more loose tubes than racks",
       {{"LabStack/Racks", [](Json& r) { r["playableTubes"].push_back("LabStack/LooseTube5"); }}},
       "more loose tubes than racks"},
      {"an unknown loose tube", {{"LabStack/Racks", [](Json& r) { r["playableTubes"][0] = "Nobody"; }}},
       "no loose tube 1 'Nobody'"},
  };
  // The result names the cases that went unreported, so an empty string means each one was caught.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(LabStackLevelAsset, CheckLabStackLevel, cases), "");
}

}  // namespace
}  // namespace Corvane::MiniGames::LabStack
