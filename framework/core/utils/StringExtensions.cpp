/*
 * Converts identifiers between camel, underlined, spaced and Pascal forms. Both camel-case
 * splitters run through one helper and differ only in the separator, while the Pascal splitter
 * breaks before every later capital. The splitters look at the capitals first and lower the text
 * last, since the capitals mark the breaks.
 */
#include "framework/core/utils/StringExtensions.h"

#include <vector>

namespace Corvane::Framework {

namespace {

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
char ToLower(char c) { return IsUpper(c) ? static_cast<char>(c - 'A' + 'a') : c; }
char ToUpper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Lower(std::string text) {
  for (char& c : text) c = ToLower(c);
  return text;
}

// Every lower-case letter followed by a capital gets `separator` between them. Matches do not
// overlap: in "aBc" the pair "aB" is taken, so "B" cannot start another.
std::string SeparateCamelCase(std::string_view value, char separator) {
  std::string out;
  out.reserve(value.size() + value.size() / 2);
  for (std::size_t i = 0; i < value.size(); ++i) {
    out += value[i];
    if (i + 1 < value.size() && IsLower(value[i]) && IsUpper(value[i + 1])) {
      out += separator;
      out += value[++i];
    }
  }
  return Lower(std::move(out));
}

bool IsWhiteSpace(std::string_view piece) {
  for (char c : piece) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  }
  return true;
}

}  // namespace

std::string StringExtensions::CamelCaseToUnderlined(std::string_view value) { return SeparateCamelCase(value, '_'); }

std::string StringExtensions::CamelCaseToSpaced(std::string_view value) { return SeparateCamelCase(value, ' '); }

std::string StringExtensions::SpacedToCamelCase(std::string_view spacedString) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // A trailing blank leaves start equal to the size; that last round finds no blank, adds nothing
  // and ends the loop.
  while (start <= spacedString.size()) {
    const auto blank = spacedString.find(' ', start);
    const auto end = blank == std::string_view::npos ? spacedString.size() : blank;
    // Neighbouring blanks give no piece, so front() below has a character to read.
    if (end > start) pieces.push_back(spacedString.substr(start, end - start));
    if (blank == std::string_view::npos) break;
    start = blank + 1;
  }
  if (pieces.empty()) return "";
  std::string out(pieces.front());
  for (std::size_t i = 1; i < pieces.size(); ++i) {
    // Only ' ' splits, so a later piece can consist of tabs or line breaks. Such a piece is
    // dropped, while the first is kept whatever it holds.
    if (IsWhiteSpace(pieces[i])) continue;
    out += ToUpper(pieces[i].front());
    out += Lower(std::string(pieces[i].substr(1)));
  }
  return out;
}

std::string StringUtils::PascalCaseToSnakeCase(std::string_view value) {
  std::string out;
  out.reserve(value.size() * 2);
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Each capital counts by itself: LevelID becomes level_i_d.
    if (i > 0 && IsUpper(value[i])) out += '_';
    out += value[i];
  }
  return Lower(std::move(out));
}

}  // namespace Corvane::Framework
