// The DNA level played by touch in the shipped game scene: the fade into the microscope, a
// fragment snapping into its own slot or buzzing over another and sliding back, the stack, and
// the scanner's gauge, arrows, texts and the result's timing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/haptics/Haptics.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "minigames/DnaMatch/DnaMatchContent.h"
#include "minigames/DnaMatch/DnaMatchMiniGameHandler.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::DnaMatch {
namespace {

using engine::testing::FramesFor;
using UI = DnaMatchUIHandler;
using Handler = DnaMatchMiniGameHandler;

constexpr float kNear = 1e-3f;
// A drag's frames, and how far a tween's start and a chain of them may drift from the seconds
// they add up to (each tween starts the frame after it is made).
constexpr int kDragFrames = 30;
constexpr int kChainSlack = 4;

int PresetCount(engine::HapticPreset preset) {
  const auto& pulses = engine::Haptics::Pulses();
  return static_cast<int>(std::count_if(pulses.begin(), pulses.end(), [preset](const engine::HapticPulse& p) {
    return p.kind == engine::HapticPulse::Kind::Preset && p.preset == preset;
  }));
}

struct Dna {
  Content::Testing::LevelSession session{DnaMatchLevelAsset};
  Handler* handler = nullptr;
  std::int64_t startFrame = -1;

  Dna() {
    if (!session.RunUntilPlaying()) return;
    startFrame = session.Frame();
    handler = session.Handler<Handler>();
  }
  // The fade done, the loading screen gone and the camera back on the bench.
  bool Ready() {
    if (!handler) return false;
    return session.RunUntil(
        [this] {
          engine::CameraBrain* brain = Tesk::GetService<CameraService>()->MainCameraBrain();
          return engine::GameObject::Find("LoadingCanvas") == nullptr && handler->labEnvironment == nullptr &&
                 brain && !brain->IsBlending() && Fragment(0).IsSelectable();
        },
        Content::Testing::kSessionStartSeconds);
  }
  PlayableDna& Fragment(int i) const { return *handler->CreatedPlayables().at(static_cast<std::size_t>(i)).Get(); }
  StaticDna& Slot(int i) const { return *handler->CreatedStatics().at(static_cast<std::size_t>(i)).Get(); }
  UI& Ui() const { return *handler->UIHandler(); }
  glm::vec2 ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = Tesk::GetService<CameraService>()->MainCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // Fragment `from` dragged onto slot `to` and released there.
  void DragOnto(int from, int to) {
    engine::testing::Drag(session.engine,
                          {ScreenOf(Fragment(from).transform().position()), ScreenOf(Slot(to).transform().position())},
                          kDragFrames, session.dt);
  }
  void Step(int frames = 1) { session.Step(frames); }
  // Steps until `frames` after frame `from`.
  void StepTo(std::int64_t from, int frames) { session.Step(static_cast<int>(from + frames - session.Frame())); }
  // The frame of the stack's start, once every fragment is in its slot.
  std::int64_t StackStart() const { return session.reports.FrameAt(kDnaMatchPairs); }
};

TEST(DnaMatchPlayTest, TheFadeHidesTheLabAndOnlyThenFreesTheFragmentsAndShowsTheHintOnce) {
  Dna dna;
  ASSERT_NE(dna.handler, nullptr);
  const int opaque = FramesFor(UI::kFadeWaitSeconds + UI::kFadeInSeconds);
  EXPECT_TRUE(dna.handler->microscopeCamera->activeSelf());
  dna.Step(opaque - kChainSlack - static_cast<int>(dna.session.Frame() - dna.startFrame));
  EXPECT_NE(dna.handler->labEnvironment, nullptr);
  EXPECT_FALSE(dna.Fragment(0).IsSelectable());
  EXPECT_LT(dna.Ui().fadeImage->color.a, 1.0f);
  dna.Step(2 * kChainSlack);
  EXPECT_EQ(dna.handler->labEnvironment, nullptr);
  EXPECT_FALSE(dna.handler->microscopeCamera->activeSelf());
  for (int i = 0; i < kDnaMatchPairs; ++i) EXPECT_TRUE(dna.Fragment(i).IsSelectable()) << i;
  ASSERT_NE(dna.handler->DragHandTutorial(), nullptr);
  dna.Step(FramesFor(UI::kFadeOutSeconds) + 1);
  EXPECT_NEAR(dna.Ui().fadeImage->color.a, 0.0f, kNear);

  ASSERT_TRUE(dna.Ready());
  EXPECT_FALSE(dna.handler->IsDragTutorialHiding());
  engine::testing::Tap(dna.session.engine, glm::vec2(10.0f, 10.0f), dna.session.dt);
  EXPECT_TRUE(dna.handler->IsDragTutorialHiding());
}

TEST(DnaMatchPlayTest, AFragmentSnapsIntoItsOwnSlotWhileHeldAndStaysWhenReleased) {
  Dna dna;
  ASSERT_TRUE(dna.Ready());
  const int impacts = PresetCount(engine::HapticPreset::MediumImpact);
  const glm::vec3 start = dna.Fragment(0).transform().position();
  engine::testing::TouchFrames frames = engine::testing::DragFrames(
      {dna.ScreenOf(start), dna.ScreenOf(dna.Slot(0).transform().position())}, kDragFrames);
  // Every frame but the release.
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    engine::testing::Inject(dna.session.engine, frames[i]);
    dna.Step();
  }
  EXPECT_TRUE(dna.Fragment(0).IsPositioned());
  EXPECT_FALSE(dna.Fragment(0).IsSelectable());
  EXPECT_EQ(dna.Fragment(0).child->parent(), dna.Slot(0).GetCorrectSnapPos());
  engine::testing::Inject(dna.session.engine, frames.back());
  dna.Step(FramesFor(PlayableDna::kSnapSeconds + StaticDna::kGhostFadeSeconds + 2 * StaticDna::kPopSeconds) +
           kChainSlack);
  EXPECT_LT(glm::length(dna.Fragment(0).child->position() - dna.Slot(0).GetCorrectSnapPos()->position()), kNear);
  EXPECT_TRUE(dna.Slot(0).IsScaled());
  EXPECT_FALSE(dna.Slot(0).transparent->activeSelf());
  EXPECT_EQ(PresetCount(engine::HapticPreset::MediumImpact), impacts + 2);  // the snap and the pop
  // The other fragments are free again; the placed one is not.
  EXPECT_TRUE(dna.Fragment(1).IsSelectable());
  EXPECT_FALSE(dna.Fragment(0).IsSelectable());
  EXPECT_EQ(dna.session.Reports(), std::vector<std::string>{"dna snap 1"});
}

