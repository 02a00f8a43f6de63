#pragma once
// The mouth swab level on its own: its handler and parts, the finger held on the screen's centre
// (which keeps the swab on the wall behind its place), and the frame the input comes on.
#include <glm/vec2.hpp>

#include "engine/input/Screen.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Touches.h"
#include "minigames/MouthSwab/MouthSwabContent.h"
#include "minigames/MouthSwab/MouthSwabMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::MouthSwab::Testing {

using Content::Testing::LevelSession;
using engine::testing::FramesFor;

/// Long enough for the opening (its waits and the camera blends) or a zone change.
inline constexpr double kStepSeconds = 8.0;
/// Long enough to wipe every patch of the default level with the finger held still.
inline constexpr double kWipeSeconds = 30.0;

inline MouthSwabMiniGameHandler* Handler(const LevelSession& session) {
  return session.Handler<MouthSwabMiniGameHandler>();
}
inline MouthSwabController& Swab(const LevelSession& session) { return *Handler(session)->mouthSwabController; }

inline glm::vec2 ScreenCentre() {
  return {static_cast<float>(engine::Screen::width()) / 2.0f, static_cast<float>(engine::Screen::height()) / 2.0f};
}

/// From the start to the swab taking the finger.
inline bool RunUntilInput(LevelSession& session) {
  if (!session.RunUntilPlaying()) return false;
  return session.RunUntil([&session] { return Swab(session).IsInputEnabled; }, kStepSeconds);
}

/// Holds a finger still on the centre for `frames` frames.
inline void HoldCentre(LevelSession& session, int frames) {
  engine::testing::Hold(session.engine, ScreenCentre(), frames, session.dt);
}

}  // namespace Corvane::MiniGames::MouthSwab::Testing
