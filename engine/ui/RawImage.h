#pragma once
// A texture drawn in a rectangle as it is (a photo read from a render target, for one).
#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
 public:
  ENGINE_CLONEABLE(RawImage)
  RawImage() = default;
  RawImage(const RawImage&) = default;

  /// None (no name) draws a plain rectangle of the colour.
  Texture2D texture;
};

}  // namespace engine
