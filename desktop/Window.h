#pragma once
// The desktop window: shows the drawn frames and turns the window's events into the engine's
// input and host calls. Mouse events become fingers (MouseInput.h); focus and minimise become
// focus and pause (WindowLife.h), and no frame runs while the window is minimised. While the
// platform's native dialog is open it is drawn on top, and a click on one of its buttons answers it.
#include <cstdint>
#include <memory>
#include <string>

#include "desktop/AdCardPainter.h"
#include "desktop/DialogPainter.h"
#include "desktop/FramePainter.h"
#include "desktop/Framebuffer.h"
#include "desktop/MouseInput.h"
#include "desktop/WindowLife.h"

namespace engine {
class Engine;
}

namespace desktop {

class GameWindow {
 public:
  /// Wall-clock frames per second the window keeps to (the game's fixed step).
  static constexpr int kFramesPerSecond = 60;

  /// Opens a window for the current screen profile, `scale` × 960 pixels high; null, with
  /// `error` saying why, when there is no display or the font is missing.
  static std::unique_ptr<GameWindow> Open(float scale, std::string* error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// Handles the events since the last call (waiting while minimised) and queues the mouse's
  /// touches for the coming frame; false once the window has been closed.
  bool BeforeFrame(engine::Engine& engine);
  /// Draws the engine's state, shows it and waits for the frame's wall-clock time.
  void AfterFrame();
  /// The last frame drawn.
  const Framebuffer& picture() const { return picture_; }

 private:
  struct Sdl;
  GameWindow() = default;
  void Handle(const void* event, engine::Engine& engine);

  std::unique_ptr<Sdl> sdl_;
  std::unique_ptr<FramePainter> painter_;
  // The native dialog is drawn over the game and takes the clicks while it is open.
  DialogPainter dialog_;
  AdCardPainter adCard_;
  std::unique_ptr<Font> dialogFont_;
  std::unique_ptr<MouseInput> mouse_;
  Framebuffer picture_;
  WindowLife life_;
  bool closed_ = false;
  std::uint64_t nextFrame_ = 0;
};

}  // namespace desktop
