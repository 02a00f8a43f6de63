#pragma once
// Moves a selected object with the finger that selected it, in the plane facing the camera at the
// object's depth, so the point under the finger stays under it.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class SelectableObject;

class FingerDrag : public Behaviour {
 public:
  ENGINE_AUTHORED(FingerDrag, camera)

  /// Null: `Camera::main()`.
  Ref<Camera> camera;

  /// Held by a finger now.
  bool IsDragging() const { return dragging_; }

 protected:
  void Update() override;

 private:
  bool dragging_ = false;
};

}  // namespace engine
