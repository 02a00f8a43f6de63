/*
 * Starts the line-up level and gives its tests the means to touch and read it. The constructor
 * runs the session until the level plays, the loading screen has gone and the camera has settled,
 * and sets ready only if all of that succeeded. World points become screen points through the main
 * camera as it stands at that moment, so a point taken during a blend soon goes stale.
 */
#include "tests/minigames/PoliceLineup/PoliceLineupGame.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Touches.h"
#include "minigames/PoliceLineup/PoliceLineupContent.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::PoliceLineup::Testing {

Lineup::Lineup() : session(PoliceLineupLevelAsset) {
  if (!session.RunUntilPlaying()) return;
  // The loading screen fades over the whole screen and takes the touches it covers.
  if (!session.RunUntil([] { return engine::GameObject::Find("LoadingCanvas") == nullptr; },
                        Content::Testing::kSessionStartSeconds)) {
    return;
  }
  handler = session.Handler<PoliceLineupMiniGameHandler>();
  // The null test comes first because the rest reads through the handler, and the camera is waited
  // for last.
  ready = handler != nullptr && handler->CharacterHandlers().size() == kPoliceLineupSuspects && Settle();
}

bool Lineup::Settle() {
  // One step first lets a blend that was just asked for begin; without it the camera could still
  // count as settled.
  session.Step();
  return session.RunUntil(
      [] {
        engine::CameraBrain* brain = Tesk::GetService<CameraService>()->MainCameraBrain();
        return brain && !brain->IsBlending();
      },
      Content::Testing::kSessionStartSeconds);
}

PoliceLineupCharacterHandler& Lineup::Suspect(int index) const {
  return *handler->CharacterHandlers().at(static_cast<std::size_t>(index)).Get();
}

glm::vec2 Lineup::ScreenOf(glm::vec3 world) const {
  const glm::vec3 screen = Tesk::GetService<CameraService>()->MainCamera()->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

glm::vec2 Lineup::BodyOnScreen(int index) const {
  return ScreenOf(Suspect(index).GetComponentInChildren<engine::BoxCollider>()->bounds().center);
}

glm::vec2 Lineup::ClueOnScreen(int index) const {
  return ScreenOf(Suspect(index).Clues().front()->transform().position());
}

void Lineup::Tap(glm::vec2 screen) { engine::testing::Tap(session.engine, screen, session.dt); }

void Lineup::TurnLeft(int times) {
  for (int i = 0; i < times; ++i) {
    handler->TurnLeft();
    // A request during a turn is ignored, so each turn is waited out with a small margin before
    // the next.
    StepSeconds(kTurnSeconds + 0.05);
  }
}

}  // namespace Corvane::MiniGames::PoliceLineup::Testing
