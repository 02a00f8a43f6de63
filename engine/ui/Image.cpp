/*
 * Resizes an image's rectangle to its sprite's pixel size, axis by axis, and leaves it alone
 * without a usable sprite.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
  if (sprite.IsNone() || sprite.size.x <= 0 || sprite.size.y <= 0) return;
  if (auto* rt = rectTransform()) {
    rt->SetSizeWithCurrentAnchors(0, sprite.size.x);
    rt->SetSizeWithCurrentAnchors(1, sprite.size.y);
  }
}

}  // namespace engine
