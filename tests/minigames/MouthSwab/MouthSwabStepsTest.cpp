// The mouth swab level's steps: the zones' play order, each patch's wipe per physics step, the
// total that weighs zones equally, a zone wiped out of turn, the hint, the transition, the
// steering point's bounds and the swab's capped approach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <cstdint>

#include <glm/geometric.hpp>

#include "engine/camera/CameraBrain.h"
#include "engine/haptics/Haptics.h"
#include "engine/testing/UiObject.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/popups/TransitionPopup.h"
#include "tests/minigames/MouthSwab/MouthSwabTestLevel.h"

namespace Corvane::MiniGames::MouthSwab {
namespace mouth_swab_steps_test {

using namespace Testing;

// Names come back in play order, read off each zone's game object, so a zone listed twice in the
// level appears twice in the result.
std::vector<std::string> ZoneNames(const MouthSwabMiniGameHandler& handler) {
  std::vector<std::string> names;
  for (const MouthSalivaController* zone : handler.SalivaControllers()) names.push_back(zone->gameObject().name());
  return names;
}

// Wipes a zone without the finger, the swab or physics: each patch takes its own speed as a step
// until it reports complete. No frame passes meanwhile, so the handler's reaction has to be
// awaited afterwards. The loop relies on a positive salivaChangeSpeed.
void Finish(MouthSalivaController& zone) {
  for (MouthSalivaHandler* patch : zone.SalivaHandlers()) {
    while (!patch->IsComplete()) patch->UpdateSalivaRatio(patch->salivaChangeSpeed);
  }
}

/// A frame of this length holds exactly one physics step.
constexpr double kOneStepAFrame = 0.02;
/// Above every canvas of the game.
constexpr int kOverlayOrder = 100;

// False when there is no popup service. It asks only whether the popup is visible;
// TransitionCovers below also looks at its appearing and disappearing phases.
bool TransitionShown() {
  auto* popups = Tesk::GetService<PopupSystem::PopupService>();
  return popups && popups->IsVisible<PopupSystem::TransitionPopup>();
}

// The level's list is replaced before loading, then the order is checked by name, by place in the
// hierarchy and by what the handler and the swab aim at first. The third list names the palate
// twice: {Palate, Palate, Cheek} has to play as Cheek, Palate, Palate.
TEST(MouthSwabStepsTest, ZonesPlayInTheReverseOfTheLevelsOrder) {
  const std::vector<std::vector<std::string>> lists = {
      {"Palate", "Cheek"}, {"Cheek", "Palate"}, {"Palate", "Palate", "Cheek"}};
  for (const std::vector<std::string>& listed : lists) {
    SCOPED_TRACE(::testing::PrintToString(listed));
    // The edit runs on the level's data as the session is built, so the handler sees only the
    // listed zones.
    LevelSession session(MouthSwabLevelAsset, [&listed](engine::ordered_json& level) {
      level["mouthSalivaControllers"] = engine::ordered_json::array();
      for (const std::string& name : listed) level["mouthSalivaControllers"].push_back(std::string(MouthSwabZonePrefix) + name);
    });
    ASSERT_TRUE(session.RunUntilPlaying());
    MouthSwabMiniGameHandler& handler = *Handler(session);
    EXPECT_EQ(ZoneNames(handler), std::vector<std::string>(listed.rbegin(), listed.rend()));
    // The copies lie under the mouth in the level's order: the play order walks them backwards.
    const auto zones = handler.SalivaControllers();
    // Guards the indexing below, zones[0] included.
    ASSERT_EQ(zones.size(), listed.size());
    for (std::size_t i = 1; i < zones.size(); ++i) {
      // The comparison is strict, so the two palates of the third list must also be separate
      // copies with places of their own.
      EXPECT_LT(zones[i]->transform().GetSiblingIndex(), zones[i - 1]->transform().GetSiblingIndex());
    }
    EXPECT_EQ(handler.GetNextController(), zones[0]);
    EXPECT_EQ(Swab(session).GetLookAtTarget(), zones[0]->GetLookAtTarget());
  }
}

// One starting ratio, and whether the first step from there already completes the patch.
struct WipeCase {
  const char* name;
  float start;
  bool completeAfterFirstStep;
};

class MouthSwabWipeTest : public ::testing::TestWithParam<WipeCase> {};

// Completion depends on the ratio before the step, not after it. From 95, the target, the first
// step only moves the patch to 96 and the second completes it; from 96 the first step completes
// it.
TEST_P(MouthSwabWipeTest, APatchCompletesOnlyOnAStepTakenAboveItsTarget) {
  const WipeCase& c = GetParam();
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  MouthSalivaHandler& patch = *Handler(session)->GetNextController()->SalivaHandlers().front();
  // UpdateSalivaRatio adds its argument, so passing the difference places the patch exactly at the
  // start value. This jump does not complete the patch even when it lands on 96, because the ratio
  // it starts from is still below the target.
  patch.UpdateSalivaRatio(c.start - patch.GetSalivaHandlerRatio());
  ASSERT_FLOAT_EQ(patch.GetSalivaHandlerRatio(), c.start);
  patch.UpdateSalivaRatio(patch.salivaChangeSpeed);
  EXPECT_EQ(patch.IsComplete(), c.completeAfterFirstStep);
  if (!c.completeAfterFirstStep) {
    EXPECT_FLOAT_EQ(patch.GetSalivaHandlerRatio(), c.start + patch.salivaChangeSpeed);
    // The mesh has to follow the ratio: the blend shape's weight is the same number, one unit up
    // after one step.
    EXPECT_FLOAT_EQ(patch.Renderer()->GetBlendShapeWeight(MouthSalivaHandler::kWipeBlendShape), c.start + 1.0f);
    patch.UpdateSalivaRatio(patch.salivaChangeSpeed);
    EXPECT_TRUE(patch.IsComplete());
  }
  EXPECT_FALSE(patch.Collider()->enabled()) << "no more trigger callbacks";
  // A completed patch runs on to the full ratio over kCompleteSeconds and only then stops being
  // drawn; the extra frame lets the end of that run take effect.
  session.Step(FramesFor(MouthSalivaHandler::kCompleteSeconds, session.dt) + 1);
  EXPECT_FLOAT_EQ(patch.GetSalivaHandlerRatio(), MouthSalivaHandler::kFullRatio);
  EXPECT_FALSE(patch.Renderer()->enabled());
}

// The two starts sit on either side of a strict comparison with the target of 95.
INSTANTIATE_TEST_SUITE_P(Starts, MouthSwabWipeTest,
                         ::testing::Values(WipeCase{"AtTheTarget", 95.0f, false},
                                           WipeCase{"AboveTheTarget", 96.0f, true}),
                         [](const ::testing::TestParamInfo<WipeCase>& info) { return std::string(info.param.name); });

TEST(MouthSwabStepsTest, TheAuthoredWeightStartsAPatchPartlyWiped) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  // The palate's second patch is authored at 40.
  MouthSalivaController& palate = *Handler(session)->SalivaControllers()[1];
  EXPECT_FLOAT_EQ(palate.SalivaHandlers()[1]->GetSalivaHandlerRatio(), 40.0f);
}

// The total is an average of zone averages. One zone with a single patch and one with two are
// needed to tell this from an average over patches.
TEST(MouthSwabStepsTest, TheTotalWeighsZonesEquallyWhateverTheirPatchCount) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  MouthSwabMiniGameHandler& handler = *Handler(session);
  MouthSalivaController& cheek = *handler.SalivaControllers()[0];
  MouthSalivaController& palate = *handler.SalivaControllers()[1];
  // The numbers below hold only for these patch counts, so a change to the level's content stops
  // the test here.
  ASSERT_EQ(cheek.GetSalivaHandlersCount(), 1);
  ASSERT_EQ(palate.GetSalivaHandlersCount(), 2);
  cheek.SalivaHandlers()[0]->UpdateSalivaRatio(80.0f);
  // The palate at (0 + 40) / 2 = 20, the cheek at 80: (80 + 20) / 2.
  EXPECT_FLOAT_EQ(palate.GetSalivaControllerRatio(), 20.0f);
  // An average over the three patches would give (80 + 0 + 40) / 3 = 40 instead.
  EXPECT_FLOAT_EQ(handler.GetTotalRatio(), 50.0f);
}

