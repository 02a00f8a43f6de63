/*
 * Shifts the object's anchored position by the picked fingers' screen movement each frame, writing
 * nothing when there is no RectTransform, finger or movement.
 */
#include "engine/ui/DragTranslate.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void DragTranslate::Update() {
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!rect) return;
  FingerFilter filter;
  filter.ignoreStartedOverGui = ignoreStartedOverGui;
  filter.requiredFingerCount = requiredFingerCount;
  const std::vector<Finger*> fingers = filter.GetFingers();
  if (fingers.empty()) return;
  const glm::vec2 delta = Gesture::GetScreenDelta(fingers) * sensitivity;
  if (delta == glm::vec2(0.0f)) return;
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->rootCanvas().scaleFactor() : 1.0f;
  // At scale 2, a 10-pixel movement shifts the rectangle 5 units; without a canvas, pixels count
  // as units.
  rect->SetAnchoredPosition(rect->anchoredPosition() + delta / (scale > 0.0f ? scale : 1.0f));
}

}  // namespace engine
