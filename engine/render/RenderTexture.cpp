/*
 * Keeps the latest render record of a target with a running count, and hands out textures that
 * carry that record.
 */
#include "engine/render/RenderTexture.h"

#include <utility>

#include "engine/camera/Camera.h"
#include "engine/core/errors.h"

namespace engine {

RenderTexture::RenderTexture(std::string name, int width, int height, int depth)
    : name_(std::move(name)), width_(width), height_(height), depth_(depth) {
  if (width < 1) throw ArgumentOutOfRangeException("width", std::to_string(width));
  if (height < 1) throw ArgumentOutOfRangeException("height", std::to_string(height));
}

void RenderTexture::Record(RenderRecord record) {
  last_ = std::move(record);
  ++renders_;
}

Texture2D RenderTexture::ReadPixels(std::string name) const {
  Texture2D texture{name.empty() ? name_ : std::move(name), width_, height_};
  // The record is copied into the texture, so a later Record on this target leaves photos already
  // read back unchanged.
  if (last_) texture.photo = std::make_shared<const RenderRecord>(*last_);
  return texture;
}

}  // namespace engine
