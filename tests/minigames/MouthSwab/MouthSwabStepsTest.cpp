// The mouth swab level's steps: the zones' play order, each patch's wipe per physics step, the
// total that weighs zones equally, a zone wiped out of turn, the hint, the transition, the
// steering point's bounds and the swab's capped approach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/haptics/Haptics.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/popups/PopupService.h"
#include "template/ui/popups/TransitionPopup.h"
#include "tests/minigames/MouthSwab/MouthSwabTestLevel.h"

namespace Corvane::MiniGames::MouthSwab {
namespace {

using namespace Testing;

std::vector<std::string> ZoneNames(const MouthSwabMiniGameHandler& handler) {
  std::vector<std::string> names;
  for (const MouthSalivaController* zone : handler.SalivaControllers()) names.push_back(zone->gameObject().name());
  return names;
}

void Finish(MouthSalivaController& zone) {
  for (MouthSalivaHandler* patch : zone.SalivaHandlers()) {
    while (!patch->IsComplete()) patch->UpdateSalivaRatio(patch->salivaChangeSpeed);
  }
}

bool TransitionShown() {
  auto* popups = Tesk::GetService<PopupSystem::PopupService>();
  return popups && popups->IsVisible<PopupSystem::TransitionPopup>();
}

TEST(MouthSwabStepsTest, ZonesPlayInTheReverseOfTheLevelsOrder) {
  for (const std::vector<std::string>& listed : {std::vector<std::string>{"Palate", "Cheek"}, std::vector<std::string>{"Cheek", "Palate"}}) {
    LevelSession session(MouthSwabLevelAsset, [&listed](engine::ordered_json& level) {
      level["mouthSalivaControllers"] = {std::string(MouthSwabZonePrefix) + listed[0], std::string(MouthSwabZonePrefix) + listed[1]};
    });
    ASSERT_TRUE(session.RunUntilPlaying());
    EXPECT_EQ(ZoneNames(*Handler(session)), (std::vector<std::string>{listed[1], listed[0]}));
    EXPECT_EQ(Handler(session)->GetNextController(), Handler(session)->SalivaControllers()[0]);
    EXPECT_EQ(Swab(session).GetLookAtTarget(), Handler(session)->SalivaControllers()[0]->GetLookAtTarget());
  }
}

struct WipeCase {
  const char* name;
  float start;
  bool completeAfterFirstStep;
};

class MouthSwabWipeTest : public ::testing::TestWithParam<WipeCase> {};

TEST_P(MouthSwabWipeTest, APatchCompletesOnlyOnAStepTakenAboveItsTarget) {
  const WipeCase& c = GetParam();
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  MouthSalivaHandler& patch = *Handler(session)->GetNextController()->SalivaHandlers().front();
  patch.UpdateSalivaRatio(c.start - patch.GetSalivaHandlerRatio());
  ASSERT_FLOAT_EQ(patch.GetSalivaHandlerRatio(), c.start);
  patch.UpdateSalivaRatio(patch.salivaChangeSpeed);
  EXPECT_EQ(patch.IsComplete(), c.completeAfterFirstStep);
  if (!c.completeAfterFirstStep) {
    EXPECT_FLOAT_EQ(patch.GetSalivaHandlerRatio(), c.start + patch.salivaChangeSpeed);
    EXPECT_FLOAT_EQ(patch.Renderer()->GetBlendShapeWeight(MouthSalivaHandler::kWipeBlendShape), c.start + 1.0f);
    patch.UpdateSalivaRatio(patch.salivaChangeSpeed);
    EXPECT_TRUE(patch.IsComplete());
  }
  EXPECT_FALSE(patch.Collider()->enabled()) << "no more trigger callbacks";
  session.Step(FramesFor(MouthSalivaHandler::kCompleteSeconds, session.dt) + 1);
  EXPECT_FLOAT_EQ(patch.GetSalivaHandlerRatio(), MouthSalivaHandler::kFullRatio);
  EXPECT_FALSE(patch.Renderer()->enabled());
}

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

TEST(MouthSwabStepsTest, TheTotalWeighsZonesEquallyWhateverTheirPatchCount) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  MouthSwabMiniGameHandler& handler = *Handler(session);
  MouthSalivaController& cheek = *handler.SalivaControllers()[0];
  MouthSalivaController& palate = *handler.SalivaControllers()[1];
  ASSERT_EQ(cheek.GetSalivaHandlersCount(), 1);
  ASSERT_EQ(palate.GetSalivaHandlersCount(), 2);
  cheek.SalivaHandlers()[0]->UpdateSalivaRatio(80.0f);
  // The palate at (0 + 40) / 2 = 20, the cheek at 80: (80 + 20) / 2.
  EXPECT_FLOAT_EQ(palate.GetSalivaControllerRatio(), 20.0f);
  EXPECT_FLOAT_EQ(handler.GetTotalRatio(), 50.0f);
}

TEST(MouthSwabStepsTest, AZoneWipedOutOfTurnRunsTheChangeAndTheActiveZoneStaysActive) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  MouthSwabMiniGameHandler& handler = *Handler(session);
  MouthSalivaController& cheek = *handler.SalivaControllers()[0];
  MouthSalivaController& palate = *handler.SalivaControllers()[1];
  ASSERT_TRUE(cheek.IsActive());
  Finish(palate);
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

TEST(MouthSwabStepsTest, TheHintStaysUntilTheFirstFingerUpdateAfterTheOpening) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(session.RunUntilPlaying());
  MouthSwabMiniGameHandler& handler = *Handler(session);
  ASSERT_TRUE(session.RunUntil([&handler] { return handler.HandTutorial() != nullptr; }, kStepSeconds));
  HoldCentre(session, 2);
  EXPECT_FALSE(handler.IsHandTutorialVisible());
  EXPECT_NE(handler.HandTutorial(), nullptr) << "a finger before the opening's end leaves it";
  ASSERT_TRUE(session.RunUntil([&session] { return Swab(session).IsInputEnabled; }, kStepSeconds));
  ASSERT_TRUE(handler.IsHandTutorialVisible());
  HoldCentre(session, 2);
  EXPECT_FALSE(handler.IsHandTutorialVisible());
}

