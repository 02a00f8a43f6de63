#pragma once
// The interrogation level played in the shipped game scene as its only level, and an observer
// that notes, frame by frame, the level's progress reports beside what a player sees change: the
// bubbles, the buttons, the machine's lamps and graph, the suspect's triggers and the game's
// result. Frames are the session's default 1/60 s.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/JsonValue.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Frames.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::LieDetector::Testing {

using engine::testing::FramesFor;

struct Event {
  std::int64_t frame;
  std::string what;
};

/// Notes each change it sees, once a frame (call after each step), and each report of the
/// interrogation by its text ("question 1 asked"), at the frame it was raised.
class Observer {
 public:
  explicit Observer(const Content::Testing::LevelSession& session) : session_(session) {}
  void Look();
  /// The frame of the n-th (0-based) event named `what`; -1 when there is none.
  std::int64_t FrameOf(const std::string& what, int n = 0) const;
  int Count(const std::string& what) const;
  std::string Dump() const;

  std::vector<Event> events;
  /// "FirstGraphSpeed" of the model's graph at the end of each frame, by frame.
  std::vector<std::pair<std::int64_t, float>> graph;

 private:
  void Note(const std::string& what);
  void Flag(const std::string& what, bool now, bool& was);

  const Content::Testing::LevelSession& session_;
  std::size_t reports_ = 0;
  std::int64_t frame_ = 0;
  bool playing_ = false, won_ = false, failed_ = false, live_ = false, buttons_ = false, verdicts_ = false;
  bool interrogating_ = false, lieLit_ = false, truthLit_ = false;
  std::string answer_;
  std::size_t triggers_ = 0;
  const void* suspect_ = nullptr;
};

/// A booted game with the interrogation as its only level, run until the level plays.
struct Session {
  Content::Testing::LevelSession level;
  Observer observer{level};
  bool playing = false;

  /// `edit` changes the authored level first.
  explicit Session(const std::function<void(engine::ordered_json&)>& edit = {});
  void Step(int frames = 1);
  /// Steps until `what` is noted (at most `seconds`); false when it never was.
  bool RunUntilNoted(const std::string& what, double seconds = 20.0, int n = 0);
  /// Taps an object (one frame).
  void Tap(engine::GameObject& object);
  std::int64_t Frame() const { return level.Frame(); }
  LieDetectorMiniGameHandler* Handler() const { return level.Handler<LieDetectorMiniGameHandler>(); }
};

}  // namespace Corvane::MiniGames::LieDetector::Testing
