// What a player sees on each kind of screen, against stored pictures, and that no text line or
// sprite caption is ever drawn over a text line: on those screens and at every key frame of
// every shipped script (each line's first frame, the result and the menu after it).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "content/Content.h"
#include "desktop/FramePainter.h"
#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TouchScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "template/core/locator/Tesk.h"
#include "template/ui/panels/MultiChoicePanel.h"
#include "template/ui/popups/GiftPopup.h"
#include "template/ui/popups/PopupService.h"
#include "tests/desktop/Screens.h"
#include "tests/support/content/LevelSession.h"

namespace desktop {
namespace {

using Corvane::Content::Testing::LevelSession;
using Corvane::Content::Testing::ShippedScript;
using testing::Camera;
using testing::ExpectLooksLike;
using testing::Overlaps;

// Frames for a menu or popup that has started to show to be fully in.
constexpr int kSettleFrames = 60;

const Corvane::LevelSystem::MiniGame& Game(const std::string& name) {
  for (const auto& game : Corvane::Content::MiniGames()) {
    if (game.name == name) return game;
  }
  throw std::invalid_argument("no mini-game " + name);
}

// The line number of the `nth` (from 1) line of a shipped script that starts with `command`.
int LineOf(const std::string& file, const std::string& command, int nth = 1) {
  std::ifstream in(ShippedScript(file));
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.rfind(command, 0) == 0 && --nth == 0) return number;
  }
  throw std::invalid_argument(file + " has no line '" + command + "'");
}

// A level's shipped script played up to the first frame of one of its lines (0: to its end,
// then to its result and `after` frames more).
struct ScriptedScreen {
  const char* name;
  const char* game;
  const char* script;
  const char* stopAt;  // the line's command, or null
  int nth;
  int after;
};

void PrintTo(const ScriptedScreen& s, std::ostream* os) { *os << s.name; }

void PlayTo(LevelSession& session, const ScriptedScreen& screen) {
  engine::testing::TouchScriptPlayer player(session.engine, engine::testing::TouchScript::Load(ShippedScript(screen.script)));
  const int stop = screen.stopAt ? LineOf(screen.script, screen.stopAt, screen.nth) : -1;
  while (player.BeforeFrame()) {
    // The frame the line starts in is the one its touches reach; the picture is of the one before.
    if (player.CurrentLine() == stop) return;
    session.Step();
  }
  session.RunUntil([&session] { return session.Result() != "unfinished"; }, 10.0);
  session.Step(screen.after);
}

const ScriptedScreen kScreens[] = {
    {"shop", "CauseOfDeath", "CauseOfDeathWin.touch", "drag", 1, 0},
    {"morgue", "CauseOfDeath", "CauseOfDeathWin.touch", "tap 540,1000", 1, 0},
    {"morgue_question", "CauseOfDeath", "CauseOfDeathWin.touch", "tap 540,860", 1, 0},
    {"polygraph", "LieDetector", "LieDetectorWin.touch", "tap-object", 3, 0},
    {"won", "CauseOfDeath", "CauseOfDeathWin.touch", nullptr, 0, kSettleFrames},
    {"failed", "LieDetector", "LieDetectorFail.touch", nullptr, 0, kSettleFrames},
};

class ScreenKind : public ::testing::TestWithParam<ScriptedScreen> {};

TEST_P(ScreenKind, LooksAsStoredWithNoTextOverAnother) {
  const ScriptedScreen& screen = GetParam();
  LevelSession session(Game(screen.game).defaultLevel);
  PlayTo(session, screen);
  Camera camera;
  camera.ExpectNoOverlap(screen.name);
  ExpectLooksLike(camera.picture, screen.name);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenKind, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<ScriptedScreen>& info) { return std::string(info.param.name); });

TEST(Screens, TheLoadingScreenFillsTheScreenAsStored) {
  LevelSession session(Game("FindClues").defaultLevel);
  session.Step();
  Camera camera;
  const Framebuffer& shot = camera.Shoot();
  // No pixel of the background colour behind the canvases shows.
  const std::uint32_t behind = [] {
    Framebuffer plain(1, 1);
    plain.Clear(FramePainter::kBackground);
    return plain.PixelAt(0, 0);
  }();
  int bare = 0;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) bare += shot.PixelAt(x, y) == behind;
  }
  EXPECT_EQ(bare, 0);
  EXPECT_TRUE(Overlaps(camera.painter.labels()).empty());
  ExpectLooksLike(shot, "loading");
}

