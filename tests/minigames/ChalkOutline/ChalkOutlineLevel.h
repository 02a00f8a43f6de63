#pragma once
// The shipped chalk-outline level played on its own, with its parts at hand.
#include <glm/vec2.hpp>

#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"
#include "engine/spline/Spline.h"
#include "minigames/ChalkOutline/ChalkController.h"
#include "minigames/ChalkOutline/ChalkOutlineContent.h"
#include "minigames/ChalkOutline/ChalkOutlineMiniGameHandler.h"
#include "minigames/ChalkOutline/UIController.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::ChalkOutline::Testing {

/// Enough for the opening (the level's start and its gameStartDelay).
inline constexpr double kOpeningSeconds = 5.0;
/// Enough to hold the chalk round the whole path.
inline constexpr double kPathSeconds = 20.0;

struct ChalkOutlineLevel {
  Content::Testing::LevelSession session{ChalkOutlineLevelAsset};
  ChalkOutlineMiniGameHandler* handler = nullptr;
  ChalkController* chalk = nullptr;
  UIController* ui = nullptr;
  engine::SplineFollower* follower = nullptr;

  /// Plays up to the level's start; false when it never started or lacks a part.
  bool Start() {
    if (!session.RunUntilPlaying()) return false;
    handler = session.Handler<ChalkOutlineMiniGameHandler>();
    chalk = handler ? handler->chalkController.Get() : nullptr;
    ui = handler ? handler->uIController.Get() : nullptr;
    follower = chalk ? chalk->Follower() : nullptr;
    return follower && ui;
  }
  bool RunUntilCanMove() { return session.RunUntil([this] { return chalk->CanMove; }, kOpeningSeconds); }
  /// The middle of the screen, where nothing of the interface lies.
  static glm::vec2 Room() {
    return {static_cast<float>(engine::Screen::width()) / 2, static_cast<float>(engine::Screen::height()) / 2};
  }
  /// Holds a finger on the room until `done` holds, then lifts it; false when it never did.
  bool HoldUntil(const std::function<bool()>& done, double seconds) {
    engine::Input::TouchDown(0, Room());
    const bool held = session.RunUntil(done, seconds);
    engine::Input::TouchUp(0, Room());
    session.Step();
    return held;
  }
};

}  // namespace Corvane::MiniGames::ChalkOutline::Testing
