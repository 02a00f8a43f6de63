#pragma once
// Tween makers for UI components (see engine/tween/Tweens.h for transforms and values).
// Each is known by its target component and ends silently when that component goes.
#include <glm/vec2.hpp>

#include "engine/tween/Tweens.h"
#include "engine/ui/Color.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace Tweens {

/// Alpha of a canvas group.
Tween Fade(CanvasGroup& target, float to, float duration);
/// Alpha of an image's or a text's colour.
Tween Fade(Graphic& target, float to, float duration);
/// Colour of an image or a text, alpha included.
Tween Color(Graphic& target, engine::Color to, float duration);
/// Canvas units; with snapping every value written is rounded to whole units.
Tween AnchorPos(RectTransform& target, glm::vec2 to, float duration, bool snapping = false);
Tween AnchorPosX(RectTransform& target, float to, float duration, bool snapping = false);
Tween AnchorPosY(RectTransform& target, float to, float duration, bool snapping = false);
Tween SizeDelta(RectTransform& target, glm::vec2 to, float duration, bool snapping = false);
Tween FillAmount(Image& target, float to, float duration);

}  // namespace Tweens
}  // namespace engine
