#pragma once
// Draws the full-screen ad on screen while one is open (engine/core/AdCard.h): a card over the
// whole picture with the ad's format as its title and a close button in its top right corner,
// and tells whether a picture position falls on that button, so a click closes the ad.
#include <glm/vec2.hpp>

#include "desktop/Font.h"
#include "desktop/Framebuffer.h"

namespace desktop {

class AdCardPainter {
 public:
  /// Draws the open card, if any, and keeps its close button's box.
  void Paint(Framebuffer& picture, Font& font);
  /// Whether the last Paint drew a card.
  bool Showing() const { return showing_; }
  /// Whether a picture position is on the last card's close button.
  bool OnCloseButton(glm::vec2 pixel) const;

 private:
  bool showing_ = false;
  PixelRect close_;
};

}  // namespace desktop
