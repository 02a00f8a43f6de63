/*
 * Asks the engine on every Paint which ad is showing, redraws its card from scratch, and stores
 * the close button's box for later click tests.
 */
#include "desktop/AdCardPainter.h"

#include <algorithm>
#include <string>

#include "desktop/CardDrawing.h"
#include "engine/core/AdCard.h"

namespace desktop {
namespace {

constexpr Rgba kCard{0.12f, 0.13f, 0.18f, 1};
constexpr Rgba kInk{0.95f, 0.95f, 0.95f, 1};
constexpr Rgba kButton{0.85f, 0.85f, 0.88f, 1};
constexpr Rgba kButtonInk{0.1f, 0.1f, 0.12f, 1};

}  // namespace

void AdCardPainter::Paint(Framebuffer& picture, Font& font) {
  const std::string* title = engine::AdCard::Showing();
  showing_ = title != nullptr;
  close_ = {};
  if (!title) return;
  const int w = picture.width();
  const int h = picture.height();
  FillRect(picture, {0, 0, w, h}, kCard);
  const int em = std::max(8, h / 30);
  DrawLine(picture, font, *title, em, w / 2.0f, h / 2.0f, kInk);
  const int side = em * 2;
  // The box is kept in picture pixels, half an em in from the top right corner. A 1280x720 picture
  // gives em 24 and side 48, so the box runs from (1220, 12) to (1268, 60).
  close_ = {w - side - em / 2, em / 2, w - em / 2, em / 2 + side};
  FillRect(picture, close_, kButton);
  DrawLine(picture, font, "X", em, (close_.x0 + close_.x1) / 2.0f, (close_.y0 + close_.y1) / 2.0f, kButtonInk);
}

bool AdCardPainter::OnCloseButton(glm::vec2 pixel) const {
  return showing_ && pixel.x >= close_.x0 && pixel.x < close_.x1 && pixel.y >= close_.y0 && pixel.y < close_.y1;
}

}  // namespace desktop
