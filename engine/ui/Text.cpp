#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine {
namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

glm::vec2 Text::GetPreferredValues() const {
  if (text.empty()) return glm::vec2(0.0f);
  int lines = 1;
  int glyphs = 0;
  float widest = 0;
  auto endLine = [&] {
    float w = static_cast<float>(glyphs) * kGlyphAdvance * fontSize;
    if (glyphs > 1) w += static_cast<float>(glyphs - 1) * characterSpacing / 100.0f * fontSize;
    widest = std::max(widest, w);
    glyphs = 0;
  };
  for (char c : text) {
    if (c == '\n') {
      endLine();
      ++lines;
    } else if (!IsContinuationByte(c)) {
      ++glyphs;
    }
  }
  endLine();
  return glm::vec2(widest, static_cast<float>(lines) * kLineHeight * fontSize);
}

int Text::glyphCount() const {
  return static_cast<int>(
      std::count_if(text.begin(), text.end(), [](char c) { return c != '\n' && !IsContinuationByte(c); }));
}

void Text::OnEnable() { UiSystem::Current().Register(*this); }
void Text::OnDisable() {
  if (auto* ui = UiSystem::TryCurrent()) ui->Unregister(*this);
}

}  // namespace engine
