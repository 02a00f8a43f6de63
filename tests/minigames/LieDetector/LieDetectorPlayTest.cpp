// The interrogation level played in the shipped game: every exchange in order on the tuning's
// own times, the machine's lamps and graph per answer, the suspect's reaction to each tap, the
// verdict winning or failing the game, and a machine model bought from the shop mid-answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/ProjectContext.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "framework/ads/PlaceholderAdService.h"
#include "minigames/LieDetector/LieDetectorCharacterHandler.h"
#include "minigames/LieDetector/LieDetectorContent.h"
#include "minigames/LieDetector/LieDetectorMachineHandler.h"
#include "minigames/LieDetector/LieDetectorUIHandler.h"
#include "template/ui/shop/InGameShopHandler.h"
#include "template/ui/shop/InGameShopService.h"
#include "tests/minigames/LieDetector/LieDetectorGame.h"

namespace Corvane::MiniGames::LieDetector {
namespace {

using Testing::FramesFor;
using Testing::Observer;
using Testing::Session;

LieDetectorUIHandler& Ui(const Session& session) { return *session.Handler()->UIHandler(); }
const UIHandlerScriptable& Tuning(const Session& session) { return *Ui(session).scriptable; }
const Corvane::LieDetectorMachineHandlerScriptable& MachineTuning(const Session& session) {
  return *session.Handler()->MachineHandler()->scriptable;
}

/// The graph speed noted at the end of `frame`; -1 when none was.
float GraphAt(const Observer& observer, std::int64_t frame) {
  for (const auto& [at, speed] : observer.graph) {
    if (at == frame) return speed;
  }
  return -1.0f;
}

/// Frames from an answer's start until its reading shows, lamp tween included.
int ReadingFrames() {
  return FramesFor(LieDetectorUIHandler::kReadingDelay) + FramesFor(LieDetectorMachineHandler::kLampDuration);
}

TEST(LieDetectorPlayTest, EveryExchangeRunsInOrderOnTheTuningsTimesAndTheRightVerdictWins) {
  Session session;
  ASSERT_TRUE(session.playing);
  Observer& o = session.observer;
  const UIHandlerScriptable& tuning = Tuning(session);
  const int count = session.Handler()->QuestionCount();
  ASSERT_EQ(count, 3);
  // Lie on the first two (a lie, then a truth), Truth on the third (a lie).
  const std::vector<bool> tapLie = {true, true, false};
  std::int64_t tap = o.FrameOf("playing") + 1;  // the conversation starts a frame after the level
  for (int i = 0; i < count; ++i) {
    SCOPED_TRACE("exchange " + std::to_string(i + 1) + "\n" + o.Dump());
    const std::string n = std::to_string(i + 1);
    const bool lie = session.Handler()->AnswerAt(i)->isLie;
    ASSERT_TRUE(session.RunUntilNoted("buttons", 20.0, i));
    const std::int64_t asked = o.FrameOf("question " + n + " asked");
    EXPECT_EQ(asked, tap + FramesFor(tuning.startQuestionDelay));
    const std::int64_t answered = o.FrameOf("answer " + n + (lie ? " lie" : " truth"));
    EXPECT_EQ(answered, asked + FramesFor(tuning.startAnswerDelay));
    EXPECT_EQ(o.FrameOf("live", i), answered);
    // The buttons grow in from the frame after their wait.
    EXPECT_EQ(o.FrameOf("buttons", i), answered + FramesFor(tuning.appearButtonDelay) + 1);
    const std::string& text = session.Handler()->AnswerAt(i)->answer;
    session.RunUntilNoted("answer " + n + " typed", 5.0);
    EXPECT_EQ(o.FrameOf("answer " + n + " typed"),
              answered + FramesFor(static_cast<double>(text.size()) / tuning.dynamicTextSpeed));
    session.RunUntilNoted(lie ? "lie lamp lit" : "truth lamp lit", 5.0, lie ? (i == 0 ? 0 : 1) : 0);
    session.Step(FramesFor(tuning.buttonScaleUpDuration));

    // The slide hint comes with the first buttons only.
    auto* hint = session.Handler()->DragHandTutorial();
    if (i == 0) {
      ASSERT_NE(hint, nullptr);
      EXPECT_EQ(hint->AppearPositions(), std::vector<glm::vec2>{LieDetectorMiniGameHandler::kTutorialFrom});
      EXPECT_EQ(hint->To(), LieDetectorMiniGameHandler::kTutorialTo);
      EXPECT_EQ(hint->RepeatType(), TutorialSystem::RepeatType::PingPong);
      EXPECT_TRUE(hint->IsAppearing() || hint->IsVisible());
    } else {
      EXPECT_EQ(hint, nullptr) << "hidden at the first tap, never shown again";
    }
    engine::Button& button = tapLie[static_cast<std::size_t>(i)] ? *Ui(session).lieButton : *Ui(session).truthButton;
    session.Tap(button.gameObject());
    tap = session.Frame();
    const bool lieTapped = tapLie[static_cast<std::size_t>(i)];
    const int earlier = static_cast<int>(std::count(tapLie.begin(), tapLie.begin() + i, lieTapped));
    EXPECT_EQ(o.FrameOf(lieTapped ? "tap lie" : "tap truth", earlier), tap);
    if (i == 0) {
      EXPECT_TRUE(session.Handler()->DragHandTutorial() && session.Handler()->DragHandTutorial()->IsDisappearing());
    }
    EXPECT_EQ(o.FrameOf("not live", i), tap);
    // The next question waits from the tap; the after-tap steps run alongside it.
    session.Step(FramesFor(tuning.buttonScaleDownDuration));
    EXPECT_EQ(o.FrameOf("answer empty", i), tap + FramesFor(tuning.buttonScaleDownDuration));
    EXPECT_EQ(o.FrameOf("not buttons", i), tap + FramesFor(tuning.buttonScaleDownDuration));
  }
  SCOPED_TRACE(o.Dump());
  ASSERT_TRUE(session.RunUntilNoted("verdicts", 10.0));
  EXPECT_LT(o.FrameOf("question 4 asked"), 0) << "no fourth exchange";
  EXPECT_EQ(o.FrameOf("interrogation"), tap + FramesFor(LieDetectorUIHandler::kInterrogateDelay) + 1);
  EXPECT_EQ(o.FrameOf("verdicts"), o.FrameOf("interrogation") + FramesFor(LieDetectorUIHandler::kVerdictButtonsDelay));
  EXPECT_EQ(Ui(session).question->InterrogateText()->text, " " + session.Handler()->MiniGameSettings()->interrogateText);
  EXPECT_EQ(Ui(session).guiltyText()->text, " Guilty");
  EXPECT_EQ(Ui(session).innocentText()->text, " Innocent");
  session.Step(FramesFor(tuning.buttonScaleUpDuration));
  ASSERT_TRUE(session.Handler()->SuspectCharacter()->IsGuilty());
  session.Tap(Ui(session).guiltyButton->gameObject());
  const std::int64_t verdict = session.Frame();
  EXPECT_EQ(o.FrameOf("verdict guilty"), verdict);
  // A second verdict tap changes nothing.
  session.Tap(Ui(session).innocentButton->gameObject());
  EXPECT_LT(o.FrameOf("verdict innocent"), 0);
  ASSERT_TRUE(session.RunUntilNoted("won", 5.0));
  EXPECT_EQ(o.FrameOf("won"), verdict + FramesFor(session.Handler()->MiniGameSettings()->completeLevelDelay) + 1);
  EXPECT_EQ(o.FrameOf("suspect Cry"), verdict);
  EXPECT_LT(o.FrameOf("failed"), 0);
}

TEST(LieDetectorPlayTest, TheWrongVerdictFailsTheGame) {
  const struct {
    bool guilty;
    bool tapGuilty;
    const char* result;
  } cases[] = {{true, false, "failed"}, {false, true, "failed"}, {false, false, "won"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    Session session([&c](engine::ordered_json&) {
      auto suspect = *engine::Resources::LoadJson(LieDetectorSuspectAsset);
      suspect["isGuilty"] = c.guilty;
      engine::Resources::RegisterAsset(LieDetectorSuspectAsset, suspect);
    });
    ASSERT_TRUE(session.playing);
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(session.RunUntilNoted("buttons", 20.0, i));
      session.Step(FramesFor(Tuning(session).buttonScaleUpDuration));
      session.Tap(Ui(session).truthButton->gameObject());
    }
    ASSERT_TRUE(session.RunUntilNoted("verdicts", 10.0));
    session.Step(FramesFor(Tuning(session).buttonScaleUpDuration));
    session.Tap((c.tapGuilty ? Ui(session).guiltyButton : Ui(session).innocentButton)->gameObject());
    ASSERT_TRUE(session.RunUntilNoted(c.result, 5.0)) << session.observer.Dump();
    EXPECT_EQ(session.observer.Count("suspect Cry"), c.tapGuilty ? 1 : 0) << "only Guilty makes the suspect cry";
  }
}

// The first exchange, its answer a lie or the truth, answered with Lie or Truth.
TEST(LieDetectorPlayTest, TheSuspectReactsToEachTapByTheAnswerAndTheMachineReadsEachAnswer) {
  const struct {
    bool answerIsLie;
    bool tapLie;
    std::vector<std::string> reaction;  // the suspect's triggers at the tap
    const char* idle;                   // its trigger returnIdleDelay later
    bool panicked;
  } cases[] = {
      {true, true, {"Angry"}, "Panic", true},
      {false, true, {"PanicShort"}, "Panic", true},
      {true, false, {"Relax", "RelaxShort"}, "Idle", false},
      {false, false, {"Relax"}, "Idle", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answerIsLie ? "a lie" : "the truth") + ", tapped " + (c.tapLie ? "Lie" : "Truth"));
    Session session([&c](engine::ordered_json& level) {
      level["miniGameSettings"]["answerScriptables"][0] = c.answerIsLie ? "LieDetector/Answer01" : "LieDetector/Answer02";
    });
    ASSERT_TRUE(session.playing);
    Observer& o = session.observer;
    ASSERT_TRUE(session.RunUntilNoted("buttons"));
    const std::int64_t answered = o.FrameOf(std::string("answer 1 ") + (c.answerIsLie ? "lie" : "truth"));
    ASSERT_GE(answered, 0) << o.Dump();
    // The talking face at the answer, the calm one half a second later.
    EXPECT_EQ(o.FrameOf("suspect RelaxFace"), answered);
    EXPECT_EQ(o.FrameOf("suspect IdleFace"), answered + FramesFor(LieDetectorCharacterHandler::kTalkFaceSeconds));
    // The reading: this answer's lamp lit after the reading delay, the other lamp left alone.
    session.Step(ReadingFrames());
    EXPECT_EQ(o.FrameOf(c.answerIsLie ? "lie lamp lit" : "truth lamp lit"), answered + ReadingFrames());
    EXPECT_LT(o.FrameOf(c.answerIsLie ? "truth lamp lit" : "lie lamp lit"), 0);
    auto* machine = session.Handler()->MachineHandler();
    auto* suspect = session.Handler()->SuspectCharacter();
    EXPECT_EQ((c.answerIsLie ? machine->LieParticle() : machine->TruthParticle())->playCount(), 1);
    EXPECT_EQ((c.answerIsLie ? suspect->HeadLieParticle() : suspect->HeadTruthParticle())->playCount(), 1);
    auto* glow = suspect->headMeshRenderer->GetSharedMaterial(1).get();
    EXPECT_EQ(glow, (c.answerIsLie ? suspect->lieMat : suspect->truthMat).get());
    EXPECT_EQ(glow->GetColor(engine::Material::kEmissionColor),
              c.answerIsLie ? LieDetectorUIHandler::kLieGlow : LieDetectorUIHandler::kTruthGlow);
    // The graph: from 0 (the first reading of the level) to a speed of the answer's range.
    const auto& tuning = MachineTuning(session);
    const float reached = GraphAt(o, answered + FramesFor(c.answerIsLie ? tuning.increaseDuration : tuning.decreaseDuration));
    EXPECT_GE(reached, c.answerIsLie ? tuning.increaseRandomSpeedMin : tuning.decreaseRandomSpeedMin);
    EXPECT_LE(reached, c.answerIsLie ? tuning.increaseRandomSpeedMax : tuning.decreaseRandomSpeedMax);
    EXPECT_GT(GraphAt(o, answered + 1), 0.0f);
    EXPECT_LT(GraphAt(o, answered + 1), reached);

    session.Step(FramesFor(Tuning(session).buttonScaleUpDuration));
    const std::size_t before = o.events.size();
    session.Tap((c.tapLie ? Ui(session).lieButton : Ui(session).truthButton)->gameObject());
    const std::int64_t tap = session.Frame();
    std::vector<std::string> reaction;
    for (std::size_t i = before; i < o.events.size(); ++i) {
      if (o.events[i].what.rfind("suspect ", 0) == 0) reaction.push_back(o.events[i].what.substr(8));
    }
    EXPECT_EQ(reaction, c.reaction);
    EXPECT_EQ(suspect->Stress() == MiniGames::LieDetector::CharacterStress::Panic, c.panicked);
    // Both lamps at rest at the next tween stage, the glow back to rest over 0.2 s.
    session.Step();
    EXPECT_EQ(machine->lieMaterial()->GetColor(engine::Material::kEmissionColor), LieDetectorMachineHandler::kLieRest);
    EXPECT_EQ(machine->truthMaterial()->GetColor(engine::Material::kEmissionColor), LieDetectorMachineHandler::kTruthRest);
    EXPECT_FALSE(machine->LieParticle()->isPlaying());
    EXPECT_FALSE(machine->TruthParticle()->isPlaying());
    // The graph climbs back from 0 to the rest speed, from returnDelay after the tap.
    const float back = c.answerIsLie ? tuning.increaseDuration : tuning.decreaseDuration;
    session.Step(FramesFor(tuning.returnDelay + back) + 1);
    // The control value is still 0: the return starts from there, not from the reading.
    EXPECT_EQ(GraphAt(o, tap + FramesFor(tuning.returnDelay) - 1), reached);
    EXPECT_LT(GraphAt(o, tap + FramesFor(tuning.returnDelay)), 0.01f);
    EXPECT_EQ(GraphAt(o, tap + FramesFor(tuning.returnDelay + back)), tuning.defaultSpeed);
    EXPECT_EQ(glow->GetColor(engine::Material::kEmissionColor), LieDetectorCharacterHandler::kRestEmission);
    ASSERT_TRUE(session.RunUntilNoted(std::string("suspect ") + c.idle, 5.0, c.answerIsLie || c.tapLie ? 0 : 1));
    EXPECT_EQ(o.FrameOf(std::string("suspect ") + c.idle, c.idle == std::string("Idle") ? 1 : 0),
              tap + FramesFor(Tuning(session).returnIdleDelay));
  }
}

TEST(LieDetectorPlayTest, AMachineModelTakenFromTheShopMidAnswerShowsTheLiveReadingAtOnce) {
  Session session;
  ASSERT_TRUE(session.playing);
  auto& container = session.level.engine.Get<Content::ProjectContext>().Container();
  auto ad = std::dynamic_pointer_cast<Framework::Ads::PlaceholderAdService>(container.Resolve<Framework::Ads::IAdProvider>());
  ASSERT_NE(ad, nullptr);
  ad->SetIsRewardedSkipped(true);
  Observer& o = session.observer;
  ASSERT_TRUE(session.RunUntilNoted("lie lamp lit"));
  EXPECT_EQ(o.FrameOf("machine Classic"), o.FrameOf("playing")) << "the shop's default model from the start";
  auto* machine = session.Handler()->MachineHandler();
  ASSERT_TRUE(machine->IsLive());
  const engine::Ref<engine::GameObject> oldModel(session.Handler()->SpawnedObject());

  auto* shop = Tesk::GetService<InGameShopService>();
  ASSERT_NE(shop->SpawnedInGameShopHandler(), nullptr) << "the level shows its shop from the start";
  auto& rewarded = shop->SpawnedInGameShopHandler()->buttons[2]->gameObject();
  session.Tap(rewarded);
  const std::int64_t bought = session.Frame();
  SCOPED_TRACE(o.Dump());
  EXPECT_EQ(o.FrameOf("machine Gold"), bought) << "the rewarded variant, unlocked by its ad";
  // One frame later the new model's lamps and graph are found and the reading shows on them at
  // once: its lie lamp lit after the lamp tween, its particle playing, the graph raised again.
  session.Step();
  EXPECT_FALSE(oldModel) << "the old model is gone";
  EXPECT_TRUE(machine->GetLieLamp()->transform().IsChildOf(session.Handler()->SpawnedObject()->transform()));
  EXPECT_EQ(machine->LieParticle()->playCount(), 1);
  session.Step(FramesFor(LieDetectorMachineHandler::kLampDuration));
  EXPECT_EQ(o.FrameOf("lie lamp lit", 1), bought + 1 + FramesFor(LieDetectorMachineHandler::kLampDuration));
  const auto& tuning = MachineTuning(session);
  session.Step(FramesFor(tuning.increaseDuration));
  const float raised = GraphAt(o, bought + 1 + FramesFor(tuning.increaseDuration));
  EXPECT_GE(raised, tuning.increaseRandomSpeedMin);
  EXPECT_LE(raised, tuning.increaseRandomSpeedMax);
  EXPECT_GT(GraphAt(o, bought + 2), 0.0f);
  EXPECT_LT(GraphAt(o, bought + 2), raised) << "raised again from the control value";
}

TEST(LieDetectorPlayTest, ATapCountsOnceAnExchangeUntilTheFirstShrinkEnds) {
  Session session;
  ASSERT_TRUE(session.playing);
  ASSERT_TRUE(session.RunUntilNoted("buttons"));
  LieDetectorUIHandler& ui = Ui(session);
  // Lie and Truth in one frame: the second finds the first's flag set.
  ui.LieButton();
  ui.TruthButton();
  EXPECT_TRUE(ui.isLieClicked);
  EXPECT_FALSE(ui.isTruthClicked);
  EXPECT_EQ(ui.question->questionIndex, 1);
  // Tapped between frames: the exchange sees it, and shrinks the buttons, in the next frame.
  const std::int64_t seen = session.Frame() + 1;
  const int shrink = FramesFor(Tuning(session).buttonScaleDownDuration);
  session.Step(shrink);
  ui.TruthButton();
  EXPECT_EQ(ui.question->questionIndex, 1) << "ignored while the shrink runs";
  session.Step();
  EXPECT_EQ(session.Frame(), seen + shrink);
  EXPECT_FALSE(ui.isLieClicked);
  ui.TruthButton();
  EXPECT_EQ(ui.question->questionIndex, 2) << "accepted once the first shrink has ended";
}

TEST(LieDetectorPlayTest, WithOneQuestionTheFirstTapLeadsToTheVerdict) {
  Session session([](engine::ordered_json& level) {
    auto& settings = level["miniGameSettings"];
    settings["questionScriptables"] = engine::ordered_json::array({settings["questionScriptables"][0]});
  });
  ASSERT_TRUE(session.playing);
  ASSERT_TRUE(session.RunUntilNoted("buttons"));
  session.Step(FramesFor(Tuning(session).buttonScaleUpDuration));
  session.Tap(Ui(session).truthButton->gameObject());
  const std::int64_t tap = session.Frame();
  ASSERT_TRUE(session.RunUntilNoted("verdicts", 10.0));
  const Observer& o = session.observer;
  EXPECT_EQ(o.FrameOf("interrogation"), tap + FramesFor(LieDetectorUIHandler::kInterrogateDelay) + 1);
  EXPECT_EQ(o.FrameOf("verdicts"), o.FrameOf("interrogation") + FramesFor(LieDetectorUIHandler::kVerdictButtonsDelay));
  EXPECT_LT(o.FrameOf("question 2 asked"), 0);
  EXPECT_LT(o.FrameOf("buttons", 1), 0) << "no second pair of Lie and Truth buttons";
}

TEST(LieDetectorPlayTest, WithoutTypingTheWholeAnswerShowsAtOnce) {
  Session session([](engine::ordered_json&) {
    auto tuning = *engine::Resources::LoadJson(LieDetectorConversationAsset);
    tuning["enableDynamicText"] = false;
    engine::Resources::RegisterAsset(LieDetectorConversationAsset, tuning);
  });
  ASSERT_TRUE(session.playing);
  ASSERT_TRUE(session.RunUntilNoted("answer 1 typed"));
  EXPECT_EQ(session.observer.FrameOf("answer 1 typed"), session.observer.FrameOf("answer 1 lie"));
}

}  // namespace
}  // namespace Corvane::MiniGames::LieDetector
