#pragma once
// What lies under a screen point, as the EventSystem asks it. Input knows no UI or 3D scene:
// whoever draws things that take pointer hits registers a raycaster with the EventSystem
// (the UI does so when it is created), and the raycasters are asked in their order.
#include <optional>

#include <glm/vec2.hpp>

namespace engine {

class GameObject;

class IRaycaster {
 public:
  virtual ~IRaycaster() = default;
  /// The topmost object this raycaster hits at a screen point (pixels); null when none.
  virtual GameObject* Raycast(glm::vec2 screen) = 0;
  /// Where a forced click on the object presses (screen pixels); nullopt when this raycaster
  /// does not place the object.
  virtual std::optional<glm::vec2> ScreenPointOf(GameObject& object) = 0;
};

}  // namespace engine
