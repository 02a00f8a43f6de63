/*
 * Edits a stored colour in place: reads it, passes it through ColorExtensions and writes the
 * result back. The value and saturation setters rely on ColorHSV converting to engine::Color in
 * the assignment. Graphics and sprite renderers have separate methods, so a change to one set must
 * be repeated in the other.
 */
#include "template/core/extensions/GraphicExtensions.h"

#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "template/core/extensions/ColorExtensions.h"

namespace Corvane {

void GraphicExtensions::SetAlpha(engine::Graphic& graphic, float a) {
  graphic.color = ColorExtensions::ChangeAlpha(graphic.color, a);
}

void GraphicExtensions::SetColorV(engine::Graphic& graphic, float v) {
  graphic.color = ColorExtensions::V(graphic.color, v);
}

void GraphicExtensions::SetColorS(engine::Graphic& graphic, float s) {
  graphic.color = ColorExtensions::S(graphic.color, s);
}

void SpriteRendererExtensions::SetAlpha(engine::SpriteRenderer& renderer, float a) {
  renderer.color = ColorExtensions::ChangeAlpha(renderer.color, a);
}

void SpriteRendererExtensions::SetColorV(engine::SpriteRenderer& renderer, float v) {
  renderer.color = ColorExtensions::V(renderer.color, v);
}

void SpriteRendererExtensions::SetColorS(engine::SpriteRenderer& renderer, float s) {
  renderer.color = ColorExtensions::S(renderer.color, s);
}

}  // namespace Corvane
