#pragma once
// The search level's touch router: a finger that goes down on an object selects, drags and
// releases whatever the object offers, and a stretch of time without touches raises OnUnTouched.
#include "engine/core/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "minigames/FindClues/Roles.h"

namespace engine {
class Camera;
}

namespace Corvane::MiniGames::FindClues {

class FindCluesMiniGameHandler;

class InputHandler : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(InputHandler, filter)

  engine::Event<> OnUnTouched;
  bool CanCountUntouchedTime = false;
  float TweenReminderTime = 0.0f;
  engine::Ref<FindCluesMiniGameHandler> MiniGameHandler;
  /// Counts the touching fingers.
  engine::FingerFilter filter;

  float UnTouchedTime() const { return unTouchedTime; }
  bool IsSelected() const { return isSelected; }

  void ToggleTouchEvents(bool on);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void OnFingerDown(engine::Finger& finger);
  void OnFingerUpdate(engine::Finger& finger);
  void OnFingerUp(engine::Finger& finger);
  int TouchingFingers() const;
  engine::Camera* MainCamera();
  void Forget();

  float unTouchedTime = 0.0f;
  bool isSelected = false;
  // Plain pointers into components, kept only while a finger holds them; a finger up or a
  // destroyed object forgets them (see Forget and the Ref below).
  engine::Ref<engine::Component> selectableOwner;
  ISelectable* selectable = nullptr;
  IDraggable* draggable = nullptr;
  IDeselectable* deselectable = nullptr;
  engine::Ref<engine::Component> draggableOwner;
  engine::Ref<engine::Component> deselectableOwner;
  engine::Ref<engine::Camera> camera;
  engine::FingerBinding fingers_;
};

}  // namespace Corvane::MiniGames::FindClues
