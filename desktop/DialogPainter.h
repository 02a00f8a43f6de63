#pragma once
// Draws the platform's native dialog over the picture while one is open (NativeDialog.h): a
// dimmed screen, a card with the title, the message broken to the card's width and one button a
// row, and tells which button a picture position falls on, so a click answers the dialog.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "desktop/Font.h"
#include "desktop/Framebuffer.h"

namespace desktop {

class DialogPainter {
 public:
  /// Draws the open dialog, if any, and keeps its buttons' boxes; nothing when none is open.
  void Paint(Framebuffer& picture, Font& font);
  /// Whether the last Paint drew a dialog.
  bool Showing() const { return showing_; }
  /// The index of the button at a picture position in the last dialog drawn.
  std::optional<int> ButtonAt(glm::vec2 pixel) const;

 private:
  bool showing_ = false;
  std::vector<PixelRect> buttons_;
};

}  // namespace desktop
