#pragma once
// The interrogation level played in the shipped game scene as its only level, and an observer
// that notes, frame by frame, what a player sees change: the bubbles, the buttons, the machine's
// lamps, graph and model, the suspect's triggers and the game's result. Frames are 1/60 s.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/LieDetectorContent.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "minigames/LieDetector/LieDetectorMiniGameHandler.h"
#include "template/core/game/GameService.h"
#include "template/core/levels/LevelService.h"
#include "template/core/levels/SceneLevelController.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::Content::LieDetectorTesting {

using MiniGames::LieDetector::LieDetectorMiniGameHandler;

inline constexpr double kDt = 1.0 / 60.0;
inline constexpr std::int64_t kFrameUs = 16667;
inline constexpr double kStartSeconds = 20.0;

/// Frames from the one in which a wait or tween starts until it has run `seconds`.
inline int FramesFor(double seconds) {
  const auto us = static_cast<std::int64_t>(std::llround(static_cast<double>(static_cast<float>(seconds)) * 1e6));
  return static_cast<int>((us + kFrameUs - 1) / kFrameUs);
}

/// Plays only the interrogation level, from a fresh save; `edit` changes the authored level
/// first.
inline void PlayOnlyTheInterrogation(const std::function<void(engine::ordered_json&)>& edit = {}) {
  if (edit) {
    auto level = *engine::Resources::LoadJson(LieDetectorLevelAsset);
    edit(level);
    engine::Resources::RegisterAsset(LieDetectorLevelAsset, level);
  }
  const engine::ordered_json levels = engine::ordered_json::array({LieDetectorLevelAsset});
  engine::Resources::RegisterAsset("LieDetectorTest/LevelSet", {{"id", "lie_detector_test"}, {"levels", levels}});
  engine::Resources::RegisterAsset(DynamicLevelSetupAsset, {{"levelSetupJson", ""},
                                                            {"fallbackList", "LieDetectorTest/LevelSet"},
                                                            {"levelPool", levels},
                                                            {"readOnly", true}});
}

inline LieDetectorMiniGameHandler* Handler() {
  if (!Tesk::HasService<LevelSystem::LevelService>()) return nullptr;
  auto* controller = Tesk::GetService<LevelSystem::LevelService>()->GetController<LevelSystem::SceneLevelController>();
  return controller ? controller->GetLevelHandler<LieDetectorMiniGameHandler>() : nullptr;
}

inline GameSystem::GameService* Game() {
  return Tesk::HasService<GameSystem::GameService>() ? Tesk::GetService<GameSystem::GameService>() : nullptr;
}

struct Event {
  std::int64_t frame;
  std::string what;
};

/// Notes each change it sees, once a frame (call after each Step).
class Observer {
 public:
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

  std::int64_t frame_ = 0;
  bool playing_ = false, won_ = false, failed_ = false, live_ = false, buttons_ = false, verdicts_ = false;
  bool interrogating_ = false, lieLit_ = false, truthLit_ = false;
  std::string question_, answer_, machine_;
  int answerIndex_ = -1;
  std::size_t triggers_ = 0;
  const void* suspect_ = nullptr;
};

/// A booted game with the interrogation as its only level, run until the level plays.
struct Session {
  engine::Engine engine;
  Observer observer;
  bool playing = false;

  explicit Session(const std::function<void(engine::ordered_json&)>& edit = {});
  void Step(int frames = 1);
  /// Steps until `what` is noted (at most `seconds`); false when it never was.
  bool RunUntilNoted(const std::string& what, double seconds = 20.0, int n = 0);
  /// Taps an object (one frame).
  void Tap(engine::GameObject& object);
  std::int64_t Frame() const;
};

}  // namespace Corvane::Content::LieDetectorTesting