// The second zone is finished while the first is still being played. The handler still runs its
// zone change, but the next zone it picks is the first incomplete one, which is the cheek again.
TEST(MouthSwabStepsTest, AZoneWipedOutOfTurnRunsTheChangeAndTheActiveZoneStaysActive) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  MouthSwabMiniGameHandler& handler = *Handler(session);
  MouthSalivaController& cheek = *handler.SalivaControllers()[0];
  MouthSalivaController& palate = *handler.SalivaControllers()[1];
  ASSERT_TRUE(cheek.IsActive());
  Finish(palate);
  // The input must be seen going off before it is awaited again below; it is still on right after
  // Finish, so waiting for it at once would end before the change had begun.
  ASSERT_TRUE(session.RunUntil([&session] { return !Swab(session).IsInputEnabled; }, kStepSeconds));
  EXPECT_TRUE(session.RunUntil(TransitionShown, kStepSeconds)) << "the change covers the screen";
  ASSERT_TRUE(session.RunUntil([&session] { return Swab(session).IsInputEnabled; }, kStepSeconds));
  EXPECT_TRUE(cheek.IsActive()) << "the first incomplete zone, the one already active";
  EXPECT_TRUE(cheek.VirtualCamera()->enabled());
  EXPECT_FALSE(palate.VirtualCamera()->enabled()) << "the finished zone's camera";
  EXPECT_EQ(session.Result(), "unfinished");
  EXPECT_TRUE(Swab(session).GetSwabControllerTip()->salivaParticleSystem->gameObject().activeSelf())
      << "the saliva is on again for the next zone";
}

