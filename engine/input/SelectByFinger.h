#pragma once
// Picks a selectable object for each finger that goes down: the nearest ray hit, from the camera
// through the finger, whose object or one of its parents carries an enabled SelectableObject
// (the nearest such one up the chain). The pick is selected with that finger, which raises the
// object's OnSelected and the global TouchGestures::OnAnySelected; a finger over nothing
// selectable selects nothing. Fingers that went down over a UI graphic pick too: whoever listens
// decides whether the UI covers the pick.
#include "engine/camera/Camera.h"
#include "engine/input/Touch.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Collider;

class SelectByFinger : public Behaviour {
 public:
  ENGINE_AUTHORED(SelectByFinger, camera, layerMask)
  /// The camera the ray leaves from; Camera::main() when unset.
  Ref<Camera> camera;
  /// The layers the ray hits; every layer but "Ignore Raycast" by default.
  int layerMask = ~(1 << LayerMask::kIgnoreRaycast);

  /// The selectable the rule above picks at `screen` (pixels); null when none.
  SelectableObject* PickAt(glm::vec2 screen) const;
  /// The enabled selectable on the collider's object or its nearest parent that has one.
  static SelectableObject* SelectableOf(const Collider& collider);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Down(Finger& finger);
  FingerBinding binding_;
};

}  // namespace engine
