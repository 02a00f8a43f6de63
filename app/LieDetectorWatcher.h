#pragma once
// Prints the interrogation level's events as they happen, looked at once a frame: each question
// as it is asked, each answer with whether it is a lie, each Lie or Truth tap, the machine model
// the shop puts in, and the verdict.
#include <functional>
#include <string>

#include "engine/scene/Ref.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"

namespace Corvane::App {

class LieDetectorWatcher {
 public:
  /// Takes a kind and a text, as the game's printer does.
  using Print = std::function<void(const std::string& kind, const std::string& text)>;
  explicit LieDetectorWatcher(Print print) : print_(std::move(print)) {}

  /// Looks once; as a frame-stage handler.
  void Look();
  void operator()() { Look(); }

 private:
  void Say(const std::string& text) const {
    if (print_) print_("interrogation", text);
  }

  Print print_;
  engine::Ref<MiniGames::LieDetector::LieDetectorMiniGameHandler> handler_;
  std::string question_;
  int answerIndex_ = -1;
  bool tapped_ = false;
  bool decided_ = false;
  std::string machine_;
};

}  // namespace Corvane::App