TEST(DnaMatchPlayTest, AWrongSlotBuzzesOnceAndTheFragmentSlidesBackOnRelease) {
  Dna dna;
  ASSERT_TRUE(dna.Ready());
  const int failures = PresetCount(engine::HapticPreset::Failure);
  const glm::vec3 start = dna.Fragment(0).transform().position();
  dna.DragOnto(0, 1);
  EXPECT_EQ(PresetCount(engine::HapticPreset::Failure), failures + 1);
  EXPECT_FALSE(dna.Fragment(0).IsPositioned());
  // The others are free at once, the returning one once it is back.
  EXPECT_TRUE(dna.Fragment(1).IsSelectable());
  EXPECT_FALSE(dna.Fragment(0).IsSelectable());
  dna.Step(FramesFor(PlayableDna::kReturnSeconds) / 2);
  EXPECT_GT(glm::length(dna.Fragment(0).transform().position() - start), kNear);
  dna.Step(FramesFor(PlayableDna::kReturnSeconds) / 2 + 2);
  EXPECT_LT(glm::length(dna.Fragment(0).transform().position() - start), kNear);
  for (int i = 0; i < kDnaMatchPairs; ++i) EXPECT_TRUE(dna.Fragment(i).IsSelectable()) << i;
  EXPECT_EQ(dna.session.Reports(), std::vector<std::string>{"dna wrong 1 2"});
}

