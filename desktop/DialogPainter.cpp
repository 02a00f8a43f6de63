/*
 * Lays out and draws the open native dialog from the top down, with sizes derived from the
 * picture's. Paint reads the engine's dialog record, wraps its title and message, sizes the card
 * to fit them, and stores a box for each button it draws. ButtonAt tests against those stored
 * boxes, so its answers match the last Paint.
 */
#include "desktop/DialogPainter.h"

#include <algorithm>
#include <string>

#include "desktop/CardDrawing.h"
#include "engine/core/NativeDialog.h"

namespace desktop {
namespace {

constexpr Rgba kDim{0, 0, 0, 0.55f};
constexpr Rgba kCard{0.96f, 0.95f, 0.92f, 1};
constexpr Rgba kInk{0.1f, 0.1f, 0.12f, 1};
constexpr Rgba kButton{0.22f, 0.36f, 0.6f, 1};
constexpr Rgba kButtonInk{1, 1, 1, 1};

// Words kept whole, lines of at most `columns` characters.
std::vector<std::string> Wrap(const std::string& text, std::size_t columns) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < text.size()) {
    // The last word has no space after it: find gives npos, which min turns into the text's end.
    const std::size_t space = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, space - at);
    // With 8 columns, "Rate this app" breaks after "Rate" (4 + 1 + 4 = 9) and "this app" just
    // fits. A word longer than the limit is not split; it gets a line of its own.
    if (!line.empty() && line.size() + 1 + word.size() > columns) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = space + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

void DialogPainter::Paint(Framebuffer& picture, Font& font) {
  const engine::NativeDialogRecord* dialog = engine::NativeDialog::Open();
  showing_ = dialog != nullptr;
  buttons_.clear();
  if (!dialog) return;
  const int w = picture.width();
  const int h = picture.height();
  FillRect(picture, {0, 0, w, h}, kDim);
  const int em = std::max(8, h / 40);
  const int margin = w / 10;
  const int cardWidth = w - 2 * margin;
  // The 0.55 matches DrawLine's advance per character. A 1280x720 picture has em 18 and a card
  // 1024 wide, so (1024 - 18) / 9.9 gives 101 columns.
  const auto columns = static_cast<std::size_t>(std::max(8.0f, (cardWidth - em) / (em * 0.55f)));
  const std::vector<std::string> title = Wrap(dialog->title, columns);
  const std::vector<std::string> message = Wrap(dialog->message, columns);
  const int lineHeight = em * 6 / 5;
  const int buttonHeight = em * 2;
  const int cardHeight = em + static_cast<int>(title.size() + message.size()) * lineHeight + em +
                         static_cast<int>(dialog->buttons.size()) * (buttonHeight + em / 2) + em / 2;
  const int top = (h - cardHeight) / 2;
  FillRect(picture, {margin, top, margin + cardWidth, top + cardHeight}, kCard);
  float y = static_cast<float>(top + em) + lineHeight / 2.0f;
  for (const auto& line : title) {
    DrawLine(picture, font, line, em, w / 2.0f, y, kInk);
    y += lineHeight;
  }
  for (const auto& line : message) {
    // The message is drawn at four fifths of the em it was wrapped for, so its lines come out
    // narrower than the column limit allows.
    DrawLine(picture, font, line, em * 4 / 5, w / 2.0f, y, kInk);
    y += lineHeight;
  }
  int buttonTop = static_cast<int>(y) + em / 2;
  for (const auto& text : dialog->buttons) {
    const PixelRect box{margin + em, buttonTop, margin + cardWidth - em, buttonTop + buttonHeight};
    FillRect(picture, box, kButton);
    DrawLine(picture, font, text, em, w / 2.0f, buttonTop + buttonHeight / 2.0f, kButtonInk);
    // Boxes are stored in the order of the dialog's buttons, which makes ButtonAt's index the
    // button's index in the record.
    buttons_.push_back(box);
    buttonTop += buttonHeight + em / 2;
  }
}

std::optional<int> DialogPainter::ButtonAt(glm::vec2 pixel) const {
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const PixelRect& b = buttons_[i];
    if (pixel.x >= b.x0 && pixel.x < b.x1 && pixel.y >= b.y0 && pixel.y < b.y1) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace desktop
