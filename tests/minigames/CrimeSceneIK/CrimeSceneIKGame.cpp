/*
 * Brings the crime scene level to a playable state and turns positions in the game into finger
 * strokes. The constructor steps the session until play has begun and the loading canvas is gone,
 * then caches the handler and its scenario, through which the accessors reach the timeline, the
 * slider, the characters and their targets. Slider values and world points are converted to screen
 * points for the scripted drags. The code needs an order of calls: `ready` first, then scrubbing,
 * then posing, since a target's drag counts on its indicator being out and the camera being still.
 */
#include "tests/minigames/CrimeSceneIK/CrimeSceneIKGame.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/Touches.h"
#include "engine/ui/RectTransform.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKContent.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::CrimeSceneIK::Testing {

namespace {

// Screen pixels a finger moves for a pixel of target movement: the drag's gain over the scaling
// of finger deltas to the reference density.
float FingerPerTargetPixel() {
  // The inverse of the drag's own scaling. At 440 dpi and a gain of g, one pixel of target
  // movement takes 440 / (200 * g) = 2.2 / g pixels of finger.
  return engine::Screen::dpi() / (200.0f * IKTarget::kDragGain);
}

// Where drags of targets start: clear of the slider, the targets and the shell's top strip.
constexpr glm::vec2 kDragStart{540.0f, 1300.0f};

}  // namespace

Scene::Scene(const std::function<void(engine::ordered_json&)>& edit) : session(CrimeSceneIKLevelAsset, edit) {
  if (!session.RunUntilPlaying()) return;
  // Play can begin while the loading canvas is still there, so its removal is awaited separately.
  // Either timeout returns with `ready` false and both pointers null.
  if (!session.RunUntil([] { return engine::GameObject::Find("LoadingCanvas") == nullptr; },
                        Content::Testing::kSessionStartSeconds)) {
    return;
  }
  handler = session.Handler<CrimeSceneIKMiniGameHandler>();
  scenario = handler ? handler->SpawnedScenario() : nullptr;
  // The accessors below dereference without checks, so a test has to assert `ready` before it
  // calls one.
  ready = scenario != nullptr && scenario->timelineController && handler->iconController;
}

TimelineController& Scene::Timeline() const { return *scenario->timelineController.Get(); }
engine::PlayableDirector& Scene::Director() const { return *Timeline().playableDirector.Get(); }
engine::Slider& Scene::Slider() const { return *handler->iconController.Get()->TimelineSlider(); }

CharacterHandler& Scene::CharacterAt(int index) const {
  return *scenario->Characters().at(static_cast<std::size_t>(index)).characterHandler.Get();
}

IKTarget& Scene::Target(int character, int index) const {
  return *CharacterAt(character).IKTargets().at(static_cast<std::size_t>(index)).Get();
}

glm::vec2 Scene::ScreenOf(glm::vec3 world) const {
  const glm::vec3 screen = Tesk::GetService<CameraService>()->MainCamera()->WorldToScreenPoint(world);
  return {screen.x, screen.y};
}

glm::vec2 Scene::SliderAt(float value) const {
  const auto corners = Slider().GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Corners 0 and 2 are diagonal opposites, so they give both ends and the middle line. With ends
  // at 100 and 900, value 0.25 lands at x = 300.
  const float left = corners[0].x;
  const float right = corners[2].x;
  return {left + (right - left) * value, 0.5f * (corners[0].y + corners[2].y)};
}

bool Scene::RunUntilScrubbing() {
  return session.RunUntil([this] { return Timeline().Listening() && Slider().interactable; },
                          Content::Testing::kSessionStartSeconds);
}

void Scene::ScrubTo(float value) {
  // The stroke starts at the slider's present value, where its handle is, and not at an end of the
  // track.
  engine::testing::Drag(session.engine, {SliderAt(Slider().value()), SliderAt(value)}, kDragFrames, session.dt);
}

bool Scene::RunUntilPosing(int index) {
  auto* cameras = Tesk::GetService<CameraService>();
  const bool posing = session.RunUntil(
      [this, index, cameras] {
        // The indicator can be out while the camera still blends. World points would then shift on
        // the screen during a drag computed from them.
        const engine::CameraBrain* brain = cameras->MainCameraBrain();
        return Target(index, 0).SpawnedIndicator() != nullptr && brain && !brain->IsBlending();
      },
      Content::Testing::kSessionStartSeconds);
  Step();
  return posing;
}

// The stroke starts at a fixed point and not on the target, so the game decides which target
// moves. `index` must name the one it takes next, or the distance is measured for the wrong
// target.
void Scene::DragNextTargetHome(int character, int index) {
  IKTarget& target = Target(character, index);
  const glm::vec2 move =
      (ScreenOf(target.TargetDestination()->transform().position()) - ScreenOf(target.transform().position())) *
      FingerPerTargetPixel();
  engine::testing::Drag(session.engine, {kDragStart, kDragStart + move}, kDragFrames, session.dt);
}

}  // namespace Corvane::MiniGames::CrimeSceneIK::Testing
