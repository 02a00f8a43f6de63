#pragma once
// A clickable control. Its click listeners run on a click only while it is interactable:
// its own flag, the component enabled, and every canvas group above it interactable.
// Other pointer handlers on the same object receive their events regardless.
#include "engine/core/Event.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {

class Button : public Behaviour, public IPointerClickHandler {
 public:
  bool interactable = true;
  /// Not copied: the listeners belong to the original's owners.
  Event<> onClick;
  ENGINE_AUTHORED(Button, interactable)

  bool IsInteractable() const;
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
