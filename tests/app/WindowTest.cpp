// The front-end options of the dunmere run: the window, its scale and the screenshot.
#include "app/Window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Game.h"
#include "desktop/Png.h"
#include "tests/app/AppTestSupport.h"

namespace Corvane::App {
namespace {

namespace fs = std::filesystem;
using testing::ReadBack;
using testing::TempFolder;

// Checks the window, scale and screenshot options at two levels: as command-line words given to
// ParseArguments, and as a filled GameOptions given to RunGame. The parser half compares the
// result, the error text and the parsed fields row by row. The run half records the text of a run
// with no front end, then repeats that run with MakeFrontEnd and a screenshot file, and compares
// the text, the exit code and the picture's size.
TEST(DunmereFrontEndArguments, AWindowRunsUntilClosedAndAScreenshotNeedsAFrameOrAWindow) {
  const struct {
    std::vector<std::string> args;
    ParseResult result;
    bool window;
    float scale;
    bool untilHome;
  } cases[] = {
      {{"--window"}, ParseResult::Run, true, 1.0f, false},
      {{"--window", "--scale", "1.5"}, ParseResult::Run, true, 1.5f, false},
      {{"--window", "--until-home"}, ParseResult::Run, true, 1.0f, true},
      {{"--screenshot", "a.png", "--frames", "3", "--scale", "0.5"}, ParseResult::Run, false, 0.5f, false},
      {{"--window", "--screenshot", "a.png"}, ParseResult::Run, true, 1.0f, false},
      {{"--window", "--script", "s.touch", "--screenshot", "a.png"}, ParseResult::Run, true, 1.0f, false},
      {{"--screenshot", "a.png"}, ParseResult::Error, false, 1.0f, false},
      {{"--screenshot", ""}, ParseResult::Error, false, 1.0f, false},
      {{"--scale", "0"}, ParseResult::Error, false, 1.0f, false},
      {{"--scale", "100"}, ParseResult::Error, false, 1.0f, false},
      {{"--scale", "1x"}, ParseResult::Error, false, 1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.args));
    GameOptions options;
    std::string error;
    ASSERT_EQ(ParseArguments(c.args, options, error), c.result) << error;
    // The error text is filled exactly when the arguments are rejected, so an accepted row must
    // leave it empty.
    EXPECT_EQ(error.empty(), c.result != ParseResult::Error);
    // The options are not read after a rejection; the window, scale and untilHome values of an
    // Error row only fill the struct.
    if (c.result != ParseResult::Run) continue;
    EXPECT_EQ(options.window, c.window);
    EXPECT_FLOAT_EQ(options.scale, c.scale);
    EXPECT_EQ(options.untilHome, c.untilHome);
  }
}

TEST(DunmereFrontEnd, AScreenshotRunDrawsTheLastFrameAtItsScaleAndAnUnwritableFileFailsTheRun) {
  const TempFolder temp;
  // Drawing reads the state only: the run prints the same with and without the picture.
  GameOptions plain;
  plain.dataDir = temp.Path() / "data";
  // The runs share one data folder, so each asks for a fresh start: state kept from an earlier run
  // could change the text compared below.
  plain.fresh = true;
  plain.frames = 30;
  std::FILE* plainOut = std::tmpfile();
  std::FILE* plainErr = std::tmpfile();
  ASSERT_EQ(RunGame(plain, plainOut, plainErr), kExitOk);
  const std::string plainText = ReadBack(plainOut);
  std::fclose(plainErr);
  const struct {
    fs::path file;
    int exitCode;
  } cases[] = {
      {temp.Path() / "frame.png", kExitOk},
      {temp.Path() / "no-such-folder" / "frame.png", kExitFrontEnd},
  };
  for (const auto& c : cases) {
    GameOptions options;
    options.dataDir = temp.Path() / "data";
    options.fresh = true;
    options.frames = plain.frames;
    options.scale = 0.25f;
    options.screenshotFile = c.file;
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    // The front end is passed only here; the plain run above left that argument out. In the second
    // case the picture's folder does not exist, so the game itself runs but the file cannot be
    // written.
    EXPECT_EQ(RunGame(options, out, err, &MakeFrontEnd), c.exitCode) << c.file;
    const std::string text = ReadBack(out);
    std::fclose(err);
    if (c.exitCode != kExitOk) continue;
    EXPECT_EQ(text, plainText);
    const auto picture = desktop::ReadPng(c.file);
    ASSERT_TRUE(picture);
    // A quarter of the 960-pixel default, in the screen profile's proportions.
    EXPECT_EQ(picture->height(), 240);
    // 135 by 240 is 9:16, which is 540 by 960 before the scale of 0.25.
    EXPECT_EQ(picture->width(), 135);
  }
}

}  // namespace
}  // namespace Corvane::App
