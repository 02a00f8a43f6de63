// The shipped face level: its content check and each broken face reported, the hint and handles
// 2 s after the start, the win `winDelay` after the last part in any order, the shipped scripts'
// results and reports, and a second level after one left unfinished.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/Frames.h"
#include "minigames/FaceFix/FaceFixContent.h"
#include "minigames/FaceFix/FaceFixMiniGameHandler.h"
#include "tests/support/content/BrokenAssets.h"
#include "tests/support/content/LevelSession.h"
#include "tests/support/content/ScriptCases.h"

namespace Corvane::MiniGames::FaceFix {
namespace {

using engine::testing::FramesFor;
using Json = engine::ordered_json;
using LevelSystem::MiniGameScript;

// Tests the shipped face level from three sides: the content check on intact and deliberately
// broken assets, a live session whose parts are moved by direct calls, and touch scripts replayed
// to their results. The fixture brings a session to its playing state and keeps pointers to the
// handler and its parts, so its tests count frames from there. The other live tests own their
// sessions, because one must be destroyed halfway and the other needs the handler before the
// script begins. kParts is the number of parts that the shipped face is held to.
constexpr int kParts = 3;

TEST(FaceFixContentTest, TheShippedFaceKeepsEveryRuleItsCodeTakesForGranted) {
  // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
  // print the problems themselves.
  engine::Engine engine;
  Content::RegisterContent(engine);
  EXPECT_EQ(CheckFaceFixLevel(FaceFixLevelAsset), std::vector<std::string>{});
}

TEST(FaceFixContentTest, ABrokenFaceIsReportedByName) {
  using Content::Testing::BrokenAsset;
  // Each case pairs a label with the edits to make and the text the check must report. JSON
  // indices count from 0 but the messages count parts from 1, so an edit of parts[2] is expected
  // as "part 3". Blend shape key 2 is the first one out of range, since a mesh of 2 shapes has
  // keys 0 and 1.
  const std::vector<BrokenAsset> cases = {
      {"no parts", {{FaceFixFaceAsset, [](Json& f) { f["parts"] = Json::array(); }}}, "the face has no parts"},
      {"a part with nothing to move",
       {{FaceFixFaceAsset, [](Json& f) { f["parts"][2]["blendShapes"] = Json::array(); }}},
       "part 3 'Eyebrows' has neither bones nor blend shapes"},
      {"a blend shape past the mesh's shapes",
       {{FaceFixFaceAsset, [](Json& f) { f["parts"][2]["blendShapes"][0]["blendShapeKey"] = 2; }}},
       "blend shape key 2 is outside the eyebrows mesh's 2 shapes"},
      {"a blend shape of no mesh",
       {{FaceFixFaceAsset, [](Json& f) { f["parts"][2]["blendShapes"][0]["mesh"] = "nose"; }}},
       "names no mesh 'nose'"},
      {"a bone that starts correct",
       {{FaceFixFaceAsset,
         [](Json& f) { f["parts"][0]["bones"][0]["startPosition"] = f["parts"][0]["bones"][0]["correctPosition"]; }}},
       "part 1 'Jaw' starts within its thresholds"},
      {"a blend shape that starts correct",
       {{FaceFixFaceAsset, [](Json& f) { f["parts"][2]["blendShapes"][0]["startValue"] = 3; }}},
       "part 3 'Eyebrows' starts within its thresholds"},
      {"handle limits the wrong way round",
       {{FaceFixFaceAsset, [](Json& f) { f["parts"][1]["horizontalMovementLimit"] = Json::array({0.2, -0.2}); }}},
       "part 2 'Cheek''s handle limits are not lowest then highest"},
      {"a negative win delay", {{FaceFixFaceAsset, [](Json& f) { f["winDelay"] = -1; }}}, "winDelay"},
      {"another scene",
       {{FaceFixLevelAsset, [](Json& l) { l["scene"] = "Scenes/Nowhere"; }}},
       "the level does not load the face scene"},
  };
  EXPECT_EQ(Content::Testing::UnreportedBrokenAssets(FaceFixLevelAsset, CheckFaceFixLevel, cases), "");
}

class FaceFixLevelTest : public ::testing::Test {
 protected:
  // The ASSERT lines matter here: a fatal failure in SetUp makes gtest skip the test body, so the
  // tests can use the handler and index the parts without null checks.
  void SetUp() override {
    ASSERT_TRUE(session.RunUntilPlaying());
    handler = session.Handler<FaceFixMiniGameHandler>();
    ASSERT_NE(handler, nullptr);
    ASSERT_NE(handler->uIController.Get(), nullptr);
    // The handler's own order is kept, as the win test walks it backwards to correct the last
    // listed part first.
    for (const auto& part : handler->bodyParts) parts.push_back(part.Get());
    ASSERT_EQ(parts.size(), static_cast<std::size_t>(kParts));
  }

