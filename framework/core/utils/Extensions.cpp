#include "framework/core/utils/Extensions.h"

#include "engine/core/Clipboard.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Corvane::Framework {

float Extensions::HeightForCanvas(const engine::Canvas& canvas, float height) {
  const auto* rect = canvas.rectTransform();
  // A canvas without a rectangle has no units to convert into.
  if (!rect) return 0.0f;
  return rect->rect().height / static_cast<float>(engine::Screen::height()) * height;
}

void Extensions::CopyToClipboard(const std::string& str) { engine::Clipboard::SetText(str); }

}  // namespace Corvane::Framework