// A hint that is appearing already counts as on screen, and one that is disappearing no longer
// does, even if it can still be seen. A hint not yet created gives false.
bool HintOnScreen(const MouthSwabMiniGameHandler& handler) {
  const TutorialSystem::EightSlideHandTutorial* hint = handler.HandTutorial();
  return hint && (hint->IsVisible() || hint->IsAppearing()) && !hint->IsDisappearing();
}

// Where the finger lands once the input is on: over nothing, or over a canvas laid on top.
struct HintCase {
  const char* name;
  bool fingerOverTheInterface;
};

class MouthSwabHintTest : public ::testing::TestWithParam<HintCase> {};

// The same finger is tried twice. During the opening it must leave the hint alone; after the
// opening it must dismiss it, whether or not an interface element lies under it.
TEST_P(MouthSwabHintTest, TheHintStaysUntilTheFirstFingerUpdateAfterTheOpening) {
  const HintCase& c = GetParam();
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  MouthSwabMiniGameHandler& handler = *Handler(session);
  // The hint is created some time after play begins, so its pointer is null at first.
  ASSERT_TRUE(session.RunUntil([&handler] { return handler.HandTutorial() != nullptr; }, kStepSeconds));
  HoldCentre(session, 2);
  EXPECT_TRUE(HintOnScreen(handler)) << "a finger before the opening's end leaves it";
  ASSERT_TRUE(session.RunUntil([&session] { return Swab(session).IsInputEnabled; }, kStepSeconds));
  ASSERT_TRUE(handler.IsHandTutorialVisible());
  ASSERT_TRUE(HintOnScreen(handler));
  if (c.fingerOverTheInterface) {
    // An image on a canvas of order 100 puts an interface element under the coming drag.
    auto& canvas = engine::testing::UiObject::MakeCanvas("Overlay", kOverlayOrder);
    engine::testing::UiObject("Cover", canvas).At({0.0f, 0.0f}).Size({400.0f, 400.0f}).AddImage();
  }
  // Taken just before the drag, so the last check can tell whether the drag steered the swab.
  const glm::vec2 steeredBefore = Swab(session).viewportRayVector;
  const glm::vec2 c0 = ScreenCentre();
  engine::testing::Drag(session.engine, {c0, {c0.x + 50.0f, c0.y}}, 2, session.dt);
  EXPECT_FALSE(handler.IsHandTutorialVisible());
  EXPECT_FALSE(HintOnScreen(handler));
  // The swab, for its part, steers only by a finger over nothing.
  EXPECT_EQ(Swab(session).viewportRayVector == steeredBefore, c.fingerOverTheInterface);
}

