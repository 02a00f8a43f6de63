#pragma once
// Moves a UI rectangle with the fingers: every frame its anchored position moves by the screen
// movement of the fingers its filter picks, in canvas units (screen pixels over the root
// canvas's scale factor). Switched by its enabled flag.
#include "engine/input/Touch.h"
#include "engine/scene/Component.h"

namespace engine {

class DragTranslate : public Behaviour {
 public:
  ENGINE_AUTHORED(DragTranslate, ignoreStartedOverGui, requiredFingerCount, sensitivity)

  /// Leave out fingers that went down over a UI graphic (off: a frame on the interface drags).
  bool ignoreStartedOverGui = false;
  /// When above 0: only exactly this many fingers drag.
  int requiredFingerCount = 0;
  float sensitivity = 1.0f;

 protected:
  void Update() override;
};

}  // namespace engine
