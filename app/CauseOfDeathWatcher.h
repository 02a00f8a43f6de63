#pragma once
// Prints the morgue level's events as they happen: each mark as it is revealed, with the count,
// and whether the answer to the question was right.
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "minigames/CauseOfDeath/CauseOfDeathMiniGameHandler.h"

namespace Corvane::App {

class CauseOfDeathWatcher {
 public:
  /// Receives a kind ("mark", "answer") and a text.
  using Print = std::function<void(const std::string& kind, const std::string& text)>;
  explicit CauseOfDeathWatcher(Print print) : print_(std::move(print)) {}

  /// Once a frame.
  void Look();
  void operator()() { Look(); }

 private:
  Print print_;
  engine::Ref<MiniGames::CauseOfDeath::CauseOfDeathMiniGameHandler> handler_;
  int revealed_ = 0;
  bool answered_ = false;
};

}  // namespace Corvane::App