TEST(Screens, TheGiftPopupLooksAsStoredWithNoTextOverAnother) {
  LevelSession session(Game("FindClues").defaultLevel);
  ASSERT_TRUE(session.RunUntilPlaying());
  auto* popups = Corvane::Tesk::GetService<Corvane::PopupSystem::PopupService>();
  ASSERT_NE(popups, nullptr);
  auto* gift = popups->Create<Corvane::PopupSystem::GiftPopup>();
  ASSERT_NE(gift, nullptr);
  gift->Appear();
  session.Step(kSettleFrames);
  Camera camera;
  camera.ExpectNoOverlap("gift popup");
  ExpectLooksLike(camera.picture, "gift");
}

// The pixel at the middle of an answer's left margin, clear of its label.
std::uint32_t AnswerPixel(const Framebuffer& shot, const engine::Image& image) {
  const float screenHeight = static_cast<float>(engine::Screen::height());
  const float k = static_cast<float>(shot.height()) / screenHeight;
  const auto corners = image.rectTransform()->GetWorldCorners();
  const float x = (corners[0].x * 0.92f + corners[3].x * 0.08f) * k;
  const float y = (screenHeight - (corners[0].y + corners[1].y) / 2.0f) * k;
  return shot.PixelAt(static_cast<int>(x), static_cast<int>(y));
}

struct Channels {
  int r, g, b;
};
Channels Of(std::uint32_t p) { return {static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF)}; }

TEST(Screens, TheMorgueQuestionShowsNoAnswerColourUntilTheChoiceAndThenEachVerdictsColour) {
  LevelSession session(Game("CauseOfDeath").defaultLevel);
  PlayTo(session, kScreens[2]);
  std::vector<const engine::Image*> answers;
  auto* panel = engine::Object::FindFirstObjectByType<Corvane::PanelSystem::MultiChoicePanel>();
  ASSERT_NE(panel, nullptr);
  const engine::Transform& row = panel->buttonContainer->transform();
  for (int i = 0; i < row.childCount(); ++i) {
    const auto& object = row.GetChild(i).gameObject();
    if (object.activeSelf()) answers.push_back(object.GetComponent<engine::Image>());
  }
  ASSERT_EQ(answers.size(), 3u);
  Camera camera;
  camera.Shoot();
  const std::uint32_t first = AnswerPixel(camera.picture, *answers[0]);
  for (const auto* answer : answers) {
    EXPECT_EQ(AnswerPixel(camera.picture, *answer), first) << "the answers differ before the choice";
  }
  const Channels before = Of(first);
  EXPECT_FALSE(before.g > 2 * before.r && before.g > 2 * before.b) << "an answer shows the right answer's green";
  EXPECT_FALSE(before.r > 2 * before.g && before.r > 2 * before.b) << "an answer shows a wrong answer's red";

  // The tap on the second answer, "Strangulation", the right one.
  engine::testing::TouchScriptPlayer player(session.engine, engine::testing::TouchScript::Parse("tap 540,860\n"));
  while (player.BeforeFrame()) session.Step();
  camera.Shoot();
  const bool right[] = {false, true, false};
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const Channels shown = Of(AnswerPixel(camera.picture, *answers[i]));
    if (right[i]) {
      EXPECT_TRUE(shown.g > 2 * shown.r && shown.g > 2 * shown.b) << "answer " << i << " is not green";
    } else {
      EXPECT_TRUE(shown.r > 2 * shown.g && shown.r > 2 * shown.b) << "answer " << i << " is not red";
    }
  }
}

// Every shipped script, painted at its key frames.
struct ScriptCase {
  std::string level, file;
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.file; }

std::vector<ScriptCase> ShippedScripts() {
  std::vector<ScriptCase> cases;
  for (const auto& game : Corvane::Content::MiniGames()) {
    for (const auto& script : game.scripts) cases.push_back({game.defaultLevel, script.file});
  }
  return cases;
}

class ShippedScriptScreens : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ShippedScriptScreens, NoTextIsDrawnOverAnotherAtAnyKeyFrame) {
  const ScriptCase& c = GetParam();
  LevelSession session(c.level);
  Camera camera;
  engine::testing::TouchScriptPlayer player(session.engine, engine::testing::TouchScript::Load(ShippedScript(c.file)));
  int line = -1;
  while (player.BeforeFrame()) {
    if (player.CurrentLine() != line) {
      line = player.CurrentLine();
      camera.ExpectNoOverlap(c.file + " line " + std::to_string(line));
    }
    session.Step();
  }
  session.RunUntil([&session] { return session.Result() != "unfinished"; }, 10.0);
  camera.ExpectNoOverlap(c.file + " result " + session.Result());
  session.Step(kSettleFrames);
  camera.ExpectNoOverlap(c.file + " after the result");
}

INSTANTIATE_TEST_SUITE_P(MiniGames, ShippedScriptScreens, ::testing::ValuesIn(ShippedScripts()),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) {
                           return info.param.file.substr(0, info.param.file.find('.'));
                         });

}  // namespace
}  // namespace desktop
