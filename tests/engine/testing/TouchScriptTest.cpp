/*
 * Takes touch scripts from text to played gestures: parsing lines into commands, refusing bad
 * lines, and playing commands against a live engine frame by frame. The parsing tests run without
 * an engine; the playing tests share one fixture whose handlers write clicks, finger lifts and the
 * dialog's opening into a single trace. Such a test notes the frame count, lets a
 * TouchScriptPlayer step the engine, then compares the trace or frame count with numbers worked
 * out from that start. Bad lines and failed plays both surface as TouchScriptError, whose message
 * begins with the source and line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Touch.h"
#include "engine/testing/EventWatcher.h"
#include "engine/testing/TouchScript.h"
#include "engine/testing/Trace.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace engine::testing {
namespace {

using Kind = TouchCommand::Kind;

TEST(TouchScript, ParsesEveryCommandWithCommentsAndOptionalFrameWords) {
  const auto script = TouchScript::Parse(R"(# a designer's play-through
tap 540,960
tap-object "Canvas/Menu/Play"   # the big button

hold 10.5,20 for 30 frames
drag 0,0 100,0 100,50 over 12
pinch 540,960 from 200 to 50 over 8
wait 0
wait-until-object-active "Dialog" within 120 frames
wait-until-object-shown "Dialog/Ok" within 60
)",
                                         "demo.touch");
  EXPECT_EQ(script.source, "demo.touch");
  // Asserted rather than expected, because the checks below index up to c[7] and would read past
  // the end of a shorter list.
  ASSERT_EQ(script.commands.size(), 8u);
  const auto& c = script.commands;
  EXPECT_EQ(c[0].kind, Kind::Tap);
  EXPECT_EQ(c[0].points, (std::vector<glm::vec2>{{540, 960}}));
  EXPECT_EQ(c[1].kind, Kind::TapObject);
  EXPECT_EQ(c[1].objectPath, "Canvas/Menu/Play");
  EXPECT_EQ(c[1].line, 3);
  EXPECT_EQ(c[1].text, "tap-object \"Canvas/Menu/Play\"") << "as written, without the comment";
  EXPECT_EQ(c[2].kind, Kind::Hold);
  EXPECT_EQ(c[2].points.front(), glm::vec2(10.5f, 20));
  EXPECT_EQ(c[2].frames, 30);
  EXPECT_EQ(c[2].line, 5);
  EXPECT_EQ(c[3].points, (std::vector<glm::vec2>{{0, 0}, {100, 0}, {100, 50}}));
  EXPECT_EQ(c[3].frames, 12);
  EXPECT_EQ(c[4].kind, Kind::Pinch);
  EXPECT_EQ(c[4].startDistance, 200);
  EXPECT_EQ(c[4].endDistance, 50);
  EXPECT_EQ(c[5].kind, Kind::Wait);
  EXPECT_EQ(c[5].frames, 0);
  EXPECT_EQ(c[6].kind, Kind::WaitUntilActive);
  EXPECT_EQ(c[6].objectPath, "Dialog");
  EXPECT_EQ(c[6].frames, 120);
  EXPECT_EQ(c[7].kind, Kind::WaitUntilShown);
  EXPECT_EQ(c[7].objectPath, "Dialog/Ok");
  EXPECT_EQ(c[7].frames, 60);
}

// One refused script. The line is the one the error must blame, counted from 1, and says is a
// fragment that has to occur somewhere in the message, so a row need not repeat the whole wording.
struct BadScript {
  const char* text;
  int line;
  const char* says;
};

TEST(TouchScript, RefusesBadLinesNamingTheLineAndTheFault) {
  const BadScript cases[] = {
      {"tap 1,2\nswipe 1,2", 2, "unknown command 'swipe'"},
      {"tap 540 960", 1, "expected a point x,y, got '540'"},
      {"tap 5x,9", 1, "'5x,9' is not a point x,y"},
      {"tap", 1, "expected a point x,y, got the end of the line"},
      {"tap 1,2 3,4", 1, "unexpected '3,4'"},
      {"\n\ntap-object Play", 3, "expected an object path in quotes, got 'Play'"},
      {"tap-object \"Play", 1, "a quote is not closed"},
      {"tap-object \"\"", 1, "an object path is empty"},
      {"hold 1,2 30", 1, "expected 'for', got '30'"},
      {"hold 1,2 for 0", 1, "'0' is not a number of frames (a whole number, at least 1)"},
      {"drag 1,2 over 5", 1, "expected a point x,y, got 'over'"},
      {"drag 1,2 3,4 over 2.5", 1, "'2.5' is not a number of frames"},
      {"pinch 1,2 from -3 to 4 over 2", 1, "'-3' is not a distance in pixels"},
      {"pinch 1,2 from 3 over 2", 1, "expected 'to', got 'over'"},
      {"wait -1", 1, "'-1' is not a number of frames (a whole number, at least 0)"},
      {"wait 3 seconds", 1, "unexpected 'seconds'"},
      {"leave 30", 1, "expected 'for', got '30'"},
      {"leave for 0", 1, "'0' is not a number of frames (a whole number, at least 1)"},
      {"wait-until-object-active \"Dialog\"", 1, "expected 'within', got the end of the line"},
      {"wait-until-object-shown Dialog within 3", 1, "expected an object path in quotes, got 'Dialog'"},
      {"at tap 1,2", 1, "'tap' is not a time in seconds"},
      {"at -1 tap 1,2", 1, "'-1' is not a time in seconds (a number, not negative)"},
      {"at 2xs tap 1,2", 1, "'2xs' is not a time in seconds"},
      {"at 1.5", 1, "expected a command, got the end of the line"},
      {"at 2 tap 1,2\ntap 3,4\nat 1.5s tap 5,6", 3, "the time 1.5 s is earlier than a previous command's 2 s"},
  };
  for (const auto& c : cases) {
    try {
      // Parse has to throw here; the failure on the next line is reached when it returns normally,
      // and names the text that slipped through.
      TouchScript::Parse(c.text, "bad.touch");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TouchScriptError& e) {
      EXPECT_EQ(e.Line(), c.line) << c.text;
      const std::string prefix = "bad.touch:" + std::to_string(c.line) + ": ";
      // rfind with position 0 can match at the very start and nowhere else, so this is a "starts
      // with" check. The fragment in the next check may stand anywhere.
      EXPECT_EQ(e.Message().rfind(prefix, 0), 0u) << e.Message();
      EXPECT_NE(e.Message().find(c.says), std::string::npos) << e.Message();
    }
  }
}

// Times are held in whole microseconds, so 2.5 becomes 2,500,000 with or without the trailing s.
// Since 0 is a real time, an untimed command carries -1 instead. Two commands may share a time;
// what the parser refuses is a time earlier than a previous one.
TEST(TouchScript, ReadsTimesBeforeAnyCommand) {
  const auto script = TouchScript::Parse("at 0 wait 1\ntap 1,2\nat 2.5s hold 3,4 for 2\nat 2.5 tap 5,6 # same time\n");
  ASSERT_EQ(script.commands.size(), 4u);
  EXPECT_EQ(script.commands[0].atUs, 0);
  EXPECT_EQ(script.commands[1].atUs, -1) << "untimed";
  EXPECT_EQ(script.commands[2].atUs, 2'500'000);
  EXPECT_EQ(script.commands[2].kind, Kind::Hold);
  EXPECT_EQ(script.commands[3].atUs, 2'500'000);
  EXPECT_EQ(script.commands[3].points.front(), glm::vec2(5, 6));
}

TEST(TouchScript, LoadsAFileAndNamesItInErrors) {
  const auto path = std::filesystem::temp_directory_path() / "harness-touch-script-test.touch";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Load opens it.
  std::ofstream(path) << "tap 1,2\nhold 1,2 for x\n";
  try {
    TouchScript::Load(path);
    ADD_FAILURE() << "accepted a bad file";
  } catch (const TouchScriptError& e) {
    // The prefix is the bare file name without its directory, so the expected text does not depend
    // on where the temporary directory is.
    EXPECT_EQ(e.Message().rfind("harness-touch-script-test.touch:2: ", 0), 0u) << e.Message();
  }
  // Removing the file also sets up the last check: the same path is now missing, and that is
  // reported as an IOException, not as a script error with a line.
  std::filesystem::remove(path);
  EXPECT_THROW(TouchScript::Load(path), IOException);
}

// Notes the application's pause and focus as a component hears them.
class TouchScriptLeaveProbe : public Behaviour {
 public:
  // Borrowed, not owned. It must be set before the engine sends a pause or focus change, because
  // both handlers use it without a null check.
  Trace* trace = nullptr;
  void OnApplicationPause(bool paused) override { trace->Add(paused ? "paused" : "resumed"); }
  void OnApplicationFocus(bool focused) override { trace->Add(focused ? "focus gained" : "focus lost"); }
};

// A menu whose Play button opens a dialog one frame after the click.
class ScriptPlay : public ::testing::Test {
 protected:
  // Builds the scene the scripts address by path: "Canvas/Menu/Play" and the inactive
  // "Canvas/Dialog". The click handler just raises a flag; the Update handler below does the
  // opening, so the two events fall in different frames.
  void SetUp() override {
    auto& canvas = UiObject::MakeCanvas("Canvas");
    auto menu = UiObject("Menu", canvas).Size({1080, 1920});
    auto play = UiObject("Play", menu).At({0, -400}).Size({400, 120}).AddImage().AddButton();
    dialog = &UiObject("Dialog", canvas).Size({600, 600}).Active(false).object();
    play.Get<Button>().onClick += [this] {
      trace.Add("clicked");
      opening = true;
    };
    engine.AddStageHandler(FrameStage::Update, [this] {
      // The click is traced in the Input stage, and this handler runs later in that same frame.
      // Comparing with the frame of the last entry holds the opening back until the next one: a
      // click in frame 1 opens the dialog in frame 2. The trace cannot be empty past the first
      // test, because the click is added before the flag is set.
      if (!opening || Time::frameCount() <= trace.Entries().back().frame) return;
      opening = false;
      dialog->SetActive(true);
      trace.Add("dialog open");
    });
    TouchGestures::Current().OnFingerUp += [this](Finger& f) {
      // Just x is written, cut to a whole number, so the tests choose end points with different x
      // to tell the lifts apart.
      trace.Add("finger up at " + std::to_string(static_cast<int>(f.screenPosition.x)));
    };
  }
  std::int64_t Frame() const { return engine.GetClock().frameCount; }

  Engine engine;
  Trace trace;
  // Points at the dialog object that SetUp creates; null until then.
  GameObject* dialog = nullptr;
  // True from the click until the Update that opens the dialog.
  bool opening = false;
};

// Counted from a start of 0: the click falls in frame 1, the dialog opens in frame 2, the wait
// covers frames 3 to 5, the drag's down is in frame 6 and its four moves end in frame 10.
TEST_F(ScriptPlay, PlaysCommandsFrameByFrameAndWaitsForObjects) {
  constexpr int kWait = 3, kDrag = 4;
  auto script = TouchScript::Parse("tap-object \"Canvas/Menu/Play\"\n"
                                   "wait-until-object-active \"Canvas/Dialog\" within 10\n"
                                   "wait " + std::to_string(kWait) + "\n" +
                                   "drag 100,100 500,100 over " + std::to_string(kDrag) + "\n");
  TouchScriptPlayer player(engine, std::move(script));
  const auto start = Frame();
  const auto stepped = player.Play();
  EXPECT_TRUE(player.Finished());
  // Script lines count from 1, so 0 is free to mean that no command is being played.
  EXPECT_EQ(player.CurrentLine(), 0);
  // The click in the tap's frame, the dialog one frame later: the wait takes that one frame.
  const auto clickFrame = start + 1, openFrame = clickFrame + 1;
  // A drag over n frames takes n + 1: one for the down, then one for each move, with the up in the
  // same frame as the last move. Here that is 2 + 3 + 4 + 1 = 10.
  const auto dragEnd = openFrame + kWait + kDrag + 1;
  EXPECT_EQ(trace.Stamped(),
            (std::vector<std::string>{"clicked@" + std::to_string(clickFrame) + " Input",
                                      "finger up at 540@" + std::to_string(clickFrame) + " Input",
                                      "dialog open@" + std::to_string(openFrame) + " Update",
                                      "finger up at 500@" + std::to_string(dragEnd) + " Input"}))
      << trace.Dump();
  // Play returns the number of frames it stepped, not the engine's frame count, hence the
  // difference from the start.
  EXPECT_EQ(stepped, dragEnd - start);
  EXPECT_FALSE(player.BeforeFrame()) << "nothing more to play";
}

// The order is part of the check: pause comes before the loss of focus, and resume before its
// return. All four are stamped "between frames" because the player makes the change before it
// steps the engine. From a start of 0, the application leaves at 0 and is back at 5.
TEST_F(ScriptPlay, LeavingPausesThenDropsTheFocusAndComesBackAfterItsFrames) {
  constexpr int kAway = 5;
  auto& app = GameObject::Create("App").AddComponent<TouchScriptLeaveProbe>();
  app.trace = &trace;
  // The wait adds a frame after the absence, so the return is seen while the play is still going
  // on.
  TouchScriptPlayer player(engine, TouchScript::Parse("leave for " + std::to_string(kAway) + "\nwait 1"));
  const auto start = Frame();
  player.Play();
  // Gone before the first frame after the start, back before the frame after the last away.
  const auto back = start + kAway;
  EXPECT_EQ(trace.Stamped(), (std::vector<std::string>{"paused@" + std::to_string(start) + " between frames",
                                                       "focus lost@" + std::to_string(start) + " between frames",
                                                       "resumed@" + std::to_string(back) + " between frames",
                                                       "focus gained@" + std::to_string(back) + " between frames"}))
      << trace.Dump();
}

TEST_F(ScriptPlay, ADragFollowsEveryPointOfItsPath) {
  // Four 200-pixel legs over eight frames: the finger is on a corner every second frame.
  constexpr int kFrames = 8;
  const std::vector<glm::vec2> path = {{100, 100}, {300, 100}, {300, 300}, {500, 300}, {500, 500}};
  std::string line = "drag";
  // Builds the command from the same points the checks use, so path and script cannot drift apart.
  // The cast keeps to_string from writing six decimals.
  for (glm::vec2 p : path) line += " " + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  TouchScriptPlayer player(engine, TouchScript::Parse(line + " over " + std::to_string(kFrames)));
  std::vector<glm::vec2> seen;
  TouchGestures::Current().OnFingerUpdate += [&seen](Finger& f) { seen.push_back(f.screenPosition); };
  player.Play();
  // The update event is also raised in the frame of the down, so eight moves give nine positions.
  // Asserted because the loops below read up to seen[8].
  ASSERT_EQ(seen.size(), static_cast<std::size_t>(kFrames + 1)) << "the down's frame, then one move a frame";
  // The path is 800 pixels long, so each of the eight moves covers 100. Corners fall on the even
  // entries 0, 2, 4, 6 and 8, and the middles of the legs on the odd ones: seen[1] is 200,100.
  for (std::size_t corner = 0; corner < path.size(); ++corner) {
    EXPECT_EQ(seen[2 * corner], path[corner]) << "corner " << corner;
  }
  for (std::size_t leg = 0; leg + 1 < path.size(); ++leg) {
    EXPECT_EQ(seen[2 * leg + 1], (path[leg] + path[leg + 1]) / 2.0f) << "middle of leg " << leg;
  }
}

TEST_F(ScriptPlay, ATimedCommandStartsAtTheFirstFrameAtOrAfterItsTime) {
  // 1 s and 1.5 s at 60 frames a second: the frame boundary at or after each time.
  const std::int64_t frameUs = std::llround(1e6 * kDefaultDelta);
  // Integer division rounded up: the number of whole frames that must pass before the time is
  // reached. For 1,000,000 it gives 60, as 60 frames last 1,000,020 microseconds; for 1,500,000 it
  // gives 90.
  const auto boundary = [frameUs](std::int64_t us) { return (us + frameUs - 1) / frameUs; };
  TouchScriptPlayer player(engine, TouchScript::Parse("at 1 tap 100,100\nat 1.5 tap 200,100\n"
                                                      // Late: the previous drag ends after 1.6 s.
                                                      "drag 0,0 10,0 over 60\nat 1.6 tap 300,100\n"));
  const auto start = Frame();
  player.Play();
  // The extra 1 is the frame the tap itself is played in, the one after the boundary: frame 61
  // from a start of 0, and 91 for the second tap.
  const auto first = start + boundary(1'000'000) + 1;
  const auto second = start + boundary(1'500'000) + 1;
  // The untimed drag follows the second tap at once: one frame for the down and 60 moves, so it
  // ends in frame 152. That is past 1.6 s, so the last tap is not skipped but played in the very
  // next frame, 153.
  const auto dragEnd = second + 1 + 60;
  EXPECT_EQ(trace.Stamped(),
            (std::vector<std::string>{"finger up at 100@" + std::to_string(first) + " Input",
                                      "finger up at 200@" + std::to_string(second) + " Input",
                                      "finger up at 10@" + std::to_string(dragEnd) + " Input",
                                      "finger up at 300@" + std::to_string(dragEnd + 1) + " Input"}))
      << trace.Dump();
}

// The messages tell three states apart: an object that is missing, one that exists but is
// inactive, and one that a wait gave up on after its frames.
TEST_F(ScriptPlay, AWaitThatRunsOutOrAMissingObjectStopsThePlayNamingTheLine) {
  constexpr int kTimeout = 5;
  TouchScriptPlayer waiting(engine, TouchScript::Parse("wait 1\nwait-until-object-active \"Canvas/Dialog\" within " +
                                                       std::to_string(kTimeout)));
  const auto start = Frame();
  try {
    waiting.Play();
    ADD_FAILURE() << "the wait never ran out";
  } catch (const TouchScriptError& e) {
    EXPECT_EQ(e.Line(), 2);
    EXPECT_EQ(e.Message(), "script:2: \"Canvas/Dialog\" exists but stays inactive after 5 frames");
  }
  // One frame for the first wait and all five of the timeout are stepped before the error is
  // thrown, so the engine stands at start + 6.
  EXPECT_EQ(Frame(), start + 1 + kTimeout);

  // The row with "within 0" shows that a wait may be given no frames at all: the object is looked
  // up once and the play stops with "after 0 frames".
  const std::pair<const char*, const char*> stopped[] = {
      {"tap-object \"Canvas/Nope\"", "script:1: no object \"Canvas/Nope\""},
      {"tap-object \"Canvas/Dialog\"", "script:1: \"Canvas/Dialog\" is not active"},
      {"tap 1,1\nwait-until-object-active \"Gone\" within 0", "script:2: \"Gone\" still does not exist after 0 frames"},
  };
  for (const auto& [text, message] : stopped) {
    // Each row gets a new player on the same engine, so a play that stopped with an error must not
    // keep the next one from running.
    TouchScriptPlayer player(engine, TouchScript::Parse(text));
    try {
      player.Play();
      ADD_FAILURE() << "played: " << text;
    } catch (const TouchScriptError& e) {
      EXPECT_EQ(e.Message(), message);
    }
  }
}

// A dialog button that is active from the start but shows only when the tuning says so.
struct HiddenBy {
  // Names the case in failure messages and, with spaces turned into underscores, in the test's
  // name, so it must be unique within the list.
  const char* what;
  // Called twice in one test, on two buttons under the same dialog, so it has to cope with what
  // its first call left behind.
  std::function<void(UiObject&)> hide;
  // The exact words expected between the brackets of the timeout message.
  const char* says;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HiddenBy. Without it a failing case would be printed as raw bytes.
void PrintTo(const HiddenBy& c, std::ostream* os) { *os << c.what; }

// Takes WithParamInterface and not TestWithParam, because ScriptPlay already derives from Test and
// a second Test base would clash.
class ShownWait : public ScriptPlay, public ::testing::WithParamInterface<HiddenBy> {};

// Two halves for each way of hiding: first a button that stays hidden until the wait gives up and
// names the reason, then a second one that is revealed during the wait and tapped.
TEST_P(ShownWait, WaitsUntilTheObjectShowsAndNamesWhatKeptItHidden) {
  // The dialog starts inactive in the fixture; it is opened here so that the case's own hiding is
  // the reason reported.
  dialog->SetActive(true);
  auto ok = UiObject("Ok", dialog->transform()).Size({200, 100}).AddImage().AddButton();
  GetParam().hide(ok);
  constexpr int kTimeout = 4;
  TouchScriptPlayer stuck(engine, TouchScript::Parse("wait-until-object-shown \"Canvas/Dialog/Ok\" within " +
                                                     std::to_string(kTimeout)));
  try {
    stuck.Play();
    ADD_FAILURE() << "shown while hidden by " << GetParam().what;
  } catch (const TouchScriptError& e) {
    EXPECT_EQ(e.Message(), std::string("script:1: \"Canvas/Dialog/Ok\" exists but is not shown (") + GetParam().says +
                               ") after " + std::to_string(kTimeout) + " frames");
  }

  // Shown in a later frame: the wait ends before the next frame, and the tap after it clicks.
  constexpr int kShowAfter = 3;
  // Read again because the stuck player has already stepped the engine through its timeout.
  const auto start = Frame();
  auto fresh = UiObject("Ok2", dialog->transform()).Size({200, 100}).AddImage().AddButton();
  GetParam().hide(fresh);
  fresh.Get<Button>().onClick += [this] { trace.Add("ok"); };
  // The object's address is captured rather than the local wrapper. The handler acts in exactly
  // one frame and undoes every kind of hiding in the list, whichever the case used; a new way of
  // hiding needs its undoing here too.
  engine.AddStageHandler(FrameStage::Update, [this, start, target = &fresh.object()] {
    if (Frame() != start + kShowAfter) return;
    target->SetActive(true);
    target->transform().SetLocalScale(glm::vec3(1));
    target->GetComponent<Image>()->color.a = 1;
    target->GetComponent<Image>()->raycastTarget = true;
    // The group is present in the one case that adds it, so the others skip this.
    if (auto* group = dialog->GetComponent<CanvasGroup>()) {
      group->alpha = 1;
      group->blocksRaycasts = true;
    }
  });
  TouchScriptPlayer player(engine, TouchScript::Parse("wait-until-object-shown \"Canvas/Dialog/Ok2\" within 10\n"
                                                      "tap-object \"Canvas/Dialog/Ok2\""));
  player.Play();
  // The object is revealed in the Update of frame start + 3, after that frame's input has run. The
  // wait ends before the next frame, so the tap clicks in start + 4.
  EXPECT_EQ(trace.FrameOf("ok"), start + kShowAfter + 1) << trace.Dump();
}

INSTANTIATE_TEST_SUITE_P(
    TouchScript, ShownWait,
    ::testing::Values(HiddenBy{"inactive", [](UiObject& o) { o.object().SetActive(false); }, "it is inactive"},
                      HiddenBy{"scale", [](UiObject& o) { o.object().transform().SetLocalScale(glm::vec3(0, 1, 1)); },
                               "its scale is 0"},
                      HiddenBy{"image alpha", [](UiObject& o) { o.Get<Image>().color.a = 0; }, "its alpha is 0"},
                      HiddenBy{"group alpha",
                               [](UiObject& o) {
                                 // The parent is the dialog, so the alpha is taken from the group
                                 // above the button, not from the button itself.
                                 auto& group = o.object().transform().parent()->gameObject();
                                 // The second button's call finds the group that the first call
                                 // added to the shared dialog and reuses it.
                                 if (!group.GetComponent<CanvasGroup>()) group.AddComponent<CanvasGroup>();
                                 group.GetComponent<CanvasGroup>()->alpha = 0;
                               },
                               "its alpha is 0"},
                      HiddenBy{"no raycast target", [](UiObject& o) { o.Get<Image>().raycastTarget = false; },
                               "it is not a raycast target"}),
    [](const ::testing::TestParamInfo<HiddenBy>& info) {
      // GoogleTest accepts just letters, digits and underscores in a parameter's name, so "image
      // alpha" becomes "image_alpha".
      std::string name = info.param.what;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

}  // namespace
}  // namespace engine::testing
