#pragma once
// The UI's hit test, which the UiSystem registers with the EventSystem.
//
// Hit test: the topmost graphic under the point. Root canvases are tried from the highest
// sortingOrder down (equal orders: the later in hierarchy order first), only enabled ones
// on active objects with an enabled GraphicRaycaster; inside a canvas, later siblings and
// children are above earlier ones and their parents. A graphic takes hits when it is an
// enabled raycastTarget Image or Text on an active object whose point lies in its
// rectangle; subtrees under a canvas group with blocksRaycasts off, or under a disabled
// nested canvas, are passed over.
#include "engine/input/Raycaster.h"

namespace engine {

class UiRaycaster final : public IRaycaster {
 public:
  /// The UI lies above everything else on the screen, so it is asked first; a raycaster
  /// for a scene behind it takes a higher order.
  static constexpr int kOrder = 0;

  GameObject* Raycast(glm::vec2 screen) override;
  /// The centre of the object's rectangle; nullopt for an object without a RectTransform.
  std::optional<glm::vec2> ScreenPointOf(GameObject& object) override;
};

}  // namespace engine