  // The session owns what the two raw pointer members refer to, so neither may be used after it is
  // gone.
  Content::Testing::LevelSession session{FaceFixLevelAsset};
  FaceFixMiniGameHandler* handler = nullptr;
  std::vector<BodyPart*> parts;
};

TEST_F(FaceFixLevelTest, TheTapHintAndTheHandlesShow2SecondsAfterTheStart) {
  // Stops 2 frames short of the delay. The next step adds those 2 frames, the time the handle
  // takes to grow to full size, and 1 spare frame.
  session.Step(FramesFor(FaceFixMiniGameHandler::kShowDelay) - 2);
  EXPECT_EQ(handler->TapHint(), nullptr);
  for (BodyPart* part : parts) {
    EXPECT_EQ(part->Indicator()->indicatorImage->transform().localScale().x, 0.0f);
    EXPECT_FALSE(part->Indicator()->collider->enabled()) << "untouchable while hidden";
  }
  session.Step(2 + FramesFor(IndicatorController::kShowSeconds) + 1);
  ASSERT_NE(handler->TapHint(), nullptr);
  EXPECT_EQ(handler->TapHint()->Rotation(), FaceFixMiniGameHandler::kTutorialRotation);
  for (BodyPart* part : parts) {
    EXPECT_NEAR(part->Indicator()->indicatorImage->transform().localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(part->Indicator()->collider->enabled());
  }
}

TEST_F(FaceFixLevelTest, TheLevelIsWonWinDelayAfterTheLastPartWhicheverItIs) {
  // Watching starts before any part is moved, so an early or repeated completion would be counted
  // too.
  engine::testing::EventWatcher<std::int32_t, bool> completed(handler->OnLevelComplete());
  // A part is judged once its check is armed, so moving it earlier would give no report on the
  // next frame. The extra second is a margin for the wait.
  ASSERT_TRUE(session.RunUntil([this] { return parts.back()->CheckArmed(); }, BodyPart::kArmSeconds + 1.0));
  // The last listed part first, the first one last.
  for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
    (*it)->AdjustParts(1.0f, 1.0f);
    // One frame for each part, so that the corrections are reported one by one as 1, 2 and 3 of 3.
    session.Step();
  }
  // The win delay is measured from the frame in which the last part was corrected.
  const std::int64_t last = session.Frame();
  EXPECT_EQ(session.Reports(), (std::vector<std::string>{"face correct 1 of 3", "face correct 2 of 3",
                                                         "face correct 3 of 3"}));
  ASSERT_TRUE(session.RunUntil([&completed] { return completed.Count() > 0; }, handler->winDelay + 1.0));
  // The result is reported one frame after CompleteLevel.
  EXPECT_NEAR(static_cast<double>(session.Frame() - last), FramesFor(handler->winDelay) + 1, 1.0);
  EXPECT_FALSE(completed.Arg<1>(0));
  EXPECT_FALSE(handler->IsSubscribed());
  // A further second of play would reveal a second completion.
  session.Step(FramesFor(1.0));
  EXPECT_EQ(completed.Count(), 1u);
  EXPECT_EQ(session.Result(), "won");
}

TEST(FaceFixSubscriptionTest, ALevelLeftUnfinishedLeavesNoSubscriberForTheNextOne) {
  // OnCorrect belongs to the class and outlives any session, so the test compares with the count
  // found at the start instead of assuming zero.
  const std::size_t before = BodyPart::OnCorrect.Count();
  {
    Content::Testing::LevelSession unfinished(FaceFixLevelAsset);
    ASSERT_TRUE(unfinished.RunUntilPlaying());
    // One more subscriber in total, not one for each part.
    EXPECT_EQ(BodyPart::OnCorrect.Count(), before + 1);
  }
  EXPECT_EQ(BodyPart::OnCorrect.Count(), before) << "the destroyed handler is still subscribed";
  Content::Testing::LevelSession next(FaceFixLevelAsset);
  next.PlayScript("FaceFixWin.touch");
  EXPECT_EQ(next.Result(), "won");
  EXPECT_EQ(next.Reports().size(), static_cast<std::size_t>(kParts));
}

class FaceFixRuleTest : public ::testing::TestWithParam<Content::Testing::ScriptCase> {};

TEST_P(FaceFixRuleTest, TheFaceWinsOnceOrStaysOpenWithItsReportsInOrder) {
  const MiniGameScript& script = GetParam().script;
  Content::Testing::LevelSession session(FaceFixLevelAsset);
  // Waits just until the handler exists, not until the level plays, so that the watcher is in
  // place before the script's first touch.
  ASSERT_TRUE(session.RunUntil([&session] { return session.Handler<FaceFixMiniGameHandler>() != nullptr; },
                               Content::Testing::kSessionStartSeconds));
  engine::testing::EventWatcher<std::int32_t, bool> completed(session.Handler<FaceFixMiniGameHandler>()->OnLevelComplete());
  session.PlayScript(script.file);
  EXPECT_EQ(session.Result(), script.result);
  EXPECT_EQ(session.Reports(), script.reports);
  // Two more frames let a late or repeated completion show up before the count is checked.
  session.Step(2);
  EXPECT_EQ(completed.Count(), script.result == "won" ? 1u : 0u) << completed.Dump();
}

// The cases come from the level's registration, so each script case becomes a separately named
// test.
INSTANTIATE_TEST_SUITE_P(Shipped, FaceFixRuleTest, ::testing::ValuesIn(Content::Testing::ScriptCases(Registration())),
                         Content::Testing::ScriptCaseName);

}  // namespace
}  // namespace Corvane::MiniGames::FaceFix
