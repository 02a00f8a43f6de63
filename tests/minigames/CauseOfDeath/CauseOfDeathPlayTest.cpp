// The morgue level played through the shipped game scene from the home menu, by the authored
// touch scripts: each mark's report, notice and counter piece on the level's own times, the
// question and its answers, the win or the fail; and the shop's lamp swap in the running level.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/testing/Frames.h"
#include "engine/testing/TouchScript.h"
#include "engine/testing/Touches.h"
#include "engine/ui/Image.h"
#include "minigames/CauseOfDeath/CauseOfDeathContent.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGameHandler.h"
#include "template/core/currency/CurrencyService.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/panels/MultiChoicePanel.h"
#include "template/ui/panels/TextNotification.h"
#include "template/ui/shop/InGameShopButtonBase.h"
#include "template/ui/shop/InGameShopHandler.h"
#include "template/ui/shop/InGameShopService.h"
#include "tests/support/content/FrameNotes.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::CauseOfDeath {
namespace {

using Content::Testing::LevelSession;
using engine::testing::FramesFor;

constexpr int kAfterScriptFrames = 300;

/// Watches the level frame by frame and notes each change; the handler's reports ("mark revealed
/// 1 of 3", "answer correct") join the notes in the frame they were raised in.
class Observer {
 public:
  void Look(const LevelSession& session) {
    const std::int64_t frame = engine::Time::frameCount();
    const std::vector<std::string> reports = session.Reports();
    for (; reported_ < reports.size(); ++reported_) {
      events.Add(session.reports.FrameAt(reported_), reports[reported_]);
    }
    auto* game = Tesk::HasService<GameSystem::GameService>() ? Tesk::GetService<GameSystem::GameService>() : nullptr;
    Note(frame, "playing", game && game->IsGamePlaying(), playing_);
    Note(frame, "won", game && game->IsGameWon(), won_);
    Note(frame, "failed", game && game->CurrentGameState() == GameSystem::GameState::Failed, failed_);
    auto* handler = session.Handler<CauseOfDeathMiniGameHandler>();
    if (!handler) return;
    Note(frame, "held", handler->lightSource && handler->lightSource->IsHeld(), held_);
    if (handler->roomLight) {
      const float intensity = handler->roomLight->intensity;
      Note(frame, "room dimmed", intensity == handler->dimmedIntensity, dimmed_);
      Note(frame, "room lit", intensity == handler->fullIntensity, lit_);
    }
    auto* notice = engine::Object::FindFirstObjectByType<PanelSystem::TextNotification>();
    const bool noticeShown = notice && notice->transform().parent() == &handler->gameUIContainer->transform();
    if (noticeShown && !notice_) {
      events.Add(frame, "notice " + notice->label->text);
      noticePositions.push_back(notice->popupContainer->anchoredPosition());
    }
    Note(frame, "notice", noticeShown, notice_);
    if (const auto* bar = handler->progressBar.Get()) {
      lit_pieces_.resize(bar->Pieces().size(), 0);
      for (std::size_t i = 0; i < bar->Pieces().size(); ++i) {
        const auto& piece = bar->Pieces()[i];
        if (piece) Note(frame, "piece " + piece->label->text, piece->CurrentState(), lit_pieces_[i]);
      }
    }
    auto* question = engine::Object::FindFirstObjectByType<PanelSystem::MultiChoicePanel>();
    const bool asked = question && question->transform().parent() == &handler->gameUIContainer->transform();
    if (asked && !asked_) {
      std::string line = "question " + question->label->text;
      const engine::Transform& row = question->buttonContainer->transform();
      for (int i = 0; i < row.childCount(); ++i) {
        auto* button = row.GetChild(i).gameObject().GetComponent<PanelSystem::MultiChoiceButton>();
        if (!button || !button->gameObject().activeSelf()) continue;
        line += " | " + button->Label();
        options.push_back(button->Label());
        optionImages.emplace_back(*button->button->GetComponent<engine::Image>());
        optionColors.push_back(optionImages.back()->color);
      }
      events.Add(frame, line);
    }
    if (chosenColors.empty() && (FrameOf("answer correct") >= 0 || FrameOf("answer wrong") >= 0)) {
      for (const auto& image : optionImages) chosenColors.push_back(image ? image->color : engine::Color::Clear());
    }
    Note(frame, "question", asked, asked_);
  }
  bool HasAt(const std::string& what, std::int64_t frame) const { return events.HasAt(what, frame); }
  std::int64_t FrameOf(const std::string& what, int nth = 0) const { return events.FrameOf(what, nth); }
  std::string Dump() const { return events.Dump(); }

  Content::Testing::FrameNotes events;
  std::vector<glm::vec2> noticePositions;
  std::vector<std::string> options;
  /// The answers' colours as the question shows, and in the frame of the choice.
  std::vector<engine::Color> optionColors, chosenColors;
  std::vector<engine::Ref<engine::Image>> optionImages;

