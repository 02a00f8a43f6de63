#pragma once
// The shipped evidence board, played up to the moment it takes presses: the level playing, the
// board slid in, the camera settled and the press wait run out. Touches go to world points of
// the board through the main camera, as a finger would.
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/testing/Touches.h"
#include "minigames/CrimeBoard/CrimeBoardBoard.h"
#include "minigames/CrimeBoard/CrimeBoardContent.h"
#include "minigames/CrimeBoard/CrimeBoardMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::CrimeBoard::Testing {

/// The board surface's front face, where the string end's ray lands.
inline constexpr float kSurfaceZ = 0.07f;
/// Seconds to run after the board's slide for the camera and the press wait to settle.
inline constexpr double kSettleSeconds = 1.5;

class BoardGame {
 public:
  BoardGame() : session(CrimeBoardLevelAsset) {}

  /// False when the board never came to take presses.
  bool Ready() {
    if (!session.RunUntil([this] { return session.Handler<CrimeBoardMiniGameHandler>() != nullptr; },
                          Content::Testing::kSessionStartSeconds)) {
      return false;
    }
    if (!session.RunUntilPlaying()) return false;
    handler = session.Handler<CrimeBoardMiniGameHandler>();
    levels = handler->currentLevel.Get();
    if (!levels) return false;
    if (!session.RunUntil([this] { return levels->board->localPosition().x == 0.0f; }, 5.0)) return false;
    session.engine.RunFor(kSettleSeconds);
    const engine::CameraBrain* brain = engine::Camera::main()->gameObject().GetComponent<engine::CameraBrain>();
    return brain && !brain->IsBlending();
  }

  EvidenceManager& Manager() const { return *levels->evidenceManager; }
  InputManager& Input() const { return *levels->inputManager; }
  Evidence& Item(const std::string& name) const {
    return *Manager().evidenceParent->Find(name)->gameObject().GetComponent<Evidence>();
  }
  /// Where a world point of the board shows.
  static glm::vec2 Screen(glm::vec3 world) {
    const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  /// Where the finger puts the string end over (x, y): the surface point behind it.
  static glm::vec2 Over(glm::vec2 xy) { return Screen({xy.x, xy.y, kSurfaceZ}); }
  /// Over an item's centre.
  glm::vec2 OverItem(const std::string& name) const {
    const glm::vec3 at = Item(name).transform().position();
    return Over({at.x, at.y});
  }

  void Touch(engine::testing::TouchInjection::Kind kind, glm::vec2 screen, int pointer = 0) {
    engine::testing::Inject(session.engine, {{kind, pointer, screen}});
    session.Step();
  }
  void Down(glm::vec2 screen, int pointer = 0) { Touch(engine::testing::TouchInjection::Kind::Down, screen, pointer); }
  void Move(glm::vec2 screen, int pointer = 0) { Touch(engine::testing::TouchInjection::Kind::Move, screen, pointer); }
  void Up(glm::vec2 screen, int pointer = 0) { Touch(engine::testing::TouchInjection::Kind::Up, screen, pointer); }
  /// A press on an item, held.
  void Press(const std::string& name) { Down(Screen(Item(name).transform().position())); }
  /// Waits out the press gate.
  void WaitForPress() { session.engine.RunFor(static_cast<double>(Input().inputClickRate) + 0.1); }
  /// Presses `from`, drags to over `to` and lets go.
  void Join(const std::string& from, const std::string& to) {
    Press(from);
    Move(OverItem(to));
    Up(OverItem(to));
    WaitForPress();
  }

  Content::Testing::LevelSession session;
  CrimeBoardMiniGameHandler* handler = nullptr;
  Levels* levels = nullptr;
};

}  // namespace Corvane::MiniGames::CrimeBoard::Testing
