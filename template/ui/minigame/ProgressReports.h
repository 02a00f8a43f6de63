#pragma once
// What a mini-game tells of its progress while it is played ("clue" "found 2 of 3"): a kind and
// a text. Diagnostic only: reports feed no analytics, change no result and write nothing. Anyone
// may listen; only a level handler raises them, in the frame the progress happens.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace Corvane::LevelSystem {

class SceneLevelHandlerBase;

class ProgressReports : public engine::Facility {
 public:
  explicit ProgressReports(engine::Engine&) {}
  /// The current engine's reports.
  static ProgressReports& Current() { return engine::Engine::Current().Get<ProgressReports>(); }

  /// Raised with the kind and the text of each report.
  engine::Sink<std::string, std::string> OnReport() { return engine::Sink<std::string, std::string>(onReport_); }

 private:
  friend class SceneLevelHandlerBase;
  void Raise(const std::string& kind, const std::string& text) { onReport_.Invoke(kind, text); }

  engine::Event<std::string, std::string> onReport_;
};

}  // namespace Corvane::LevelSystem
