#pragma once
// Draws a raw image (engine/ui/RawImage.h) in its rectangle. A texture read back from a render
// target holds what a camera drew; it is drawn as that camera's view, from where the camera was
// when it drew: each enabled renderer's bounds box and each enabled box or sphere collider that is no trigger, in
// its material colour (else a grey), depth-tested and lit from above, over a sky colour; the
// photo is drawn at the rectangle's pixel size with the texture's aspect. Any other texture is a
// plain rectangle of the image's colour. Reads engine state only.
#include <array>

#include <glm/vec2.hpp>

#include "desktop/Framebuffer.h"

namespace engine {
class RawImage;
}  // namespace engine

namespace desktop {

/// `corners` are the rectangle's in picture pixels (lower-left, upper-left, upper-right,
/// lower-right of the rectangle); `alpha` multiplies the image's own.
void PaintRawImage(Framebuffer& picture, const engine::RawImage& image, const std::array<glm::vec2, 4>& corners,
                   float alpha);

}  // namespace desktop
