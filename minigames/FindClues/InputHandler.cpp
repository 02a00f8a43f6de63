/*
 * Turns finger events into calls on the role interfaces of whatever lies under the finger. A
 * finger down casts a ray from the main camera and keeps the roles it finds; updates go to the
 * draggable, and the finger up releases the deselectable and forgets all three. Update runs the
 * idle clock between touches and raises OnUnTouched.
 */
#include "minigames/FindClues/InputHandler.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "minigames/FindClues/FindCluesMiniGameHandler.h"
#include "template/core/camera/CameraService.h"
#include "template/core/locator/Tesk.h"

namespace Corvane::MiniGames::FindClues {

namespace {
// The nearest component of role T on the object or its parents, with the component that bears it.
template <class T>
T* FindRole(engine::GameObject& object, engine::Ref<engine::Component>& owner) {
  // The roles are plain interfaces, so a raw pointer cannot tell that its object is gone. The
  // owner Ref can, which is why callers test both before a call.
  T* role = object.GetComponentInParent<T>();
  owner = role ? engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(role)) : nullptr;
  return role;
}
}  // namespace

void InputHandler::ToggleTouchEvents(bool on) {
  if (!on) {
    fingers_.Unbind();
    return;
  }
  fingers_.Bind([this](engine::Finger& f) { OnFingerDown(f); }, [this](engine::Finger& f) { OnFingerUpdate(f); },
                [this](engine::Finger& f) { OnFingerUp(f); });
}

void InputHandler::OnDisable() { ToggleTouchEvents(false); }

engine::Camera* InputHandler::MainCamera() {
  if (!camera) {
    auto* cameras = Tesk::GetService<CameraService>();
    if (cameras) camera = cameras->MainCamera();
  }
  return camera.Get();
}

int InputHandler::TouchingFingers() const { return static_cast<int>(filter.GetFingers(true).size()); }

void InputHandler::OnFingerDown(engine::Finger& finger) {
  // Only a lone finger may select; a second one going down leaves the current hold as it is.
  if (TouchingFingers() > 1) return;
  engine::Camera* cam = MainCamera();
  if (!cam) return;
  const engine::Ray ray = cam->ScreenPointToRay(glm::vec3(finger.screenPosition, 0.0f));
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit)) return;
  engine::GameObject* hitObject = HitObject(hit);
  if (!hitObject) return;
  engine::GameObject& object = *hitObject;
  selectable = FindRole<ISelectable>(object, selectableOwner);
  draggable = FindRole<IDraggable>(object, draggableOwner);
  deselectable = FindRole<IDeselectable>(object, deselectableOwner);
  if (selectable) {
    selectable->OnSelect(hit);
    if (FindCluesMiniGameHandler* handler = MiniGameHandler.Get()) handler->HideTutorial();
    unTouchedTime = 0.0f;
  }
  // Set for any hit object, even one without a role, so the idle clock stands still while the
  // finger rests on it. Only a selectable resets the clock to zero.
  isSelected = true;
}

void InputHandler::OnFingerUpdate(engine::Finger& finger) {
  // A second finger ends the hold as if the first had been lifted. isSelected is then false and
  // the roles are forgotten, so later updates do nothing.
  if (TouchingFingers() > 1 && isSelected) {
    OnFingerUp(finger);
    return;
  }
  if (draggable && draggableOwner) draggable->OnDrag(finger.screenPosition);
}

void InputHandler::OnFingerUp(engine::Finger& finger) {
  (void)finger;
  isSelected = false;
  if (deselectable && deselectableOwner) deselectable->OnDeselect();
  Forget();
}

void InputHandler::Forget() {
  selectable = nullptr;
  draggable = nullptr;
  deselectable = nullptr;
  selectableOwner = nullptr;
  draggableOwner = nullptr;
  deselectableOwner = nullptr;
}

void InputHandler::Update() {
  if (isSelected || !CanCountUntouchedTime) return;
  // Tested before adding, so the event comes in the frame after the limit is reached. The clock
  // then restarts, which repeats the event for as long as nobody touches.
  if (unTouchedTime >= TweenReminderTime) {
    OnUnTouched();
    unTouchedTime = 0.0f;
  } else {
    unTouchedTime += engine::Time::deltaTime();
  }
}

}  // namespace Corvane::MiniGames::FindClues
