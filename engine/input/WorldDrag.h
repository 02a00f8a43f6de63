#pragma once
// Moves a selected world object with the finger that selected it over one plane, so the point
// under the finger stays under it: a fixed world plane (a tube slid over a table) or the plane
// facing the camera (a fragment pushed across the view).
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class Finger;
class SelectableObject;

/// The plane a drag keeps its object in; either passes through the object where the drag begins.
enum class DragPlane {
  /// The plane of the world normal `WorldDrag::planeNormal`.
  World,
  /// The plane square to the camera's view as the drag begins.
  FacingCamera,
};

class WorldDrag : public Behaviour {
 public:
  ENGINE_AUTHORED(WorldDrag, camera, plane, planeNormal)

  /// The camera the finger's ray leaves from; Camera::main() when unset.
  Ref<Camera> camera;
  DragPlane plane = DragPlane::World;
  /// With DragPlane::World; a zero normal counts as world up.
  glm::vec3 planeNormal{0.0f, 1.0f, 0.0f};

  /// A finger holds the object now.
  bool Dragging() const { return held_ != nullptr; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Listen();
  void Grab(Finger& finger);
  void Follow(const Finger& finger);
  Camera* View() const;
  bool PointUnder(glm::vec2 screen, glm::vec3& point) const;

  Ref<SelectableObject> selectable_;
  ScopedConnection selected_;
  ScopedConnection released_;
  Finger* held_ = nullptr;
  bool grabbed_ = false;
  glm::vec3 planePoint_{0.0f};
  glm::vec3 planeNormal_{0.0f, 1.0f, 0.0f};
  glm::vec3 grabOffset_{0.0f};
};

}  // namespace engine