TEST(MouthSwabStepsTest, TheSteeringPointHoldsAtItsBoundsAndComesBackAtOnce) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  const glm::vec2 c = ScreenCentre();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  MouthSwabController& swab = Swab(session);
  engine::testing::Drag(session.engine, {c, {c.x + w, c.y + h}}, 4, session.dt);
  EXPECT_FLOAT_EQ(swab.viewportRayVector.x, MouthSwabController::kViewportMaxX);
  EXPECT_FLOAT_EQ(swab.viewportRayVector.y, MouthSwabController::kViewportMaxY);
  engine::testing::Drag(session.engine, {c, {c.x - 2.0f * w, c.y - 2.0f * h}}, 4, session.dt);
  EXPECT_FLOAT_EQ(swab.viewportRayVector.x, MouthSwabController::kViewportMinX);
  EXPECT_FLOAT_EQ(swab.viewportRayVector.y, MouthSwabController::kViewportMinY);
  // A small drag back moves it off the bound at once.
  const float step = 0.05f;
  engine::testing::Drag(session.engine, {c, {c.x + step * w / swab.inputMultiplier, c.y}}, 1, session.dt);
  EXPECT_GT(swab.viewportRayVector.x, MouthSwabController::kViewportMinX);
}

TEST(MouthSwabStepsTest, AFingerDownOverNothingStartsTheVibrationAndTheFingerUpStopsIt) {
  LevelSession session(MouthSwabLevelAsset);
  ASSERT_TRUE(RunUntilInput(session));
  engine::testing::Inject(session.engine, {{engine::testing::TouchInjection::Kind::Down, 0, ScreenCentre()}});
  session.Step();
  EXPECT_TRUE(engine::Haptics::IsPlaying());
  engine::testing::Inject(session.engine, {{engine::testing::TouchInjection::Kind::Up, 0, ScreenCentre()}});
  session.Step();
  EXPECT_FALSE(engine::Haptics::IsPlaying());
}

}  // namespace
}  // namespace Corvane::MiniGames::MouthSwab
