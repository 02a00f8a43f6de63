// The counter bar: one piece per mark labelled "k/n", middle pieces a step apart under the
// template's place, the bar grown to hold them, and the pieces lit from the bottom up.
#include "minigames/CauseOfDeath/InvestigationProgressBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/LogRecorder.h"
#include "engine/testing/SceneBuilder.h"
#include "minigames/CauseOfDeath/CauseOfDeathContent.h"
#include "tests/minigames/CauseOfDeath/MorgueTestScene.h"

namespace Corvane::MiniGames::CauseOfDeath {
namespace investigation_progress_bar_test {

using namespace Testing;

// Expected sizes and places come from the constants of the level's content, so a change of layout
// there moves the expectations with it.
constexpr float kPieceHeight = kBarPieceSize.y;
constexpr float kTemplateY = kMiddleBarPieceY;
constexpr float kBarHeight = kBarSize.y;

// The level's own bar, its middle pieces from the level's own template.
struct BarStage {
  // Declared first, so the engine exists before the constructor body registers the prefab and
  // builds objects, and goes last.
  engine::Engine engine;
  InvestigationProgressBar* bar = nullptr;
  BarStage() {
    // The prefab has to be registered before a test calls Initialize, which makes the middle
    // pieces from it.
    engine::PrefabRegistry::Register(CauseOfDeathBarPiecePrefab, BuildMiddleBarPiece);
    engine::testing::SceneBuilder scene;
    auto panel = scene.Object("Panel");
    panel.Add<engine::RectTransform>();
    bar = &BuildProgressBar(panel);
  }
  std::vector<std::string> Labels() const {
    std::vector<std::string> labels;
    for (const auto& piece : bar->Pieces()) labels.push_back(piece ? piece->label->text : "<none>");
    return labels;
  }
  // Reads the pieces from the bottom up, as Labels does, but follows each one unchecked, so every
  // piece must be there.
  std::vector<std::string> Lit() const {
    std::vector<std::string> lit;
    for (const auto& piece : bar->Pieces()) lit.push_back(Shown(*piece));
    return lit;
  }
  // Goes by the sprite on show rather than the piece's own state. Whatever is not the on sprite
  // counts as "Off", so the two sprites need different names.
  static std::string Shown(const InvestigationProgressBarPiece& piece) {
    return piece.image->sprite.name == piece.onSprite.name ? "On" : "Off";
  }
};

TEST(InvestigationProgressBarTest, TwoMarksUseTheBottomAndTopPiecesAndKeepTheBarsHeight) {
  BarStage stage;
  stage.bar->Initialize(2);
  EXPECT_EQ(stage.Labels(), (std::vector<std::string>{"1/2", "2/2"}));
  EXPECT_EQ(stage.bar->Pieces()[0].Get(), stage.bar->bottomPiece.Get());
  EXPECT_EQ(stage.bar->Pieces()[1].Get(), stage.bar->topPiece.Get());
  EXPECT_EQ(stage.bar->rt->sizeDelta(), kBarSize);
  EXPECT_EQ(stage.bar->transform().childCount(), 2) << "no middle piece";
  EXPECT_EQ(stage.Lit(), (std::vector<std::string>{"Off", "Off"}));
}

TEST(InvestigationProgressBarTest, FiveMarksStackThreeMiddlePiecesAStepApartAndGrowTheBar) {
  BarStage stage;
  stage.bar->Initialize(5);
  EXPECT_EQ(stage.Labels(), (std::vector<std::string>{"1/5", "2/5", "3/5", "4/5", "5/5"}));
  const float step = kPieceHeight + stage.bar->padding;
  // Two of the five pieces are the fixed bottom and top ones, so the bar grows by three steps, a
  // step being a piece's height plus the padding.
  EXPECT_FLOAT_EQ(stage.bar->rt->sizeDelta().y, kBarHeight + 3 * step);
  EXPECT_FLOAT_EQ(stage.bar->rt->sizeDelta().x, kBarSize.x);
  // 4/5 at the template's place, each lower label a step further down.
  for (int k = 2; k <= 4; ++k) {
    // k is the number on the label, so its piece is at index k - 1. Label 4 lies 0 steps below the
    // template's place, label 3 one step and label 2 two.
    const InvestigationProgressBarPiece* piece = stage.bar->Pieces()[static_cast<std::size_t>(k - 1)].Get();
    EXPECT_EQ(piece->transform().parent(), &stage.bar->transform());
    EXPECT_FLOAT_EQ(piece->RT()->anchoredPosition().y, kTemplateY - step * static_cast<float>(4 - k)) << k;
    EXPECT_EQ(piece->transform().localScale(), glm::vec3(1.0f));
  }
}

TEST(InvestigationProgressBarTest, EachIncrementLightsTheNextPieceUpAndPunchesItsScale) {
  BarStage stage;
  stage.bar->Initialize(3);
  stage.engine.RunFrames(1, kDt);
  stage.bar->Increment();
  EXPECT_EQ(stage.Lit(), (std::vector<std::string>{"On", "Off", "Off"}));
  // The scale is read halfway through, since a punch ends where it began and would show nothing at
  // its end.
  stage.engine.RunFrames(FramesFor(InvestigationProgressBarPiece::kPunchSeconds / 2), kDt);
  EXPECT_NE(stage.bar->Pieces()[0]->transform().localScale(), glm::vec3(1.0f)) << "punched";
  // With the half already run this makes one and a half punch lengths, so the punch is surely over
  // and the scale must be exactly 1 again.
  stage.engine.RunFrames(FramesFor(InvestigationProgressBarPiece::kPunchSeconds), kDt);
  EXPECT_EQ(stage.bar->Pieces()[0]->transform().localScale(), glm::vec3(1.0f));
  stage.bar->Increment();
  // No frame runs between these two calls or before the check: the sprite changes within Increment
  // itself, and only the punch needs time.
  stage.bar->Increment();
  EXPECT_EQ(stage.Lit(), (std::vector<std::string>{"On", "On", "On"}));
  // Past the last piece only the count goes on.
  stage.bar->Increment();
  EXPECT_EQ(stage.bar->Progress(), 4);
  EXPECT_EQ(stage.Lit(), (std::vector<std::string>{"On", "On", "On"}));
}

TEST(InvestigationProgressBarTest, ToggleFlipsWithoutAForceAndSetsTheForcedState) {
  BarStage stage;
  InvestigationProgressBarPiece& piece = *stage.bar->bottomPiece;
  piece.Toggle();
  EXPECT_TRUE(piece.CurrentState());
  // The piece is already on, so a forced state that merely flipped it would turn it off here.
  piece.Toggle(true);
  EXPECT_TRUE(piece.CurrentState());
  piece.Toggle();
  EXPECT_FALSE(piece.CurrentState());
  EXPECT_EQ(BarStage::Shown(piece), "Off");
}

TEST(InvestigationProgressBarTest, ABarForNoMarkSaysSoAndStaysEmpty) {
  BarStage stage;
  // Listening starts before Initialize, because the message comes during that call.
  engine::testing::LogRecorder log(stage.engine);
  stage.bar->Initialize(0);
  EXPECT_TRUE(stage.bar->Pieces().empty());
  // With no pieces at all, Increment must still count and must not reach for a piece.
  stage.bar->Increment();
  EXPECT_EQ(stage.bar->Progress(), 1);
  EXPECT_TRUE(log.Contains("a bar needs two"));
}

}  // namespace investigation_progress_bar_test
}  // namespace Corvane::MiniGames::CauseOfDeath