 private:
  template <class Flag>
  void Note(std::int64_t frame, const std::string& what, bool now, Flag& was) {
    events.Note(frame, what, now, was);
  }
  bool playing_ = false, won_ = false, failed_ = false, held_ = false, dimmed_ = false, lit_ = false;
  bool notice_ = false, asked_ = false;
  std::vector<char> lit_pieces_;
  std::size_t reported_ = 0;
};

struct Play {
  Observer observer;
  std::string dump;
  std::int32_t levelNumber = -1;
};

/// From the home menu into the running level, its lamp in place.
CauseOfDeathMiniGameHandler* StartTheLevel(LevelSession& session) {
  engine::testing::TouchScriptPlayer player(session.engine, engine::testing::TouchScript::Parse(
                                                                "wait-until-object-active \"MenuCanvas/HomeMenu\" within 600\n"
                                                                "tap-object \"MenuCanvas/HomeMenu/Background\"\n"));
  while (player.BeforeFrame()) session.Step();
  const auto lampShown = [&session] {
    auto* handler = session.Handler<CauseOfDeathMiniGameHandler>();
    return handler && handler->uvLightUpgradable;
  };
  session.RunUntil(lampShown, Content::Testing::kSessionStartSeconds);
  return session.Handler<CauseOfDeathMiniGameHandler>();
}

Play PlayScript(const char* script) {
  LevelSession session(CauseOfDeathLevelAsset);
  engine::testing::TouchScriptPlayer player(session.engine,
                                            engine::testing::TouchScript::Load(Content::Testing::ShippedScript(script)));
  Play play;
  while (player.BeforeFrame()) {
    session.Step();
    play.observer.Look(session);
  }
  for (int i = 0; i < kAfterScriptFrames && play.observer.FrameOf("won") < 0 && play.observer.FrameOf("failed") < 0; ++i) {
    session.Step();
    play.observer.Look(session);
  }
  play.dump = play.observer.Dump();
  if (Tesk::HasService<LevelSystem::LevelService>()) {
    play.levelNumber = Tesk::GetService<LevelSystem::LevelService>()->CurrentLevelNumber();
  }
  return play;
}

TEST(CauseOfDeathPlayTest, TheWinningScriptRevealsEachMarkWithItsNoticeAndCounterAndAnswersRight) {
  const Play play = PlayScript("CauseOfDeathWin.touch");
  const Observer& seen = play.observer;
  SCOPED_TRACE(play.dump);
  ASSERT_GE(seen.FrameOf("playing"), 0);
  // The room starts to dim in the frame after the first pick, its tween's first step.
  EXPECT_EQ(seen.FrameOf("not room lit"), seen.FrameOf("held") + 1);
  const struct {
    const char* mark;
    const char* report;
    const char* notice;
    const char* piece;
  } marks[] = {
      {"Blunt force", "mark revealed 1 of 3", "notice Blunt force\n\n<color=#FF2100>Least probable cause of death",
       "piece 1/3"},
      {"Strangulation", "mark revealed 2 of 3", "notice Strangulation\n\n<color=#00FF19>Most probable cause of death",
       "piece 2/3"},
      {"Poison injection", "mark revealed 3 of 3",
       "notice Poison injection\n\n<color=#FF2100>Least probable cause of death", "piece 3/3"},
  };
  for (int k = 0; k < 3; ++k) {
    const auto& m = marks[k];
    const std::int64_t revealed = seen.FrameOf(m.report);
    ASSERT_GE(revealed, 0) << m.mark;
    // The notice shows at the end of the frame of the reveal, and the lamp is dropped at once.
    EXPECT_EQ(seen.FrameOf(m.notice), revealed) << m.mark;
    EXPECT_TRUE(seen.HasAt("not held", revealed)) << m.mark;
    EXPECT_EQ(seen.noticePositions.at(static_cast<std::size_t>(k)), CauseOfDeathMiniGameHandler::kNoticePosition);
    // Its counter piece lights half a second after the notice has gone.
    const std::int64_t gone = seen.FrameOf("not notice", k);
    ASSERT_GT(gone, revealed) << m.mark;
    EXPECT_EQ(seen.FrameOf(m.piece), gone + FramesFor(CauseOfDeathMiniGameHandler::kIncrementDelay, engine::kDefaultDelta)) << m.mark;
  }
  // The question after the last notice: the marks' short texts in the level's order.
  const std::int64_t asked = seen.FrameOf("question How did she die? | Blunt force | Strangulation | Poison injection");
  EXPECT_GE(asked, seen.FrameOf("not notice", 2));
  // No answer shows its verdict's colour before the choice; each does once it is made.
  const engine::Color right(0.0f, 1.0f, 0.1f, 1.0f), wrong(1.0f, 0.13f, 0.0f, 1.0f);
  ASSERT_EQ(seen.optionColors.size(), 3u);
  for (const engine::Color& shown : seen.optionColors) {
    EXPECT_EQ(shown, seen.optionColors.front());
    EXPECT_NE(shown, right);
    EXPECT_NE(shown, wrong);
  }
  EXPECT_EQ(seen.chosenColors, (std::vector<engine::Color>{wrong, right, wrong}));
  EXPECT_GT(seen.FrameOf("answer correct"), asked);
  // The template reports the win one frame after the choice.
  EXPECT_EQ(seen.FrameOf("won"), seen.FrameOf("answer correct") + 1);
  EXPECT_EQ(seen.FrameOf("failed"), -1);
  EXPECT_EQ(play.levelNumber, 1);
}

TEST(CauseOfDeathPlayTest, TheFailingScriptAnswersWrongAndFailsTheLevel) {
  const Play play = PlayScript("CauseOfDeathFail.touch");
  const Observer& seen = play.observer;
  SCOPED_TRACE(play.dump);
  EXPECT_GE(seen.FrameOf("mark revealed 3 of 3"), 0);
  EXPECT_GT(seen.FrameOf("answer wrong"), seen.FrameOf("not notice", 2));
  EXPECT_EQ(seen.FrameOf("failed"), seen.FrameOf("answer wrong") + 1);
  EXPECT_EQ(seen.FrameOf("won"), -1);
  EXPECT_EQ(play.levelNumber, 0);
}

TEST(CauseOfDeathPlayTest, TheSameScriptPlayedTwiceGivesTheSameTrace) {
  const Play first = PlayScript("CauseOfDeathWin.touch");
  const Play second = PlayScript("CauseOfDeathWin.touch");
  EXPECT_EQ(first.dump, second.dump);
  EXPECT_FALSE(first.observer.events.Empty());
}

// The lamp's model comes from the first shop set: the active variant when the level starts, then
// whatever the player buys or picks in the shop strip while the level runs.
TEST(CauseOfDeathPlayTest, BuyingALampInTheShopSwapsTheModelInTheRunningLevel) {
  LevelSession session(CauseOfDeathLevelAsset);
  CauseOfDeathMiniGameHandler* handler = StartTheLevel(session);
  ASSERT_NE(handler, nullptr);
  ASSERT_TRUE(handler->uvLightUpgradable);
  const auto modelOf = [](const engine::GameObject* lamp) {
    const auto* renderer = lamp ? lamp->GetComponent<engine::MeshRenderer>() : nullptr;
    return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->name() : std::string("<none>");
  };
  EXPECT_EQ(modelOf(handler->uvLightUpgradable.Get()), "UVLampViolet");
  EXPECT_EQ(handler->uvLightUpgradable->transform().parent(), handler->upgradableContainer.Get());

  auto* shop = Tesk::GetService<InGameShopService>();
  ASSERT_NE(shop->SpawnedInGameShopHandler(), nullptr) << "the level shows its shop from the start";
  session.Step(FramesFor(InGameShopService::kFadeDuration * 2, engine::kDefaultDelta));
  Tesk::GetService<CurrencyService>()->GetCurrency(0)->AddCurrency(500, false);
  const engine::Ref<engine::GameObject> violet = handler->uvLightUpgradable;
  session.Tap(shop->SpawnedInGameShopHandler()->buttons[1]->gameObject());
  session.Step();
  EXPECT_FALSE(violet) << "the old model has gone";
  EXPECT_EQ(modelOf(handler->uvLightUpgradable.Get()), "UVLampSteel");
  EXPECT_EQ(handler->uvLightUpgradable->transform().parent(), handler->upgradableContainer.Get());
  session.Tap(shop->SpawnedInGameShopHandler()->buttons[0]->gameObject());
  session.Step();
  EXPECT_EQ(modelOf(handler->uvLightUpgradable.Get()), "UVLampViolet");
  EXPECT_EQ(handler->upgradableContainer->childCount(), 1);
}

// Held over no mark, the lamp dims the room to its dimmed intensity over a second; let go, the
// room comes back to full over a second.
TEST(CauseOfDeathPlayTest, HoldingTheLampDimsTheRoomAndLettingGoLightsItAgain) {
  LevelSession session(CauseOfDeathLevelAsset);
  CauseOfDeathMiniGameHandler* handler = StartTheLevel(session);
  ASSERT_NE(handler, nullptr);
  // Past the room light's first change, which the start's tap made.
  session.Step(90);
  const int second = FramesFor(CauseOfDeathMiniGameHandler::kRoomLightSeconds, engine::kDefaultDelta);
  engine::testing::Hold(session.engine, {540.0f, 1000.0f}, second + 5, engine::kDefaultDelta);
  EXPECT_FLOAT_EQ(handler->roomLight->intensity, handler->dimmedIntensity);
  session.Step(second - 1);
  EXPECT_LT(handler->roomLight->intensity, handler->fullIntensity);
  session.Step(1);
  EXPECT_FLOAT_EQ(handler->roomLight->intensity, handler->fullIntensity);
}

}  // namespace
}  // namespace Corvane::MiniGames::CauseOfDeath
