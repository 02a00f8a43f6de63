// A found-clue slot as the content builds it: its icon, its flight target placed after the row's layout, and the tint
// when its clue arrives.
#include <gtest/gtest.h>

#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "minigames/FindClues/ClueIndicator.h"
#include "minigames/FindClues/FindCluesContent.h"
#include "tests/minigames/FindClues/FindCluesTestScene.h"

namespace Corvane::MiniGames::FindClues {
namespace {

using Testing::FramesFor;
using Testing::kDt;

// Takes one clue slot, built under a canvas, through its whole life. Init gives it a clue type and
// a sprite, PlaceTarget runs as a routine that creates the flight target some frames later, and
// Complete starts the delayed tint and tick. The frame counts stop just before each change and
// then go past it, so both the wait and the result are checked.
TEST(ClueIndicatorTest, TheTargetComesAfterItsFramesAndCompletionTintsTheSlot) {
  engine::Engine engine;
  // PlaceTarget needs a prefab under this name; a bare RectTransform is enough for it here.
  engine::PrefabRegistry::Register(TargetPrefab, [](engine::GameObject& root) { root.AddComponent<engine::RectTransform>(); });
  engine::testing::SceneBuilder scene;
  auto canvas = scene.Object("Canvas");
  canvas.Add<engine::RectTransform>();
  canvas.Add<engine::Canvas>();
  auto targets = canvas.Child("Targets");
  targets.Add<engine::RectTransform>();
  auto slot = canvas.Child("Slot");
  BuildIndicator(slot.object());
  auto& indicator = *slot.object().GetComponent<ClueIndicator>();
  auto& border = *indicator.border.Get();
  auto& iconImage = *indicator.icon.Get();
  auto& doneImage = *indicator.completeIcon.Get();
  EXPECT_EQ(doneImage.color.a, 0.0f) << "the tick starts unseen";
  indicator.completeColor = {0.0f, 1.0f, 0.0f, 1.0f};
  scene.Wake();

  indicator.Init(ClueType::Glove, engine::Sprite{"ClueGlove"});
  EXPECT_EQ(indicator.clueType, ClueType::Glove);
  EXPECT_EQ(iconImage.sprite.name, "ClueGlove");

  indicator.StartRoutine(indicator.PlaceTarget(engine::Ref<engine::Transform>(targets.transform())));
  // One frame short of the wait, so the target must still be missing; the single step after it
  // must create it.
  engine.RunFrames(ClueIndicator::kPlaceTargetFrames - 1, kDt);
  EXPECT_FALSE(indicator.Tartget);
  engine.Step(kDt);
  ASSERT_TRUE(indicator.Tartget);
  EXPECT_EQ(indicator.Tartget->transform().parent(), &targets.transform());

  indicator.Complete();
  engine.RunFrames(FramesFor(0.4) - 1, kDt);
  EXPECT_EQ(doneImage.color.a, 0.0f) << "nothing before 0.4 s";
  // By now about 0.8 s have passed since Complete: the 0.4 s wait, then as long again for the
  // animations, with a frame to spare.
  engine.RunFrames(FramesFor(0.4) + 2, kDt);
  EXPECT_EQ(border.color, indicator.completeColor);
  EXPECT_EQ(doneImage.color.a, 1.0f);
  EXPECT_EQ(doneImage.transform().localScale(), glm::vec3(1.0f));
  EXPECT_EQ(slot.transform().localScale(), glm::vec3(1.0f)) << "the punch went out and back";
}

}  // namespace
}  // namespace Corvane::MiniGames::FindClues