TEST(DnaMatchPlayTest, TheSlotsStackAfterTheLastSnapAndTheScanEndsTheLevel) {
  Dna dna;
  ASSERT_TRUE(dna.Ready());
  engine::testing::EventWatcher<std::int32_t, bool> completed(dna.handler->OnLevelComplete());
  for (int i = 0; i < kDnaMatchPairs; ++i) dna.DragOnto(i, i);
  ASSERT_TRUE(dna.handler->IsStacking());
  ASSERT_EQ(dna.session.reports.Count(), static_cast<std::size_t>(kDnaMatchPairs + 1));
  const std::int64_t start = dna.StackStart();
  const glm::vec3 firstAt = dna.Slot(0).InitialPosition();
  dna.StepTo(start, FramesFor(Handler::kStackDelay) - 1);
  EXPECT_LT(glm::length(dna.Slot(0).transform().position() - firstAt), kNear);
  EXPECT_FALSE(dna.handler->stackDnaCamera->activeSelf());
  dna.StepTo(start, FramesFor(Handler::kStackDelay + Handler::kStackMoveSeconds) + kChainSlack);
  EXPECT_LT(glm::length(dna.Slot(0).transform().position() - dna.Slot(1).BottomTransform()->position()), kNear);
  EXPECT_TRUE(dna.handler->stackDnaCamera->activeSelf());
  dna.StepTo(start, FramesFor(Handler::kStackDelay + Handler::kStackMoveSeconds + Handler::kSecondStackDelay +
                              Handler::kStackMoveSeconds) +
                        kChainSlack);
  EXPECT_LT(glm::length(dna.Slot(2).transform().position() - dna.Slot(0).BottomTransform()->position()), kNear);
  for (int i = 0; i < kDnaMatchPairs; ++i) {
    EXPECT_EQ(dna.Slot(i).transform().parent(), dna.handler->stackParent.Get()) << i;
    EXPECT_TRUE(dna.Slot(i).rotateAnim->IsPlaying()) << i;
  }

  // The scan: the pop, then the sweep and the gauge start together.
  UI& ui = dna.Ui();
  dna.Step(FramesFor(UI::kScannerPopSeconds) + 1);
  EXPECT_EQ(ui.scanText->text, UI::kScanning);
  dna.Step(FramesFor(UI::kFillSeconds / 2) + 1);
  EXPECT_EQ(ui.ArrowPassed(), 1);
  EXPECT_EQ(ui.scanText->text, UI::kScanning);
  dna.Step(FramesFor(UI::kFillSeconds / 2) + 1);
  EXPECT_EQ(ui.ArrowPassed(), 3);
  EXPECT_NEAR(ui.fillerImage->fillAmount, 1.0f, kNear);
  EXPECT_EQ(ui.scanText->text, UI::kScanned);
  EXPECT_EQ(completed.Count(), 0u);
  dna.Step(FramesFor(UI::kCompleteDelaySeconds) + kChainSlack);
  ASSERT_EQ(completed.Count(), 1u);
  EXPECT_FALSE(completed.Arg<1>(0));
  for (const auto& arrow : ui.arrows) EXPECT_NEAR(arrow->color.g, ui.completeColor.g, kNear);
  // The rings took the complete colour; the marked frame kept its own through both colourings.
  ASSERT_EQ(ui.Images().size(), 2u);
  for (const auto& ring : ui.Images()) EXPECT_NEAR(ring->color.g, ui.completeColor.g, kNear);
  // The scanner's children: the two rings, then the frame.
  ASSERT_EQ(ui.scanner->childCount(), 3);
  const engine::Image* frame = ui.scanner->GetChild(2).GetComponent<engine::Image>();
  ASSERT_NE(frame, nullptr);
  EXPECT_NE(frame->color.g, ui.completeColor.g);
  EXPECT_NE(frame->color.g, ui.defaultColor.g);
}

TEST(DnaMatchPlayTest, TheResultComesThePopTheGaugeAndOneSecondAfterTheStackEnds) {
  Dna dna;
  ASSERT_TRUE(dna.Ready());
  for (int i = 0; i < kDnaMatchPairs; ++i) dna.DragOnto(i, i);
  const auto& reports = dna.session.reports;
  ASSERT_EQ(reports.Count(), static_cast<std::size_t>(kDnaMatchPairs + 1));
  const std::int64_t stackStart = reports.FrameAt(kDnaMatchPairs);
  ASSERT_TRUE(dna.session.RunUntil([&reports] { return reports.Count() == kDnaMatchPairs + 2; },
                                   Content::Testing::kSessionStartSeconds));
  const int stack = FramesFor(Handler::kStackDelay + Handler::kStackMoveSeconds + Handler::kSecondStackDelay +
                              Handler::kStackMoveSeconds);
  const int scan = FramesFor(UI::kScannerPopSeconds + UI::kFillSeconds + UI::kCompleteDelaySeconds);
  EXPECT_NEAR(static_cast<double>(reports.FrameAt(kDnaMatchPairs + 1) - stackStart), stack + scan, kChainSlack);
}

}  // namespace
}  // namespace Corvane::MiniGames::DnaMatch
