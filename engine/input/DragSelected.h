#pragma once
// Moves a selected object with its selecting finger over a plane through where it was picked, so
// a world object can be dragged on a table or a wall and never leaves that plane.
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Finger;

class DragSelected : public Behaviour {
 public:
  ENGINE_AUTHORED(DragSelected, camera, planeNormal)
  /// The camera the finger's ray leaves from; Camera::main() when unset.
  Ref<Camera> camera;
  /// The constraint: the object moves within the plane of this world normal through the point it
  /// stood at when the drag began.
  glm::vec3 planeNormal{0.0f, 1.0f, 0.0f};

  bool Dragging() const { return dragging_; }

 protected:
  void Update() override;
  void OnDisable() override {
    dragging_ = false;
    finger_ = nullptr;
  }

 private:
  bool PointUnder(glm::vec2 screen, glm::vec3& point) const;

  bool dragging_ = false;
  Finger* finger_ = nullptr;
  glm::vec3 planePoint_{0.0f};
  glm::vec3 grabOffset_{0.0f};
};

}  // namespace engine