INSTANTIATE_TEST_SUITE_P(Fingers, MouthSwabHintTest,
                         ::testing::Values(HintCase{"OverNothing", false}, HintCase{"OverTheInterface", true}),
                         [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

// The drags overshoot the bounds by far, then a small one goes back. If the overshoot were stored
// instead of cut off, the small drag would be used up by it and the point would stay at the bound.
TEST(MouthSwabStepsTest, TheSteeringPointHoldsAtItsBoundsAndComesBackAtOnce) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  const glm::vec2 c = ScreenCentre();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  MouthSwabController& swab = Swab(session);
  // A whole screen's width and height in one drag, more than enough to reach both upper bounds.
  engine::testing::Drag(session.engine, {c, {c.x + w, c.y + h}}, 4, session.dt);
  EXPECT_FLOAT_EQ(swab.viewportRayVector.x, MouthSwabController::kViewportMaxX);
  EXPECT_FLOAT_EQ(swab.viewportRayVector.y, MouthSwabController::kViewportMaxY);
  // Twice the screen this time, because the point starts from the upper bounds and has to cross
  // the full range.
  engine::testing::Drag(session.engine, {c, {c.x - 2.0f * w, c.y - 2.0f * h}}, 4, session.dt);
  EXPECT_FLOAT_EQ(swab.viewportRayVector.x, MouthSwabController::kViewportMinX);
  EXPECT_FLOAT_EQ(swab.viewportRayVector.y, MouthSwabController::kViewportMinY);
  // A small drag back moves it off the bound at once.
  const float step = 0.05f;
  // The length is divided by the swab's multiplier so that the steering amounts to 0.05 of the
  // width: with a width of 1000 and a multiplier of 2, the finger moves 0.05 * 1000 / 2 = 25
  // pixels.
  engine::testing::Drag(session.engine, {c, {c.x + step * w / swab.inputMultiplier, c.y}}, 1, session.dt);
  EXPECT_GT(swab.viewportRayVector.x, MouthSwabController::kViewportMinX);
}

TEST(MouthSwabStepsTest, AFingerDownOverNothingStartsTheVibrationAndTheFingerUpStopsIt) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  // Down and Up are injected separately, with a frame stepped after each, so that the vibration
  // can be checked while the finger is still on the screen.
  engine::testing::Inject(session.engine, {{engine::testing::TouchInjection::Kind::Down, 0, ScreenCentre()}});
  session.Step();
  EXPECT_TRUE(engine::Haptics::IsPlaying());
  engine::testing::Inject(session.engine, {{engine::testing::TouchInjection::Kind::Up, 0, ScreenCentre()}});
  session.Step();
  EXPECT_FALSE(engine::Haptics::IsPlaying());
}

