/*
 * Decides whether a click reaches the button's listeners; each check walks the ancestors again, so
 * a changed group flag counts from the next click.
 */
#include "engine/ui/Button.h"


#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Button::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    for (auto* group : t->gameObject().GetComponents<CanvasGroup>()) {
      // A disabled group is passed over, whatever its flag says.
      if (group->enabled() && !group->interactable) return false;
    }
  }
  return true;
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
