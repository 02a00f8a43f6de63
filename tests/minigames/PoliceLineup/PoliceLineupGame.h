#pragma once
// The line-up level played in the shipped game scene as its only level, run until it plays, the
// loading screen gone and the camera settled, with the reads and touches its tests share.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/testing/Frames.h"
#include "minigames/PoliceLineup/PoliceLineupMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::PoliceLineup::Testing {

using engine::testing::FramesFor;

struct Lineup {
  Content::Testing::LevelSession session;
  PoliceLineupMiniGameHandler* handler = nullptr;
  bool ready = false;

  Lineup();
  PoliceLineupCharacterHandler& Suspect(int index) const;
  PoliceLineupUIHandler& Ui() const { return *handler->UIHandler(); }
  /// Where a world point shows on the screen now, pixels.
  glm::vec2 ScreenOf(glm::vec3 world) const;
  /// The middle of a suspect's body, and its first clue, on the screen.
  glm::vec2 BodyOnScreen(int index) const;
  glm::vec2 ClueOnScreen(int index) const;
  void Tap(glm::vec2 screen);
  void Step(int frames = 1) { session.Step(frames); }
  void StepSeconds(double seconds) { session.Step(FramesFor(seconds)); }
  /// Steps until the camera rig has stopped blending; false when it never did.
  bool Settle();
  /// Both turn buttons pressed `times` times, each turn waited out.
  void TurnLeft(int times);
};

}  // namespace Corvane::MiniGames::PoliceLineup::Testing
