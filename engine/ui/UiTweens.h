#pragma once
// Tween makers for UI components (see engine/tween/Tweens.h for transforms and values).
// Each is known by its target component and ends silently when that component goes.
#include <string>

#include <glm/vec2.hpp>

#include "engine/tween/Tweens.h"
#include "engine/ui/Color.h"

namespace engine {

class Button;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Text;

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

/// A pulsing button: its scale is set to 1 at once, then tweened to `scale` over `duration` with
/// `ease`, passing for ever in `loopType`; the button turns interactable when the tween starts
/// (after any delay set on it). Known by the button's transform, like its other scale tweens.
Tween Pulse(Button& button, float scale, float duration, Ease ease, LoopType loopType);

/// Types `to` over the text as it is when the tween starts: after n characters the text shows
/// the first n characters of `to` followed by what the old text had past its n-th. Characters
/// are code points; with `richText` a tag is never split: it appears whole with the character
/// after it and takes no time. Linear unless another ease is set; ends with exactly `to`.
Tween Text(engine::Text& target, std::string to, float duration, bool richText = true);
/// The same at `charactersPerSecond`: the duration is the characters of `to` (tags not
/// counted with `richText`) over the speed. A speed that is not above 0 is logged and the text
/// lands whole at the next tween stage.
Tween TextAtSpeed(engine::Text& target, std::string to, float charactersPerSecond, bool richText = true);

}  // namespace Tweens
}  // namespace engine
