#pragma once
// What the game run shows beside its printed lines: a window to play in (--window) and a
// picture of the last frame (--screenshot). The headless run has neither.
#include <cstdio>
#include <filesystem>
#include <memory>

namespace engine {
class Engine;
}

namespace Corvane::App {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;
  /// Before each frame: the window's events and the mouse's touches; false once the window
  /// was closed (the run stops).
  virtual bool BeforeFrame(engine::Engine& engine) = 0;
  /// After each frame: the frame shown, paced to the wall clock.
  virtual void AfterFrame() = 0;
  /// True with a window: the run goes on until it is closed.
  virtual bool KeepsRunning() const = 0;
  /// At the end of the run: writes the screenshot, if one was asked for; false, saying why on
  /// `err`, when it cannot.
  virtual bool Finish(std::FILE* err) = 0;
};

/// The front-end for the options; null for a plain headless run, and null with the reason on
/// `err` when the window cannot open (`failed` set).
std::unique_ptr<FrontEnd> MakeFrontEnd(bool window, float scale, const std::filesystem::path& screenshot,
                                       std::FILE* err, bool& failed);

}  // namespace Corvane::App