// The state before the opening has run: the character is shown, the mouth is off, and no zone is
// active even though the first one is already chosen.
TEST(MouthSwabStepsTest, TheLevelOpensOnTheCharacterWithTheSwabHiddenAndTheBarEmpty) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  MouthSwabMiniGameHandler& handler = *Handler(session);
  EXPECT_TRUE(handler.character->activeSelf());
  EXPECT_FALSE(handler.mouth->activeSelf());
  for (const MouthSalivaController* zone : handler.SalivaControllers()) {
    EXPECT_FALSE(zone->IsActive());
    EXPECT_FALSE(zone->VirtualCamera()->enabled());
  }
  // The swab is hidden by a scale of zero, not by deactivating it, so the check is on the scale.
  EXPECT_FLOAT_EQ(Swab(session).transform().localScale().x, 0.0f);
  EXPECT_FALSE(Swab(session).IsInputEnabled);
  EXPECT_EQ(handler.mouthSwabUIController->miniGameHandler, &handler);
  EXPECT_FLOAT_EQ(handler.mouthSwabUIController->ProgressionHandler()->progressFill->fillAmount, 0.0f);
}

// Here the ratio grows through the physics contact itself, not through direct calls. With one
// physics step in each frame, counting frames counts wipes.
TEST(MouthSwabStepsTest, TheTipInsideAPatchWipesItBySpeedEachPhysicsStepAndCompletesOnTheStepAbove) {
  LevelSession session(MouthSwabLevelAsset, {}, kOneStepAFrame);
  // If the physics step differed from the frame length, the exact sums below would no longer hold.
  ASSERT_EQ(session.engine.fixedDeltaTime, kOneStepAFrame);
  ASSERT_TRUE(RunUntilInput(session));
  MouthSalivaHandler& patch = *Handler(session)->GetNextController()->SalivaHandlers().front();
  // The centre's ray meets the wall on the first zone's patch: hold until the tip is inside.
  for (int i = 0; i < FramesFor(kStepSeconds, session.dt) && patch.GetSalivaHandlerRatio() == 0.0f; ++i) {
    // Holding one frame at a time stops the loop on the first frame that wipes anything. The loop
    // needs a patch that starts at 0, and it gives up after kStepSeconds.
    HoldCentre(session, 1);
  }
  ASSERT_GT(patch.GetSalivaHandlerRatio(), 0.0f);
  const float entered = patch.GetSalivaHandlerRatio();
  const int steps = 5;
  // No finger is injected for these frames: the tip rests inside the patch, and five steps at a
  // speed of 1 add 5.
  session.Step(steps);
  EXPECT_FLOAT_EQ(patch.GetSalivaHandlerRatio(), entered + steps * patch.salivaChangeSpeed) << "the finger is off, the tip stays";

  // Skips ahead to the target of 95, so the next two physics steps show the boundary: 95 to 96
  // without completing, then completion.
  patch.UpdateSalivaRatio(patch.targetSalivaRatio - patch.GetSalivaHandlerRatio());
  ASSERT_FLOAT_EQ(patch.GetSalivaHandlerRatio(), 95.0f);
  session.Step();
  EXPECT_FLOAT_EQ(patch.GetSalivaHandlerRatio(), 96.0f);
  EXPECT_FALSE(patch.IsComplete());
  session.Step();
  EXPECT_TRUE(patch.IsComplete());
  EXPECT_FALSE(patch.Collider()->enabled());
}

// Neither the service nor the camera brain is checked for null, so call it only while a session is
// playing.
engine::CameraBrain& Brain() { return *Tesk::GetService<CameraService>()->MainCameraBrain(); }

// True from the first frame of appearing and false from the first frame of disappearing. The frame
// counts below are taken between these two edges, which IsVisible alone would not give.
bool TransitionCovers() {
  auto* popups = Tesk::GetService<PopupSystem::PopupService>();
  const PopupSystem::TransitionPopup* popup = popups ? popups->Get<PopupSystem::TransitionPopup>() : nullptr;
  return popup && (popup->IsAppearing() || popup->IsVisible()) && !popup->IsDisappearing();
}

