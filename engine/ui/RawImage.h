#pragma once
// A texture drawn in a rectangle as it is, tinted by the colour: the way a photo read back from
// a render target (RenderTexture::ReadPixels) is shown.
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  ENGINE_CLONEABLE(RawImage)
  RawImage() = default;
  RawImage(const RawImage&) = default;

  /// None (empty name) draws a plain rectangle of the colour.
  Texture2D texture;
};

}  // namespace engine
