// The corpse make-up level as it is played: the two stages by their own counters and ratios, the
// tools' exchange, the finish and the win, the lipstick's painting and steering, the sponge's
// puffs, the item panel and the shop's variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/LogRecorder.h"
#include "engine/tween/Tweens.h"
#include "template/ui/shop/InGameShopService.h"
#include "tests/minigames/CorpseMakeup/CorpseMakeupLevel.h"

namespace Corvane::MiniGames::CorpseMakeup {
namespace {

using H = CorpseMakeupMiniGameHandler;
using Testing::CorpseMakeupLevel;

// Ratios a whole number of texels reaches exactly on both textures.
constexpr float kExactRatio = 0.5f;

// Writes the texels directly instead of dragging a tool, which lets the test hit a ratio to the
// texel and time the exchange and the win from the very frame a stage ends.
TEST(CorpseMakeupPlayTest, EachStageEndsWhenItsOwnCounterReachesItsRatioAndTheLevelIsWonHalfASecondLater) {
  CorpseMakeupLevel level;
  ASSERT_TRUE(level.Start());
  // Both limits are set before any painting and to the same value, so a mix-up of the two counters
  // shows in the second stage.
  level.handler->lipstickHigherRatio = kExactRatio;
  level.handler->foundationHigherRatio = kExactRatio;
  // Watches from before the first stage, so a completion raised too early would be counted as
  // well.
  engine::testing::EventWatcher<std::int32_t, bool> completed(level.handler->OnLevelComplete());
  ASSERT_TRUE(level.RunUntilPainting());
  EXPECT_TRUE(level.handler->GameStarted());
  engine::PaintableTexture& lips = *level.corpse->PaintableTextureLip();
  engine::PaintableTexture& face = *level.corpse->PaintableTextureFace();
  EXPECT_EQ(level.handler->Counter(), level.handler->lipCounter.Get());
  EXPECT_EQ(level.handler->painter->target.Get(), &lips);
  EXPECT_EQ(level.handler->painter->radius, level.lipstick->Radius());

  // One texel short of the ratio goes on; exactly the ratio ends the stage.
  const int texels = lips.width * lips.height;
  // The painted count is the fraction times the texels, cut to a whole number. For a texture of 64
  // by 64, 4096 texels, the fraction is 0.5 - 1/4096 and 2047 texels get painted, one fewer than
  // the 2048 that make half.
  CorpseMakeupLevel::PaintFraction(lips, kExactRatio - 1.0f / static_cast<float>(texels));
  // Two frames are one more than the completing case below is given, so the stage stays open for
  // want of a texel and not for want of time.
  level.session.Step(2);
  EXPECT_EQ(level.handler->StageIndex(), 0);
  // Painting starts again from the first texel, so this repeats the same rows and adds just the
  // missing one.
  CorpseMakeupLevel::PaintFraction(lips, kExactRatio);
  level.session.Step();
  // Exact equality holds because 0.5 has an exact float value and half the texels is a whole
  // number.
  ASSERT_EQ(level.handler->lipCounter->Ratio(), kExactRatio);
  EXPECT_EQ(level.handler->StageIndex(), 1);
  EXPECT_FALSE(level.handler->IsPainting);
  EXPECT_EQ(level.corpse->VisualRenderer()->GetSharedMaterial(H::kLipSlot), level.handler->lipstickMaterial);
  // The second stage reads its own counter: the lips' coverage does not count.
  EXPECT_EQ(level.handler->Counter(), level.handler->faceCounter.Get());
  // The lips stand at 0.5 and the face's limit is 0.5 too, so a stage still reading the lips'
  // counter would be over as soon as it began.
  EXPECT_EQ(level.handler->Counter()->Ratio(), 0.0f);
  EXPECT_EQ(level.handler->painter->target.Get(), &face);
  EXPECT_EQ(level.handler->painter->radius, level.sponge->Radius());

  // The exchange: the lipstick out, a pause, the sponge in, then painting again.
  const std::int64_t ended = level.session.Frame();
  ASSERT_TRUE(level.session.RunUntil([&] { return !level.lipstick->gameObject().activeSelf(); }, 1.0));
  // The lipstick is switched off only once it has finished shrinking, so this wait measures the
  // whole scale time.
  EXPECT_EQ(level.session.Frame() - ended, level.Frames(H::kToolScaleSeconds));
  ASSERT_TRUE(level.session.RunUntil([&] { return level.sponge->gameObject().activeSelf(); }, 1.0));
  // The two times are turned into frames one by one, since the waits follow each other and each
  // ends on a whole frame; converting their sum could come out a frame different.
  EXPECT_EQ(level.session.Frame() - ended, level.Frames(H::kToolScaleSeconds) + level.Frames(H::kSwapPause));
  ASSERT_TRUE(level.RunUntilSecondStage());
  // The wait above ends when painting is allowed again, so full size at this point shows that the
  // sponge cannot paint while it is still growing.
  EXPECT_EQ(level.sponge->transform().localScale(), glm::vec3(1.0f));

  CorpseMakeupLevel::PaintFraction(face, kExactRatio);
  level.session.Step();
  ASSERT_TRUE(level.handler->GameWon());
  const std::int64_t finished = level.session.Frame();
  // The list is compared whole: one full make-up material takes the place of all slots, including
  // the lip slot that the first stage had changed.
  EXPECT_EQ(level.corpse->VisualRenderer()->sharedMaterials(),
            std::vector<std::shared_ptr<engine::Material>>{level.corpse->fullMakeupMaterial});
  EXPECT_FALSE(level.handler->painter->gameObject().activeSelf());
  ASSERT_TRUE(level.session.RunUntil([&] { return completed.Raised(); }, 2.0));
  // The result is reported the frame after the level completes.
  EXPECT_EQ(completed.FrameAt(0) - finished, level.Frames(H::kWinDelay) + 1);
  // A further second of play gives a repeated completion the time to show itself before the single
  // raise is checked.
  level.session.Step(level.Frames(1.0));
  EXPECT_TRUE(completed.RaisedOnce());
  EXPECT_FALSE(completed.Arg<1>(0));
  EXPECT_EQ(level.session.Result(), "won");
  EXPECT_EQ(level.session.Reports(), (std::vector<std::string>{"stage lips done", "stage face done"}));
  EXPECT_EQ(level.sponge->transform().localScale(), glm::vec3(0.0f));
  // The face relaxes from its third shape on; the first two keep their weights.
  const engine::SkinnedMeshRenderer& skin = *level.corpse->VisualRenderer();
  EXPECT_GT(skin.GetBlendShapeWeight(0), 0.0f);
  for (int i = CorpseController::kFirstRelaxedShape; i < skin.blendShapeCount(); ++i) {
    EXPECT_EQ(skin.GetBlendShapeWeight(i), 0.0f) << i;
  }
  EXPECT_FALSE(level.corpse->visualAnimator->enabled());
}

// Puts the lipstick over the lips by hand and leaves it there while painting goes from forbidden
// to allowed, so that permission is what separates the two counts.
TEST(CorpseMakeupPlayTest, TheLipstickPaintsWhereItPointsOnlyWhilePaintingIsAllowed) {
  CorpseMakeupLevel level;
  ASSERT_TRUE(level.Start());
  engine::PaintableTexture& lips = *level.corpse->PaintableTextureLip();
  const glm::vec3 onLips = lips.transform().position() + glm::vec3(0.0f, 0.05f, 0.0f);
  // Growing into the hand, it casts and turns but paints nothing.
  ASSERT_TRUE(level.session.RunUntil([&] { return level.lipstick->gameObject().activeSelf(); }, Testing::kFirstToolSeconds));
  ASSERT_FALSE(level.handler->IsPainting);
  level.lipstick->transform().SetPosition(onLips);
  level.session.Step();
  EXPECT_EQ(level.handler->lipCounter->ChangedCount(), 0);
  ASSERT_TRUE(level.RunUntilPainting());
  level.session.Step();
  EXPECT_GT(level.handler->lipCounter->ChangedCount(), 0);
  // The lipstick was set over the texture's own centre, so the middle texel must carry the full
  // paint colour.
  EXPECT_EQ(lips.GetPixel(lips.width / 2, lips.height / 2), engine::ToColor32(lips.color));
}

// Writes the finger's movement straight into the controller, which leaves out touch handling and
// makes the expected step a plain sum.
TEST(CorpseMakeupPlayTest, TheToolMovesAgainstTheFingerAndNeverLeavesTheHead) {
  CorpseMakeupLevel level;
  ASSERT_TRUE(level.Start());
  ASSERT_TRUE(level.RunUntilPainting());
  MakeupItemController& controller = *level.lipstick->makeupItemController;
  const float dt = static_cast<float>(level.session.dt);
  const glm::vec3 from = level.lipstick->transform().position();
  controller.DeltaMovement = {10.0f, -20.0f, 0.0f};
  level.session.Step();
  const glm::vec3 moved = level.lipstick->transform().position();
  // The shift is movement times speed times frame time over 100, with the sign turned. With a
  // speed of 5 and a frame of 0.02 s, a movement of 10 in x shifts the tool by -0.01.
  EXPECT_NEAR(moved.x, from.x - 10.0f * level.lipstick->moveSpeedX * dt / 100.0f, 1e-6f);
  // The finger's y drives the tool's z, as the head lies in the x-z plane: -20 in y moves it
  // towards positive z, while its height stays the same.
  EXPECT_NEAR(moved.z, from.z + 20.0f * level.lipstick->moveSpeedY * dt / 100.0f, 1e-6f);
  EXPECT_EQ(moved.y, from.y);
  // A step that would carry it past the head's edge leaves it where it was that frame.
  controller.DeltaMovement = {-100000.0f, 0.0f, 0.0f};
  // The refused step is dropped whole and not cut short at the edge, which is why the position
  // must equal the earlier one exactly.
  level.session.Step();
  EXPECT_EQ(level.lipstick->transform().position(), moved);
  // Still, it stands on the surface under it: straight up on the flat face.
  controller.ResetDeltaMovement();
  // Half a second lets the tilt from the earlier movement settle before the rotation is compared.
  level.session.Step(level.Frames(0.5));
  EXPECT_EQ(level.lipstick->transform().position(), moved);
  // A quaternion and its negative are the same rotation, so the absolute dot product is compared;
  // 1 against the identity means no tilt.
  EXPECT_NEAR(std::abs(glm::dot(level.lipstick->transform().rotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 1.0f, 1e-4f);
}

TEST(CorpseMakeupPlayTest, TheSpongePuffsOnceEachPuffFrequencyAndDabsWhereItStands) {
  CorpseMakeupLevel level;
  ASSERT_TRUE(level.Start());
  // Choosing the sponge directly makes it the first tool, so the lips need not be finished to
  // reach it.
  level.handler->SelectMakeupItem(H::kFoundation);
  ASSERT_TRUE(level.RunUntilPainting());
  BeautyBlender& sponge = *level.sponge;
  ASSERT_NE(sponge.VisualRenderer.Get(), nullptr);
  // The timer starts a little short of a full period. With a frequency of 0.5 s and a lead of 0.1
  // s it would start at 0.4 and puff after 0.1 s, not after 0.5 s.
  EXPECT_EQ(sponge.PuffTimer(), sponge.puffFrequency - BeautyBlender::kFirstPuffLead);
  const int emitted = sponge.puffParticle->emittedCount();

  // The first puff comes almost at once; the dab lands when the squash has gone down.
  int first = 0;
  // Puff moves the timer on by itself at each call, so no frame is played in this loop. The timer
  // falls back to 0 on the puff, and the count of calls bounds the loop if that never happens.
  do {
    sponge.Puff();
    ++first;
  } while (sponge.PuffTimer() > 0.0f && first < level.Frames(sponge.puffFrequency));
  ASSERT_EQ(sponge.PuffTimer(), 0.0f);
  EXPECT_EQ(first, level.Frames(BeautyBlender::kFirstPuffLead));
  level.session.Step(level.Frames(BeautyBlender::kSquashSeconds));
  EXPECT_EQ(sponge.VisualRenderer->GetBlendShapeWeight(0), BeautyBlender::kSquashWeight);
  // One more frame lets the dab follow the full squash; after that the shape needs the squash time
  // again to return to 0.
  level.session.Step();
  EXPECT_GT(level.handler->faceCounter->ChangedCount(), 0);
  EXPECT_EQ(sponge.puffParticle->emittedCount() - emitted, BeautyBlender::kPuffParticles);
  level.session.Step(level.Frames(BeautyBlender::kSquashSeconds));
  EXPECT_EQ(sponge.VisualRenderer->GetBlendShapeWeight(0), 0.0f);

  // Called each frame, it puffs once its timer has reached puffFrequency.
  const int painted = level.handler->faceCounter->ChangedCount();
  int calls = 0;
  // The timer stands at 0 after the first puff, so without the test for no calls the loop would
  // end before it began.
  while (sponge.PuffTimer() > 0.0f || calls == 0) {
    sponge.Puff();
    level.session.Step();
    ++calls;
  }
  const double dt = level.session.dt;
  // The two bounds say that calls is the smallest number of frames to fill the period. With 0.5 s
  // and frames of 0.02 s that is 25: 25 make 0.5 s and 24 only 0.48 s. The small allowance covers
  // the rounding of the summed float timer.
  EXPECT_GE(calls * dt, sponge.puffFrequency - 1e-4);
  EXPECT_LT((calls - 1) * dt, sponge.puffFrequency);
  EXPECT_EQ(level.handler->faceCounter->ChangedCount(), painted) << "the same spot again";

  // With puffFrequency 0 every call puffs.
  sponge.puffFrequency = 0.0f;
  // A timer of 0 already meets a period of 0, so it is back at 0 after each call and never builds
  // up.
  for (int i = 0; i < 3; ++i) {
    sponge.Puff();
    EXPECT_EQ(sponge.PuffTimer(), 0.0f);
    level.session.Step();
  }
}

TEST(CorpseMakeupPlayTest, TheItemPanelChoosesTheFirstToolOnceAndThenGivesWayToTheSlider) {
  CorpseMakeupLevel level;
  ASSERT_TRUE(level.Start());
  // Recording starts before the tap, so the message of the one real choice is in the log to be
  // counted.
  engine::testing::LogRecorder log(level.session.engine);
  EXPECT_FALSE(level.ui->chooseItemPanel->activeSelf());
  EXPECT_FALSE(level.ui->Item0Button()->interactable);
  level.ui->ShowItemPanel();
  level.session.Step(level.Frames(UIController::kPanelDelay + UIController::kPanelShowSeconds) + 1);
  ASSERT_TRUE(level.ui->chooseItemPanel->activeSelf());
  EXPECT_EQ(level.ui->chooseItemPanel->transform().localScale(), glm::vec3(1.0f));
  EXPECT_TRUE(level.ui->Item1Button()->interactable);
  ASSERT_NE(level.handler->SelectionTutorial(), nullptr);
  EXPECT_EQ(level.handler->SelectionTutorial()->Rotation(), H::kSelectionHintRotation);

  level.session.Tap(level.ui->Item1Button()->gameObject());
  EXPECT_EQ(level.ui->ChosenItemIndex(), 1);
  EXPECT_EQ(level.handler->ChosenMakeupItem(), H::kFoundation);
  EXPECT_TRUE(level.sponge->gameObject().activeSelf());
  EXPECT_FALSE(level.ui->Item1Button()->interactable);
  // Called directly, because the button no longer takes input: the method itself has to refuse an
  // item that is already chosen.
  level.ui->SelectItem(1);
  const std::vector<std::string> messages = log.Messages();
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "Item 1 selected"), 1) << "the chosen item again does nothing";

  // The slider grows after the panel has gone, so both times are added up, with two frames to
  // spare.
  level.session.Step(level.Frames(UIController::kPanelHideSeconds + UIController::kSliderScaleSeconds) + 2);
  EXPECT_FALSE(level.ui->chooseItemPanel->activeSelf());
  EXPECT_TRUE(level.ui->slider->gameObject().activeSelf());
  EXPECT_TRUE(level.ui->TutorialShown());
  level.ui->HideTutorial();
  EXPECT_TRUE(level.ui->TutorialHidden());
}

std::string ModelOf(const engine::GameObject* model) {
  const auto* renderer = model ? model->GetComponent<engine::Renderer>() : nullptr;
  return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->name() : std::string("<none>");
}

// Fires the shop sets' change events by hand and checks the swapped model, its scale and the
// tool's references to it.
TEST(CorpseMakeupPlayTest, TheShopsVariantsReplaceEachToolsModelWithItsScale) {
  CorpseMakeupLevel level;
  ASSERT_TRUE(level.Start());
  // The level's start applied both saved variants at once.
  ASSERT_NE(level.handler->CurrentLipstick(), nullptr);
  EXPECT_EQ(ModelOf(level.handler->CurrentLipstick()), "LipstickDefault");
  EXPECT_EQ(level.handler->CurrentLipstick()->transform().localScale(), glm::vec3(H::kLipstickDefaultScale));
  EXPECT_EQ(level.handler->CurrentLipstick()->transform().localPosition(), H::kLipstickModelPosition);
  EXPECT_EQ(ModelOf(level.handler->CurrentFoundation()), "SpongeDefault");
  // The sponge must point at the new model, since its squash works on the renderer found there.
  EXPECT_EQ(&level.sponge->Visual->gameObject(), level.handler->CurrentFoundation());
  EXPECT_EQ(level.lipstick->transform().childCount(), 1) << "the authored visual is gone";

  InGameShopData& lipsticks = *level.handler->CurrentInGameShopDataSet().at(H::kLipstick);
  InGameShopData& sponges = *level.handler->CurrentInGameShopDataSet().at(H::kFoundation);
  lipsticks.OnDataChanged.Invoke(lipsticks.buyableObjects.at(0));
  EXPECT_TRUE(level.handler->IsChangingItems());
  // A second pick while the first still swaps replaces it.
  level.session.Step(2);
  lipsticks.OnDataChanged.Invoke(lipsticks.rewardedObjects.at(0));
  // The full exchange time is counted from the second pick, which came two frames into the first
  // swap.
  level.session.Step(level.Frames(H::kChangeOutSeconds + H::kChangeInSeconds) + 2);
  EXPECT_FALSE(level.handler->IsChangingItems());
  EXPECT_EQ(ModelOf(level.handler->CurrentLipstick()), "LipstickRewarded");
  EXPECT_EQ(level.handler->CurrentLipstick()->transform().localScale(), glm::vec3(H::kLipstickOtherScale));
  // A single child shows that neither the old model nor the one from the interrupted pick was left
  // on the tool.
  EXPECT_EQ(level.lipstick->transform().childCount(), 1);

  sponges.OnDataChanged.Invoke(sponges.buyableObjects.at(0));
  level.session.Step(level.Frames(H::kChangeOutSeconds + H::kChangeInSeconds) + 2);
  EXPECT_EQ(ModelOf(level.handler->CurrentFoundation()), "SpongeUnlockable");
  EXPECT_EQ(level.handler->CurrentFoundation()->transform().localScale(), glm::vec3(H::kFoundationOtherScale));
  // The renderer reference has to follow the swap as well, or a puff would squash a model that is
  // gone.
  EXPECT_EQ(level.sponge->VisualRenderer.Get(), level.handler->CurrentFoundation()->GetComponent<engine::SkinnedMeshRenderer>());

  // An id outside the three removes the model and shows none.
  UpgradeableObject stranger = sponges.defaultObject;
  // The stranger is a copy of the default entry with only its id changed, so the id alone decides
  // that no model is shown.
  stranger.objectID = "1_foundationGold";
  sponges.OnDataChanged.Invoke(stranger);
  level.session.Step(level.Frames(H::kChangeOutSeconds + H::kChangeInSeconds) + 2);
  EXPECT_EQ(level.handler->CurrentFoundation(), nullptr);
  EXPECT_EQ(level.sponge->transform().childCount(), 1) << "only its puff particle";
}

TEST(CorpseMakeupPlayTest, TheRestingLipstickLeavesTheLevelUnfinished) {
  CorpseMakeupLevel level;
  level.session.PlayScript("CorpseMakeupUnfinished.touch");
  // The handler pointer is null until Start fills it in, so this call has to come before the
  // checks even though the script has already been played.
  ASSERT_TRUE(level.Start());
  EXPECT_EQ(level.session.Result(), "unfinished");
  EXPECT_TRUE(level.handler->IsPainting);
  EXPECT_LT(level.handler->lipCounter->Ratio(), level.handler->lipstickHigherRatio);
}

}  // namespace
}  // namespace Corvane::MiniGames::CorpseMakeup
