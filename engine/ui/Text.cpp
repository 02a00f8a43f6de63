/*
 * Splits text into markup tags and UTF-8 code points, counts glyphs, breaks lines and measures the
 * result. ForEachPiece is the one scanner beneath all of this, so measuring, stripping and line
 * breaking agree on what is a tag and what is a glyph. Glyphs share one advance, so widths follow
 * from counts alone. Wrapping first turns a width into a number of glyphs, then ForEachLine breaks
 * each newline-separated line with BreakLine.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// In UTF-8 the bytes after the first of a code point have the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The cast matters: std::isxdigit is undefined for negative values, which a plain char above 0x7F
// can have.
bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsColorValue(std::string_view v) {
  // A # with six or eight hex digits.
  if (v.size() != 7 && v.size() != 9) return false;
  if (v[0] != '#') return false;
  return std::all_of(v.begin() + 1, v.end(), IsHex);
}

// An optional sign, digits with at most one point (at least one digit), then %, em, px or nothing.
bool IsSizeValue(std::string_view v) {
  // At most one unit is taken off: "1.5em" leaves "1.5", which passes, while "%" leaves nothing
  // and fails for want of a digit.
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
  // For "<color=#ff0000>" the closing bracket is at 14, the body is the 13 characters between the
  // brackets, and the tag length is 15. Anything not recognised, such as "<u>", returns 0 and is
  // treated as ordinary text.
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
  // Starting at 1 consumes a byte even when the text begins with a stray continuation byte, so
  // ForEachPiece cannot stall.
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

bool IsGlyph(const Text::Piece& piece) { return Text::IsGlyph(piece); }

// The largest std::size_t, so that no line is longer than the fit and nothing wraps.
constexpr std::size_t kNoBreak = static_cast<std::size_t>(-1);

// Greedy breaks of one own line (`spaces` marks its glyphs that are spaces): fn(first, count)
// per line, indices within the own line. A line that fits is kept whole, its spaces included.
template <class Fn>
void BreakLine(const std::vector<bool>& spaces, std::size_t fit, Fn&& fn) {
  const std::size_t n = spaces.size();
  // An empty line also ends here and is reported with a count of 0, which keeps blank lines in the
  // output.
  if (n <= fit) {
    fn(std::size_t{0}, n);
    return;
  }
  std::size_t start = 0;
  while (start < n) {
    while (start < n && spaces[start]) ++start;
    if (start >= n) break;
    if (n - start <= fit) {
      fn(start, n - start);
      break;
    }
    // More than `fit` glyphs remain, so `end` is a valid index. Looking at the glyph just past the
    // fit lets a word that ends exactly there stay whole. With a fit of 8, "the quick fox" backs
    // up from 8 to the space at 3, then from 12 to the space at 9, giving "the", "quick" and
    // "fox".
    const std::size_t end = start + fit;
    std::size_t cut = end;
    while (cut > start && !spaces[cut]) --cut;
    // `start` is not a space, so reaching it means no space was found. Cutting at `end` moves on
    // by `fit` glyphs, which must therefore be at least 1 or the loop would not end.
    if (cut == start) cut = end;  // one word longer than the line
    std::size_t last = cut;
    while (last > start && spaces[last - 1]) --last;
    fn(start, last - start);
    start = cut;
  }
}

// fn(first, count) per shown line, glyph indices over the whole text.
template <class Fn>
void ForEachLine(std::string_view text, bool richText, std::size_t fit, Fn&& fn) {
  std::vector<bool> spaces;
  // Glyphs in earlier own lines. Newlines and tags take no index, so in "ab\ncd" the second line
  // starts at 2.
  int base = 0;
  auto endLine = [&] {
    BreakLine(spaces, fit, [&](std::size_t first, std::size_t count) {
      fn(base + static_cast<int>(first), static_cast<int>(count));
    });
    base += static_cast<int>(spaces.size());
    spaces.clear();
  };
  ForEachPiece(text, richText, [&](const Text::Piece& piece) {
    if (piece.text == "\n" && !piece.isTag) {
      endLine();
    } else if (IsGlyph(piece)) {
      spaces.push_back(piece.text == " ");
    }
  });
  // The last line has no newline to close it. Text that ends in a newline gets an empty final line
  // here.
  endLine();
}

float LineWidthOf(int glyphs, float fontSize, float characterSpacing) {
  float w = static_cast<float>(glyphs) * Text::kGlyphAdvance * fontSize;
  // The spacing is in hundredths of the font size and lies between glyphs: three glyphs at size 20
  // with spacing 10 gain 2 * 2 = 4 units.
  if (glyphs > 1) w += static_cast<float>(glyphs - 1) * characterSpacing / 100.0f * fontSize;
  return w;
}

}  // namespace

bool Text::IsGlyph(const Piece& piece) {
  return !piece.isTag && !piece.text.empty() && piece.text != "\n" && !IsContinuationByte(piece.text[0]);
}

std::size_t Text::GlyphsThatFit(float width, float fontSize, float characterSpacing) {
  // The inverse of LineWidthOf. A line has one gap fewer than it has glyphs, so one gap is added
  // to the width before dividing by the step. With an advance of 8 units and a gap of 2, three
  // glyphs measure 28, and (28 + 2) / 10 gives 3 again.
  const float step = (kGlyphAdvance + characterSpacing / 100.0f) * fontSize;
  // A font size of zero or a strongly negative spacing leaves no positive step to divide by.
  // Written this way round, the test catches NaN too.
  if (!(step > 0.0f)) return kNoBreak;
  // A thousandth of a unit: a width of exactly n glyphs fits n despite rounding.
  const float n = std::floor((width + characterSpacing / 100.0f * fontSize + 1e-3f) / step);
  // At least one glyph per line, however narrow the width, because BreakLine needs it to advance.
  return n < 1.0f ? 1 : static_cast<std::size_t>(n);
}

std::vector<Text::LineSpan> Text::BreakLines(std::string_view text, bool richText, std::size_t fit) {
  std::vector<LineSpan> lines;
  // ForEachLine would report one empty line for empty text; here it has none, in keeping with its
  // zero preferred size.
  if (text.empty()) return lines;
  // A fit of 0 would keep BreakLine looping on the same glyph.
  ForEachLine(text, richText, std::max<std::size_t>(fit, 1), [&](int first, int count) { lines.push_back({first, count}); });
  return lines;
}

std::vector<Text::LineSpan> Text::Lines() const {
  const std::size_t fit = wrapWidth > 0.0f ? GlyphsThatFit(wrapWidth, fontSize, characterSpacing) : kNoBreak;
  return BreakLines(text, supportRichText, fit);
}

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
  // Wrapped text is measured over the same breaks that Lines returns, so the size matches the
  // lines. Spaces dropped at a break add no width.
  if (wrapWidth > 0.0f) {
    int lines = 0;
    float widest = 0;
    ForEachLine(text, supportRichText, GlyphsThatFit(wrapWidth, fontSize, characterSpacing), [&](int, int count) {
      ++lines;
      widest = std::max(widest, LineWidthOf(count, fontSize, characterSpacing));
    });
    return glm::vec2(widest, static_cast<float>(lines) * kLineHeight * fontSize);
  }
  // Without wrapping, counters are enough and no list of spaces is built. Lines start at 1 because
  // n newlines separate n + 1 lines: "a\nbc" has two, and the widest has two glyphs.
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
  // Counts the glyphs that the line indices run over, including spaces that wrapping leaves out of
  // its lines. With supportRichText off, the characters of a tag count as well.
  ForEachPiece(text, supportRichText, [&](const Piece& piece) { glyphs += IsGlyph(piece) ? 1 : 0; });
  return glyphs;
}

void Text::OnEnable() { UiSystem::Current().Register(*this); }
void Text::OnDisable() {
  // As there may be no UI system left when a text is disabled, a null result is skipped.
  if (auto* ui = UiSystem::TryCurrent()) ui->Unregister(*this);
}

}  // namespace engine