// Positions are compared within 1e-4, since moves and tweens need not land on the exact floats.
bool Near(glm::vec3 a, glm::vec3 b) { return glm::distance(a, b) < 1e-4f; }

// Follows one whole level through its three covers: opening, zone change and closing. The phases
// build on each other, and in each the old view must still be there when the cover starts and the
// new one when it lifts.
TEST(MouthSwabStepsTest, TheTransitionCoversEachChangeOfView) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  MouthSwabMiniGameHandler& handler = *Handler(session);
  MouthSwabController& swab = Swab(session);
  MouthSalivaController& first = *handler.SalivaControllers()[0];
  MouthSalivaController& second = *handler.SalivaControllers()[1];
  const auto uncovered = [] { return !TransitionCovers(); };

  // The opening: under it, once the mouth camera's blend is over, the view turns to the mouth.
  ASSERT_TRUE(session.RunUntil(TransitionCovers, kStepSeconds));
  // The frame on which the cover starts, kept to measure how long it lasts; the closing uses the
  // variable again.
  std::int64_t shown = session.Frame();
  EXPECT_EQ(Brain().ActiveVirtualCamera(), handler.mouthCamera.Get());
  EXPECT_FALSE(Brain().IsBlending());
  EXPECT_TRUE(handler.character->activeSelf());
  ASSERT_TRUE(session.RunUntil(uncovered, kStepSeconds));
  EXPECT_EQ(session.Frame() - shown, FramesFor(MouthSwabMiniGameHandler::kTransitionSeconds, session.dt));
  EXPECT_FALSE(handler.character->activeSelf());
  EXPECT_TRUE(handler.mouth->activeSelf());
  EXPECT_TRUE(first.IsActive());

  // A zone change: the swab is back at the opening before it covers; it lifts on the next zone's view.
  ASSERT_TRUE(session.RunUntil([&swab] { return swab.IsInputEnabled; }, kStepSeconds));
  // Only after the input is on, so the change starts from a zone in play and not from within the
  // opening.
  Finish(first);
  ASSERT_TRUE(session.RunUntil(TransitionCovers, kStepSeconds));
  EXPECT_FALSE(swab.IsInputEnabled);
  EXPECT_TRUE(Near(swab.transform().position(), handler.proxyMouthPosition->position()));
  ASSERT_TRUE(session.RunUntil(uncovered, kStepSeconds));
  EXPECT_TRUE(second.IsActive());
  // The blend to the next zone's camera must be over by the time the cover lifts, or the player
  // would see the camera travel.
  EXPECT_EQ(Brain().ActiveVirtualCamera(), second.VirtualCamera());
  EXPECT_FALSE(Brain().IsBlending());
  EXPECT_FALSE(first.VirtualCamera()->enabled());

  // The closing: under it the view returns to the character, the swab at its lips.
  ASSERT_TRUE(session.RunUntil([&swab] { return swab.IsInputEnabled; }, kStepSeconds));
  // With both zones complete none is left to pick, so this cover leads to the closing and not to
  // another zone.
  Finish(second);
  ASSERT_TRUE(session.RunUntil(TransitionCovers, kStepSeconds));
  shown = session.Frame();
  EXPECT_TRUE(handler.mouth->activeSelf());
  ASSERT_TRUE(session.RunUntil(uncovered, kStepSeconds));
  // This is the handler's own kStepSeconds, the length of the closing's cover, not the test
  // constant of the same name that limits the waits.
  EXPECT_EQ(session.Frame() - shown, FramesFor(MouthSwabMiniGameHandler::kStepSeconds, session.dt));
  EXPECT_TRUE(handler.character->activeSelf());
  EXPECT_FALSE(handler.mouth->activeSelf());
  EXPECT_TRUE(Near(swab.transform().position(), handler.characterMouthPosition->position()));
}

}  // namespace mouth_swab_steps_test
}  // namespace Corvane::MiniGames::MouthSwab
