// The verdict asset: colour tags from colours, the verdict lines, and a mark's long and coloured
// descriptions.
#include "minigames/CauseOfDeath/HintHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "minigames/CauseOfDeath/BlackLightHint.h"
#include "tests/minigames/CauseOfDeath/MorgueTestScene.h"

namespace Corvane::MiniGames::CauseOfDeath {
namespace {

// The input is clamped to 0..1, scaled by 255 and cut down to a whole number. 0.5 gives 127.5 and
// so 127, and 0.1 gives 25.5 and so 25, where rounding would give 128 and 26. NaN has its own case
// because it fails every comparison, so a clamp built from comparisons can let it through, and C++
// leaves its conversion to an integer undefined.
TEST(HintHelperTest, ToByteClampsScalesAndTruncates) {
  const struct {
    float in;
    int out;
  } cases[] = {{0.0f, 0},     {1.0f, 255},  {0.5f, 127}, {0.1f, 25}, {0.13f, 33},
               {-0.2f, 0},    {1.7f, 255},  {std::numeric_limits<float>::quiet_NaN(), 0},
               {std::numeric_limits<float>::infinity(), 255}};
  for (const auto& c : cases) EXPECT_EQ(HintHelper::ToByte(c.in), c.out) << c.in;
}

TEST(HintHelperTest, TheDefaultColoursGiveTheirTagsAndTheVerdictLinesLeaveTheTagOpen) {
  const HintHelper helper;
  EXPECT_EQ(helper.CorrectColorTag(), "<color=#00FF19>");
  EXPECT_EQ(helper.WrongColorTag(), "<color=#FF2100>");
  // 0.2, 0.4 and 0.6 scale to 51, 102 and 153, which are 33, 66 and 99 in hex.
  EXPECT_EQ(HintHelper::ToHex(engine::Color(0.2f, 0.4f, 0.6f, 0.0f)), "#336699") << "alpha is left out";
  // The verdict line brings one newline of its own; a long description holds two before the tag,
  // which makes its empty line.
  EXPECT_EQ(helper.CorrectHint(), "\n<color=#00FF19>Most probable cause of death");
  EXPECT_EQ(helper.WrongHint(), "\n<color=#FF2100>Least probable cause of death");
}

TEST(HintHelperTest, AMarksLongDescriptionIsItsTextAnEmptyLineAndItsVerdict) {
  engine::Engine engine;
  engine::testing::SceneBuilder scene;
  BlackLightHint& right = Testing::Mark(scene, "Ligature marks", 0.0f, 0.0f, 0.5f, true);
  BlackLightHint& wrong = Testing::Mark(scene, "Bruises", 0.5f, 0.0f, 0.5f, false);
  scene.Wake();
  HintHelper helper;
  // One field of each verdict is replaced and the other left at its default, so each mark's text
  // must mix the two: the new suffix in the default colour, and the default suffix in the new
  // colour.
  helper.correctChoiceSuffix = "Likely";
  helper.wrongColor = {0.0f, 0.0f, 1.0f, 1.0f};
  right.InitializeLongDescription(helper);
  wrong.InitializeLongDescription(helper);
  EXPECT_EQ(right.Description(), "Ligature marks\n\n<color=#00FF19>Likely");
  EXPECT_EQ(wrong.Description(), "Bruises\n\n<color=#0000FF>Least probable cause of death");
  EXPECT_EQ(right.ColoredShortDescription(), "<color=#00FF19>Ligature marks");
  EXPECT_EQ(wrong.ColoredShortDescription(), "<color=#0000FF>Bruises");
}

TEST(HintHelperTest, TheAssetReadsItsColoursAndTextsOverTheDefaults) {
  engine::Engine engine;
  // The asset holds one colour and one text; the fields it leaves out must keep their defaults.
  // The red of 0.5 truncates to 127, hence 7F in the tag.
  engine::Resources::RegisterAsset("Test/Helper", {{"wrongColor", {{"r", 0.5}, {"g", 0}, {"b", 0}, {"a", 1}}},
                                                   {"correctChoiceSuffix", "Yes"}});
  auto helper = HintHelper::Load("Test/Helper");
  ASSERT_NE(helper, nullptr);
  EXPECT_EQ(helper->WrongColorTag(), "<color=#7F0000>");
  EXPECT_EQ(helper->CorrectHint(), "\n<color=#00FF19>Yes");
  EXPECT_EQ(helper->wrongChoiceSuffix, "Least probable cause of death");
}

}  // namespace
}  // namespace Corvane::MiniGames::CauseOfDeath
