// What the dunmere executable says and returns when a run cannot go as asked: a wrong flag or
// value, a stop it does not reach, a backend it cannot reach, a window without a display.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Game.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ProcessSupport.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;
using testing::RunDunmereProcess;
using testing::RunOutput;
using testing::RunWith;
using testing::TempFolder;

// Checks the failures a user can cause from the command line, by exit code and by the text
// printed. Cases that need the real executable or a changed environment run it as a child process;
// the others call ParseArguments or RunWith in process, which lets a test set options directly.
// The tables pair arguments with the expected text, and each case is traced so that a failure
// names its arguments.
TEST(DunmereCommandLine, ABadFlagOrValueIsNamedWithWhatItTakes) {
  const TempFolder temp;
  const std::string folder = temp.Path().string();
  const struct {
    // The arguments exactly as the child process receives them, without the program name.
    std::vector<std::string> args;
    // Only the middle of the error text; the loop adds the program name in front and the help hint
    // behind.
    std::string message;
  } cases[] = {
      {{"--frames"}, "--frames takes a whole number of frames, at least 0"},
      {{"--frames", "-1"}, "--frames takes a whole number of frames, at least 0, not '-1'"},
      {{"--frames", "ten"}, "--frames takes a whole number of frames, at least 0, not 'ten'"},
      {{"--scale", "9"}, "--scale takes 0.05 to 8, not '9'"},
      {{"--scale", "0"}, "--scale takes 0.05 to 8, not '0'"},
      {{"--data-dir", "--fresh"}, "--data-dir takes a folder"},
      {{"--backend"}, "--backend takes the backend's URL (http://HOST:PORT)"},
      {{"--script", folder}, "--script takes a touch script file; '" + folder + "' is a folder"},
      {{"--until-home", "--until-ready"}, "--until-home and --until-ready are two different stops; give one"},
      {{"--until-ready", "--debug", "WinGame"}, "--debug runs to the home menu; it takes no --until-ready"},
      {{"--frames", "10", "fast"}, "unknown option 'fast'"},
      {{"--answer-dialogs"}, "--answer-dialogs takes button indices from 0 separated by commas (1,0)"},
      {{"--answer-dialogs", "1,"}, "--answer-dialogs takes button indices from 0 separated by commas (1,0), not '1,'"},
      {{"--answer-dialogs", "3"}, "--answer-dialogs takes button indices from 0 separated by commas (1,0), not '3'"},
      {{"--answer-dialogs", "0;1"}, "--answer-dialogs takes button indices from 0 separated by commas (1,0), not '0;1'"},
      {{"--deep-link", "--fresh"}, "--deep-link takes a link (dunmere://case/3?suspect=2)"},
      {{"--ad-endings"}, "--ad-endings takes watched, closed-early, display-failed or unconfirmed, separated by commas"},
      {{"--ad-endings", "watched,skipped"},
       "--ad-endings takes watched, closed-early, display-failed or unconfirmed, separated by commas, not "
       "'watched,skipped'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    const auto run = RunDunmereProcess(c.args, temp.Path());
    EXPECT_EQ(run.exitCode, kExitUsage);
    // The whole error stream is compared. For --scale 9 it must be "dunmere: --scale takes 0.05 to
    // 8, not '9'", a line break and the help hint, with nothing before or after.
    EXPECT_EQ(run.err, "dunmere: " + c.message + "\n(dunmere --help lists the options)\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST(DunmereCommandLine, TheDialogAnswersAreReadInOrder) {
  GameOptions options;
  std::string error;
  ASSERT_EQ(ParseArguments({"--answer-dialogs", "1,1,0,2"}, options, error), ParseResult::Run) << error;
  // Repeats are kept: 1,1,0,2 gives four entries, since each answer belongs to one dialog in turn.
  EXPECT_EQ(options.dialogAnswers, (std::vector<int>{1, 1, 0, 2}));
}

TEST(DunmereCommandLine, TheAdEndingsAreReadInOrder) {
  GameOptions options;
  std::string error;
  ASSERT_EQ(ParseArguments({"--ad-endings", "closed-early,watched,unconfirmed"}, options, error), ParseResult::Run)
      << error;
  // The endings stay as the words given, in the order given; none is sorted or turned into a
  // number at this stage.
  EXPECT_EQ(options.adEndings, (std::vector<std::string>{"closed-early", "watched", "unconfirmed"}));
}

TEST(DunmereCommandLine, AStopCutShortByTheFrameLimitExitsOne) {
  const struct {
    std::vector<std::string> args;
    const char* printed;
  } cases[] = {
      {{"--until-home", "--frames", "10"}, "] home menu not shown\n"},
      {{"--until-ready", "--frames", "10"}, "] ready main scene not up\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    // A new folder for each case keeps the first run's saved data from changing how far the second
    // gets in its ten frames.
    const TempFolder temp;
    GameOptions options;
    std::string error;
    ASSERT_EQ(ParseArguments(c.args, options, error), ParseResult::Run) << error;
    // Set after parsing, because the arguments name no folder and the run must not touch the
    // user's own one.
    options.dataDir = temp.Path();
    const RunOutput run = RunWith(options);
    // Ten frames are too few for either stop, so the frame limit ends the run, and that counts as
    // not ready rather than as success.
    EXPECT_EQ(run.exitCode, kExitNotReady);
    EXPECT_TRUE(run.Printed(c.printed)) << run.out;
  }
}

// A loopback port nothing listens on: bound by the system's choice, then let go.
int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroing the address leaves the port at 0, which asks the system to pick a free one.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The checks run left to right and stop at the first failure, so bind never sees a bad
  // descriptor. getsockname then overwrites the address with the port that was picked.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    throw std::runtime_error("no loopback port");
  }
  ::close(fd);
  // The port is stored in network byte order. Port 8080 is 0x1F90; read unconverted on a
  // little-endian machine it would come out as 0x901F, which is 36895.
  return ntohs(address.sin_port);
}

TEST(DunmereCommandLine, ABackendThatCannotBeReachedExitsEightNamingItAndTheLastError) {
  const TempFolder temp;
  const std::string url = "http://127.0.0.1:" + std::to_string(ClosedPort());
  GameOptions options;
  options.dataDir = temp.Path();
  options.backendUrl = url;
  // With both stops set the run could end early on success, so reaching the frame limit is itself
  // part of what is tested.
  options.untilReady = options.untilHome = true;
  // Forty seconds of game time: the session step's attempts at 1, 4, 9 and 19 s all fail.
  options.frames = 40 * 60;
  // At 60 frames a second the last attempt, at 19 s, falls near frame 1140, well inside the 2400,
  // so four failures are counted before the limit.
  const RunOutput run = RunWith(options);
  EXPECT_EQ(run.exitCode, kExitBackend);
  // The port differs from run to run, so it is cut from the URL after its last colon; the first
  // colon belongs to "http:".
  EXPECT_EQ(run.err, "dunmere: the backend at " + url +
                         " cannot be used: 4 attempts failed by --frames 2400, the last: RegisterPlayer failed with "
                         "error: ErrorNetworkFailure (RegisterPlayer() error: Connection (127.0.0.1:" +
                         url.substr(url.rfind(':') + 1) + "))\n");
  EXPECT_FALSE(run.Printed("home menu shown")) << run.out;
}

TEST(DunmereCommandLine, AWindowWithoutADisplayExitsSevenSayingSo) {
  const TempFolder temp;
  // SDL keeps a little memory to the end, which is no fault of the run.
  const auto run = RunDunmereProcess({"--window", "--frames", "10", "--data-dir", (temp.Path() / "data").string()},
                                     temp.Path(), {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
                                     {"ASAN_OPTIONS=detect_leaks=0"});
  // Without the display variables named above, the child has no display to open even when the
  // tests run on a desktop.
  EXPECT_EQ(run.exitCode, kExitFrontEnd) << run.out;
  // Searched for rather than compared whole, so other text on the error stream does not fail the
  // test.
  EXPECT_NE(run.err.find("dunmere: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY name none)\n"),
            std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace Corvane::App
