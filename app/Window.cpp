/*
 * Turns the window and screenshot options into one front-end that the run drives through the same
 * four calls. With a window, the frame calls pass straight to it; offscreen they do nothing, and
 * the work waits for the end of the run. Both kinds own a Screenshot, which draws only when Finish
 * asks for it. A run that wants neither gets no front-end at all.
 */
#include "app/Window.h"

#include <string>

#include "desktop/Font.h"
#include "desktop/FramePainter.h"
#include "desktop/Png.h"
#include "desktop/Window.h"
#include "engine/core/AdCard.h"

namespace Corvane::App {
namespace {

// Holds only the path and the scale; font, painter and picture are made inside Write, so a bad
// font or path shows up at the end of the run.
class Screenshot {
 public:
  Screenshot(std::filesystem::path file, float scale) : file_(std::move(file)), scale_(scale) {}

  bool Write(std::FILE* err) const {
    // No file asked for counts as success, so a window run without a screenshot still finishes
    // well.
    if (file_.empty()) return true;
    std::string error;
    auto font = desktop::Font::Load(desktop::Font::kDefaultFile, &error);
    if (!font) {
      std::fprintf(err, "dunmere: cannot draw the screenshot: %s\n", error.c_str());
      return false;
    }
    desktop::FramePainter painter(std::move(font));
    const glm::ivec2 size = desktop::FramePainter::PictureSize(scale_);
    desktop::Framebuffer picture(size.x, size.y);
    painter.Paint(picture);
    if (!desktop::WritePng(file_, picture, &error)) {
      std::fprintf(err, "dunmere: %s\n", error.c_str());
      return false;
    }
    return true;
  }

 private:
  std::filesystem::path file_;
  float scale_;
};

// Offscreen: frames run as headless; the last one is drawn at the end.
class OffscreenFrontEnd final : public FrontEnd {
 public:
  explicit OffscreenFrontEnd(Screenshot shot) : shot_(std::move(shot)) {}
  bool BeforeFrame(engine::Engine&) override { return true; }
  void AfterFrame() override {}
  // Nothing here can be closed by a player, so this front-end gives the run no reason to go on.
  bool KeepsRunning() const override { return false; }
  bool Finish(std::FILE* err) override { return shot_.Write(err); }

 private:
  Screenshot shot_;
};

class WindowFrontEnd final : public FrontEnd {
 public:
  WindowFrontEnd(std::unique_ptr<desktop::GameWindow> window, Screenshot shot)
      : window_(std::move(window)), shot_(std::move(shot)) {
    // The player closes full-screen ads with the card's close button.
    engine::AdCard::SetViewerCloses(true);
  }
  bool BeforeFrame(engine::Engine& engine) override { return window_->BeforeFrame(engine); }
  void AfterFrame() override { window_->AfterFrame(); }
  bool KeepsRunning() const override { return true; }
  // The picture is written while the window still exists, and the window is released even when
  // writing failed. BeforeFrame and AfterFrame use the window unchecked, so neither may be called
  // after this.
  bool Finish(std::FILE* err) override {
    const bool written = shot_.Write(err);
    window_.reset();
    return written;
  }

 private:
  std::unique_ptr<desktop::GameWindow> window_;
  Screenshot shot_;
};

}  // namespace

std::unique_ptr<FrontEnd> MakeFrontEnd(bool window, float scale, const std::filesystem::path& screenshot,
                                       std::FILE* err, bool& failed) {
  // Cleared first because null has two meanings: with failed false it is a plain headless run,
  // with failed true the window did not open.
  failed = false;
  Screenshot shot(screenshot, scale);
  if (!window) {
    if (screenshot.empty()) return nullptr;
    return std::make_unique<OffscreenFrontEnd>(std::move(shot));
  }
  std::string error;
  auto opened = desktop::GameWindow::Open(scale, &error);
  if (!opened) {
    std::fprintf(err, "dunmere: %s\n", error.c_str());
    failed = true;
    return nullptr;
  }
  return std::make_unique<WindowFrontEnd>(std::move(opened), std::move(shot));
}

}  // namespace Corvane::App
