#pragma once
// Moves a selected object with the finger that selected it, in the plane facing the camera at the
// object's depth, so the point under the finger stays under it, until that finger lifts.
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class Finger;
class SelectableObject;

class FingerDrag : public Behaviour {
 public:
  ENGINE_AUTHORED(FingerDrag, camera)

  /// Null: `Camera::main()`.
  Ref<Camera> camera;

  /// Held by a finger now.
  bool IsDragging() const { return held_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Listen();
  void Follow(const Finger& finger);

  Ref<SelectableObject> selectable_;
  Finger* held_ = nullptr;
  ScopedConnection selected_;
  ScopedConnection released_;
};

}  // namespace engine
