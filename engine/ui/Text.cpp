#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsColorValue(std::string_view v) {
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  return std::all_of(v.begin() + 1, v.end(), IsHex);
}

// An optional sign, digits with at most one point (at least one digit), then %, em, px or nothing.
bool IsSizeValue(std::string_view v) {
  for (std::string_view unit : {"%", "em", "px"}) {
    if (v.ends_with(unit)) {
      v.remove_suffix(unit.size());
      break;
    }
  }
  if (!v.empty() && (v[0] == '+' || v[0] == '-')) v.remove_prefix(1);
  int digits = 0;
  int points = 0;
  for (char c : v) {
    if (IsDigit(c)) {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  return digits > 0 && points <= 1;
}

// The length of the markup tag at the start of `s`, 0 when `s` does not start with one.
std::size_t TagLength(std::string_view s) {
  if (s.size() < 3 || s[0] != '<') return 0;
  const std::size_t close = s.find('>');
  if (close == std::string_view::npos) return 0;
  const std::string_view body = s.substr(1, close - 1);
  static constexpr std::array<std::string_view, 6> kPlain = {"b", "/b", "i", "/i", "/color", "/size"};
  for (std::string_view plain : kPlain) {
    if (body == plain) return close + 1;
  }
  if (body.starts_with("color=") && IsColorValue(body.substr(6))) return close + 1;
  if (body.starts_with("size=") && IsSizeValue(body.substr(5))) return close + 1;
  return 0;
}

std::size_t CodePointLength(std::string_view s) {
  std::size_t n = 1;
  while (n < s.size() && IsContinuationByte(s[n])) ++n;
  return n;
}

// Calls fn(piece) for each tag and code point in order, without allocating (texts are measured
// at every Layout stage).
template <class Fn>
void ForEachPiece(std::string_view text, bool richText, Fn&& fn) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::string_view rest = text.substr(at);
    const std::size_t tag = richText ? TagLength(rest) : 0;
    const std::size_t n = tag > 0 ? tag : CodePointLength(rest);
    fn(Text::Piece{rest.substr(0, n), tag > 0});
    at += n;
  }
}

// A code point that is a glyph: not a newline, not a stray continuation byte.
bool IsGlyph(const Text::Piece& piece) { return !piece.isTag && piece.text != "\n" && !IsContinuationByte(piece.text[0]); }

}  // namespace

std::vector<Text::Piece> Text::Split(std::string_view text, bool richText) {
  std::vector<Piece> pieces;
  ForEachPiece(text, richText, [&](const Piece& piece) { pieces.push_back(piece); });
  return pieces;
}

std::string Text::StripRichText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  ForEachPiece(text, true, [&](const Piece& piece) {
    if (!piece.isTag) out += piece.text;
  });
  return out;
}

std::string Text::visibleText() const { return supportRichText ? StripRichText(text) : text; }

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
  ForEachPiece(text, supportRichText, [&](const Piece& piece) {
    if (piece.text == "\n") {
      endLine();
      ++lines;
    } else if (IsGlyph(piece)) {
      ++glyphs;
    }
  });
  endLine();
  return glm::vec2(widest, static_cast<float>(lines) * kLineHeight * fontSize);
}

int Text::glyphCount() const {
  int glyphs = 0;
  ForEachPiece(text, supportRichText, [&](const Piece& piece) { glyphs += IsGlyph(piece) ? 1 : 0; });
  return glyphs;
}

void Text::OnEnable() { UiSystem::Current().Register(*this); }
void Text::OnDisable() {
  if (auto* ui = UiSystem::TryCurrent()) ui->Unregister(*this);
}

}  // namespace engine
