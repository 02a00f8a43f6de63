#pragma once
// The system clipboard. Headless, it is a text kept per engine, with every text put on it
// recorded, so tests and the app can see what a tool copied.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

/// The current engine's clipboard (a facility; empty at start).
class ClipboardState : public Facility {
 public:
  explicit ClipboardState(Engine&) {}
  std::string text;
  /// Every text set, oldest first.
  std::vector<std::string> history;
};

class Clipboard {
 public:
  /// Replaces the clipboard's text.
  static void SetText(std::string text);
  /// The text last set, or "" when none was.
  static const std::string& GetText();
  /// Every text set under the current engine, oldest first.
  static const std::vector<std::string>& History();
};

}  // namespace engine
