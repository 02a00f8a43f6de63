// The headless dunmere loads none of the window's libraries: --window and --screenshot run
// dunmere-desktop from its folder in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/Game.h"
#include "desktop/Png.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/ProcessSupport.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;
using testing::DunmereProcess;
using testing::TempFolder;

// Checks the split between the headless program and the desktop one from outside, by running real
// executables. The first test lists the shared libraries each program loads; the second takes a
// screenshot through the hand-over, then repeats it from a folder that holds dunmere alone. Both
// read the exit code and output of the finished process.
TEST(DunmereHandOver, OnlyTheDesktopProgramLoadsTheWindowsLibraries) {
  const struct {
    const char* program;
    bool drawing;
  } cases[] = {
      {DUNMERE_BINARY, false},
      {DUNMERE_DESKTOP_BINARY, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    const TempFolder temp;
    // The dynamic loader lists what it loads and stops before main.
    DunmereProcess process({}, temp.Path(), {}, {"LD_TRACE_LOADED_OBJECTS=1"}, DUNMERE_SOURCE_DIR, c.program);
    const auto run = process.Wait();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Proves that the loader printed its list at all; with empty output the headless case would
    // pass without showing anything.
    ASSERT_NE(run.out.find("libc.so"), std::string::npos) << run.out;
    for (const char* library : {"libSDL2", "libfreetype", "libpng"}) {
      // Compares both ways: the libraries must be present for the desktop program and absent for
      // the headless one.
      EXPECT_EQ(run.out.find(library) != std::string::npos, c.drawing) << library << " in\n" << run.out;
    }
  }
}

TEST(DunmereHandOver, AScreenshotRunIsDrawnByTheDesktopProgramAndFailsNamingItWhenItIsMissing) {
  const TempFolder temp;
  const fs::path shot = temp.Path() / "shot.png";
  // Only the data folder varies, so both runs ask for the same picture at the same path.
  const auto args = [&](const char* data) {
    return std::vector<std::string>{"--screenshot", shot.string(), "--frames", "2", "--scale", "0.25",
                                    "--data-dir", (temp.Path() / data).string()};
  };
  {
    DunmereProcess process(args("data"), temp.Path());
    const auto run = process.Wait();
    ASSERT_EQ(run.exitCode, kExitOk) << run.err;
    EXPECT_NE(run.out.find("stopped at frame 2 "), std::string::npos) << run.out;
    const auto picture = desktop::ReadPng(shot);
    ASSERT_TRUE(picture);
    // The height follows --scale: 240 at 0.25 corresponds to 960 at full size.
    EXPECT_EQ(picture->height(), 240);
  }

  // dunmere alone in a folder: the hand-over looks beside it only.
  const fs::path alone = temp.Path() / "alone";
  fs::create_directory(alone);
  std::error_code linked;
  // A hard link is quick but works only within one file system; when it fails the program is
  // copied instead.
  fs::create_hard_link(DUNMERE_BINARY, alone / "dunmere", linked);
  if (linked) fs::copy_file(DUNMERE_BINARY, alone / "dunmere");
  // The first run left this picture behind, so it must go before its absence can say anything
  // about the second run.
  fs::remove(shot);
  DunmereProcess process(args("other"), temp.Path(), {}, {}, DUNMERE_SOURCE_DIR, alone / "dunmere");
  const auto run = process.Wait();
  EXPECT_EQ(run.exitCode, kExitFrontEnd);
  EXPECT_EQ(run.err, "dunmere: --window and --screenshot run " + (alone / kDesktopProgram).string() +
                         ", which cannot start: No such file or directory\n");
  EXPECT_EQ(run.out, "");
  // This data folder was never used before; its absence shows that the failed hand-over stops
  // before any data is created.
  EXPECT_FALSE(fs::exists(temp.Path() / "other"));
  EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
}  // namespace Corvane::App
