// What a player sees, against stored pictures: the home menu drawn in process and a search
// level mid-play drawn by the game's own --screenshot run. Set DUNMERE_UPDATE_REFERENCES=1 to
// store the pictures anew (the tests then skip); look at them before committing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/Game.h"
#include "app/Window.h"
#include "desktop/FramePainter.h"
#include "desktop/Png.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/TouchScript.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "content/Content.h"
#include "engine/scene/SceneManager.h"
#include "tests/content/GameStart.h"
#include "tests/desktop/Screens.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

using testing::ExpectLooksLike;
using testing::kReferences;
using testing::kScale;
using testing::kTolerance;

// The home menu after it shows: past its first frames.
constexpr int kHomeSettleFrames = 5;
// The search level mid-play: the shipped script has opened the cabinet and taken the pistol. It
// is a fresh game's first level, whatever levels the shipped set adds after it.
constexpr int kSearchLevel = 0;
constexpr long long kSearchFrame = 420;


class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "dunmere-shot-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

Framebuffer Draw() {
  FramePainter painter(Font::Load(Font::kDefaultFile));
  const glm::ivec2 size = FramePainter::PictureSize(kScale);
  Framebuffer picture(size.x, size.y);
  painter.Paint(picture);
  return picture;
}

bool HomeMenuShows() {
  const auto* home = engine::testing::FindObjectByPath("MenuCanvas/HomeMenu");
  const auto* canvas = home ? home->GetComponent<engine::Canvas>() : nullptr;
  return canvas && canvas->enabled();
}

TEST(Screenshot, TheHomeMenuLooksAsStoredAndAMovedButtonShowsAsADifference) {
  // From the boot, as a player starts: the home menu shows for a moment before the level starts.
  engine::Engine engine;
  Corvane::Content::RegisterContent(engine);
  engine::SceneManager::Boot();
  ASSERT_TRUE(engine.RunUntil(HomeMenuShows, Corvane::Content::kTestStartSeconds));
  engine.RunFrames(kHomeSettleFrames);
  const Framebuffer shot = Draw();
  testing::Camera camera;
  camera.ExpectNoOverlap("home menu");
  ExpectLooksLike(shot, "home");

  auto* button = engine::testing::FindObjectByPath("MenuCanvas/HomeMenu/Background");
  ASSERT_NE(button, nullptr);
  auto& rect = static_cast<engine::RectTransform&>(button->transform());
  rect.SetAnchoredPosition(rect.anchoredPosition() + glm::vec2(0.0f, 120.0f));
  const auto expected = ReadPng(kReferences / "home.png");
  ASSERT_TRUE(expected);
  const PictureDifference moved = Compare(Draw(), *expected, kTolerance);
  EXPECT_FALSE(moved.Matches()) << "a button moved by 120 pixels went unseen";
  EXPECT_GT(moved.largest, kTolerance);
}

TEST(Screenshot, TheScreenshotOptionDrawsTheSearchLevelMidPlayAsStored) {
  const TempFolder temp;
  const fs::path shotFile = temp.Path() / "search.png";
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  Corvane::App::GameOptions toLevel;
  toLevel.dataDir = temp.Path() / "data";
  toLevel.untilReady = toLevel.untilHome = true;
  toLevel.debugCommand = "Level=" + std::to_string(kSearchLevel);
  ASSERT_EQ(Corvane::App::RunGame(toLevel, out, err), Corvane::App::kExitOk);

  Corvane::App::GameOptions play;
  play.dataDir = temp.Path() / "data";
  play.scriptFile = fs::path(DUNMERE_SOURCE_DIR) / "content" / "scripts" / "FindCluesUnfinished.touch";
  play.frames = kSearchFrame;
  play.scale = kScale;
  play.screenshotFile = shotFile;
  ASSERT_EQ(Corvane::App::RunGame(play, out, err, &Corvane::App::MakeFrontEnd), Corvane::App::kExitOk);
  std::fclose(out);
  std::fclose(err);
  std::string error;
  const auto shot = ReadPng(shotFile, &error);
  ASSERT_TRUE(shot) << error;
  const glm::ivec2 size = [] {
    engine::Engine engine;
    return FramePainter::PictureSize(kScale);
  }();
  EXPECT_EQ(shot->width(), size.x);
  EXPECT_EQ(shot->height(), size.y);
  ExpectLooksLike(*shot, "findclues");
}

}  // namespace
}  // namespace desktop
