/*
 * Brings the level up to play, then turns its tubes and gaps into screen points for touch drags.
 * The constructor sets `ready` only once the handler and its generator exist; the other methods
 * use both without a check, so a test asserts `ready` first. Drags also need RunUntilTubesShown,
 * as the tubes' boxes start disabled.
 */
#include "tests/minigames/LabStack/LabStackGame.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Touches.h"
#include "minigames/LabStack/LabStackContent.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::LabStack::Testing {

Lab::Lab(const std::function<void(engine::ordered_json&)>& edit) : session(LabStackLevelAsset, edit) {
  // A timeout leaves `handler` null and `ready` false for the test to assert on.
  if (!session.RunUntilPlaying()) return;
  if (!session.RunUntil([] { return engine::GameObject::Find("LoadingCanvas") == nullptr; },
                        Content::Testing::kSessionStartSeconds)) {
    return;
  }
  handler = session.Handler<LabStackMiniGameHandler>();
  ready = handler != nullptr && handler->Generator() != nullptr;
}

PlayableTube& Lab::Tube(int index) const {
  return *handler->Generator()->PlayableTubesList().at(static_cast<std::size_t>(index)).Get();
}

Rack& Lab::RackAt(int index) const { return *handler->Generator()->Racks().at(static_cast<std::size_t>(index)).Get(); }

glm::vec2 Lab::ScreenOf(glm::vec3 world) const {
  const glm::vec3 screen = Tesk::GetService<CameraService>()->MainCamera()->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

glm::vec2 Lab::TubeOnScreen(int index) const {
  return ScreenOf(Tube(index).GetComponent<engine::BoxCollider>()->bounds().center);
}

glm::vec2 Lab::GapOnScreen(int index) const {
  const glm::vec3 gap = RackAt(index).Gap()->transform().position();
  // Half the box's height above the rest height matches the box centre that TubeOnScreen grabs.
  return ScreenOf({gap.x, kLabStackRestY + 0.5f * kLabStackTubeBox.y, gap.z});
}

bool Lab::RunUntilTubesShown() {
  const bool shown = session.RunUntil(
      [this] {
        // Only the last loose tube is watched, which relies on the tubes popping up in list order.
        const auto* box = Tube(static_cast<int>(handler->Generator()->PlayableTubesList().size()) - 1).Box();
        return box && box->enabled();
      },
      Content::Testing::kSessionStartSeconds);
  Step();
  return shown;
}

void Lab::DragTubeTo(int tube, int rack) {
  // Both ends are projected before the first touch, with the camera as it stands then.
  engine::testing::Drag(session.engine, {TubeOnScreen(tube), GapOnScreen(rack)}, kDragFrames, session.dt);
}

}  // namespace Corvane::MiniGames::LabStack::Testing
