// The body-fitting level as built from its assets (six limbs with selectors, joints and a puppet,
// the volumes, the indicators) and the content check: broken content is reported by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/input/Touch.h"
#include "minigames/IKMorgue/IKMorgueContent.h"
#include "tests/minigames/IKMorgue/IKMorgueLevel.h"
#include "tests/support/content/BrokenAssets.h"

namespace Corvane::MiniGames::IKMorgue {
namespace {

using Json = engine::ordered_json;

TEST(IKMorgueContentTest, SixSelectableLimbsEachGetAnIndicatorAndTheVolumesTheirColours) {
  Testing::IKMorgueLevel level;
  ASSERT_TRUE(level.Start());
  const auto& selectors = level.Character().Selectors();
  ASSERT_EQ(selectors.size(), static_cast<std::size_t>(kLimbCount));
  // Selectors, kLimbNames and the spawned indicators must share one order, because the level
  // helper's Limb(i) and IndicatorOf(i) and the torso and arm indices of the limb tests address
  // limbs by position.
  for (int i = 0; i < kLimbCount; ++i) {
    LimbSelector& limb = level.Limb(i);
    EXPECT_EQ(limb.gameObject().name(), kLimbNames[i]);
    EXPECT_NE(limb.Selectable(), nullptr) << i;
    EXPECT_EQ(limb.MiniGame(), level.handler->CurrentLevel().get()) << i;
    // Indicators in the selectors' order.
    EXPECT_EQ(limb.Indicator(), level.handler->SpawnedIndicators().at(static_cast<std::size_t>(i)).Get()) << i;
  }
  const auto asset = level.handler->CurrentLevel();
  // Counts the inner volumes: exactly one fitting area is allowed, and every other volume must
  // carry the unfit colour.
  int inner = 0;
  for (const auto& ref : level.handler->conditionCheckers) {
    inner += ref->isInner ? 1 : 0;
    EXPECT_EQ(ref->color, ref->isInner ? asset->FitColor() : asset->UnfitColor());
  }
  EXPECT_EQ(inner, 1);
  // Play starts on the gameplay camera; the finish camera has to be off until the finish.
  EXPECT_FALSE(level.handler->finishCamera->enabled());
  EXPECT_TRUE(level.handler->gamePlayCamera->enabled());
}

TEST(IKMorgueContentTest, ABrokenLevelOrSceneAssetIsReportedByName) {
  using Content::Testing::BrokenAsset;
  // This helper and the next pair an asset with an edit that overwrites one field, so a case names
  // just the value it breaks.
  auto scene = [](const char* field, Json value) {
    return std::pair<std::string, std::function<void(Json&)>>{IKMorgueSceneAsset,
                                                              [field, value](Json& j) { j[field] = value; }};
  };
  auto level = [](const char* field, Json value) {
    return std::pair<std::string, std::function<void(Json&)>>{IKMorgueLevelAsset,
                                                              [field, value](Json& j) { j[field] = value; }};
  };
  // Each case holds a label, the edits and a piece of the message the check must give. Pose
  // indices count from 0, so with ten poses 10 is the first one out of range, and "start pose 2"
  // is the third entry. A selected colour that looks like the fit colour has to be refused because
  // fitting is counted by indicator colour, and a held limb would then count.
  const std::vector<BrokenAsset> cases = {
      {"another scene", {level("scene", "Scenes/Nowhere")}, "the body-fitting scene"},
      {"a pose out of range", {level("poseIndex", 10)}, "poseIndex 10"},
      {"no grabbing layer", {level("layerMask", 1)}, "layerMask"},
      {"held looks fitting", {level("selectedColor", Json::array({0.2, 0.9, 0.3, 1.0}))}, "selected colour"},
      {"nine poses", {{IKMorgueSceneAsset, [](Json& j) { j["poses"].erase(j["poses"].size() - 1); }}}, "10 start poses"},
      {"a short pose", {{IKMorgueSceneAsset, [](Json& j) { j["poses"][2] = Json::array({0.0}); }}}, "start pose 2"},
      {"no fitting area", {scene("innerSize", Json::array({0.0, 1.0, 1.0}))}, "fitting area has no size"},
      {"no area around", {scene("around", 0.0)}, "around"},
      {"no pull", {scene("force", 0.0)}, "force"},
      {"scene data unreadable", {scene("poses", "ten")}, "does not read"},
  };
  // The helper's answer is text, so a failure prints it instead of a bare false.
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(IKMorgueLevelAsset, CheckIKMorgueLevel, cases), "");
}

TEST(IKMorgueContentTest, TheShippedLevelPassesItsCheck) {
  engine::Engine engine;
  // The content has to be registered before the check can look up the level asset.
  Content::RegisterContent(engine);
  // Comparing the whole list prints every complaint when the shipped level fails.
  EXPECT_EQ(CheckIKMorgueLevel(IKMorgueLevelAsset), std::vector<std::string>{});
}

}  // namespace
}  // namespace Corvane::MiniGames::IKMorgue
