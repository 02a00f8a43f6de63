/*
 * Edits, escapes, tags and reads UTF-8 text, with each method returning a new value and leaving
 * its input alone. Title case works on ASCII letters, while white-space removal goes by code point
 * and URL escaping by byte. Date reading runs through small parsers that report failure as false
 * or an empty optional, which the public method turns into the caller's default. The JSON
 * formatter is a single pass that lays out brackets, commas and colons without checking that the
 * text is valid.
 */
#include "template/core/extensions/StringExtensions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/text/Format.h"
#include "template/core/extensions/Utf8Units.h"

namespace Corvane {

namespace {

bool IsAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsUnicodeSpace(char32_t cp) {
  if (cp < 0x80) return IsAsciiSpace(static_cast<unsigned char>(cp));
  // The range ends at U+200A, so the zero-width space U+200B is kept as text.
  return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
         cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// toupper and tolower are undefined for negative values, which a plain char holding a UTF-8 byte
// may have; hence the unsigned cast.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

std::string Repeat(std::string_view piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// Our own region table stands in for the platform's locale list, in its listing order.
struct RegionCurrency {
  std::string_view code;
  std::string_view symbol;
};
// Codes must be in capitals, because the lookup raises only the caller's letters.
constexpr std::array kRegionCurrencies{
    RegionCurrency{"USD", "$"},           RegionCurrency{"EUR", "\xE2\x82\xAC"},  RegionCurrency{"GBP", "\xC2\xA3"},
    RegionCurrency{"JPY", "\xC2\xA5"},    RegionCurrency{"CNY", "\xC2\xA5"},      RegionCurrency{"TRY", "\xE2\x82\xBA"},
    RegionCurrency{"RUB", "\xE2\x82\xBD"}, RegionCurrency{"INR", "\xE2\x82\xB9"}, RegionCurrency{"KRW", "\xE2\x82\xA9"},
    RegionCurrency{"BRL", "R$"},          RegionCurrency{"CAD", "$"},             RegionCurrency{"AUD", "$"},
    RegionCurrency{"CHF", "CHF"},         RegionCurrency{"PLN", "z\xC5\x82"},     RegionCurrency{"SEK", "kr"},
    RegionCurrency{"MXN", "$"},
};

// Reads digits [pos, pos + count) of `s` into `out`; false when any is not a digit.
bool ReadDigits(std::string_view s, std::size_t pos, std::size_t count, int& out) {
  // On failure `out` may already hold part of the number, so callers must not use it then.
  if (pos + count > s.size()) return false;
  out = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

std::optional<DateTime> MakeDate(int y, int mo, int d, int h, int mi, int s, int us) {
  using namespace std::chrono;
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // ok() turns down days such as 30 February. Lower bounds need no test, since ReadDigits cannot
  // give a negative number; 24:00 and a 60th second are refused.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return DateTime{sys_days{ymd}} + hours{h} + minutes{mi} + seconds{s} + microseconds{us};
}

// "HH:mm[:ss[.f...]]" from `pos` to the end, with an optional trailing "Z".
bool ReadTime(std::string_view s, std::size_t pos, int& h, int& mi, int& sec, int& us) {
  // The view is a copy, so the trim stays local. The "Z" is accepted but shifts nothing.
  if (!s.empty() && s.back() == 'Z') s.remove_suffix(1);
  sec = 0;
  us = 0;
  if (!ReadDigits(s, pos, 2, h) || pos + 2 >= s.size() || s[pos + 2] != ':' || !ReadDigits(s, pos + 3, 2, mi)) {
    return false;
  }
  pos += 5;
  if (pos == s.size()) return true;
  if (s[pos] != ':' || !ReadDigits(s, pos + 1, 2, sec)) return false;
  pos += 3;
  if (pos == s.size()) return true;
  if (s[pos] != '.' || pos + 1 == s.size()) return false;
  // The first decimal is worth 100000 microseconds, so ".25" gives 200000 + 50000. After six
  // digits the scale is 0, and further ones are checked but add nothing.
  int scale = 100000;
  for (++pos; pos < s.size(); ++pos) {
    if (s[pos] < '0' || s[pos] > '9') return false;
    us += (s[pos] - '0') * scale;
    scale /= 10;
  }
  return true;
}

std::optional<DateTime> ParseInvariantDate(std::string_view s) {
  int y = 0, mo = 0, d = 0;
  std::size_t timeAt = 0;
  // The length test must come first, as it makes the fixed indexes valid. Dashes mean year first
  // and slashes mean month first, so "03/04/2024" is 4 March.
  if (s.size() >= 10 && s[4] == '-' && s[7] == '-' && ReadDigits(s, 0, 4, y) && ReadDigits(s, 5, 2, mo) &&
      ReadDigits(s, 8, 2, d)) {
    timeAt = 10;
  } else if (s.size() >= 10 && s[2] == '/' && s[5] == '/' && ReadDigits(s, 0, 2, mo) && ReadDigits(s, 3, 2, d) &&
             ReadDigits(s, 6, 4, y)) {
    timeAt = 10;
  } else {
    return std::nullopt;
  }
  int h = 0, mi = 0, sec = 0, us = 0;
  // A bare date means midnight, but a date followed by a separator must have a full time after it.
  if (timeAt < s.size()) {
    if ((s[timeAt] != 'T' && s[timeAt] != ' ') || !ReadTime(s, timeAt + 1, h, mi, sec, us)) return std::nullopt;
  }
  return MakeDate(y, mo, d, h, mi, sec, us);
}

}  // namespace

std::string StringExtensions::RemoveFirstInstanceOfString(std::string_view text, std::string_view removeString) {
  std::string out(text);
  // An empty removeString is found at 0 and erases nothing, so the text comes back whole.
  const auto at = out.find(removeString);
  if (at != std::string::npos) out.erase(at, removeString.size());
  return out;
}

std::string StringExtensions::Truncate(std::string_view text, int maxLength) {
  // A negative length counts as 0.
  return std::string(text.substr(0, utf8units::PrefixBytes(text, std::max(maxLength, 0))));
}

std::string StringExtensions::RemoveAllWhiteSpaces(std::string_view text) {
  std::string out;
  utf8units::ForEachCodePoint(text, [&](char32_t cp, std::string_view bytes) {
    if (!IsUnicodeSpace(cp)) out += bytes;
  });
  return out;
}

std::string StringExtensions::EscapeURL(std::string_view text) {
  // The percent sign is in the set, so escaping twice changes the text again: "a b" becomes
  // "a%20b", then "a%2520b".
  static constexpr std::string_view kReserved = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == ' ') {
      out += "%20";
    } else if (byte < 32 || byte > 126 || kReserved.find(ch) != std::string_view::npos) {
      out += '%';
      // Each byte gets its own escape in lower-case hex, so a two-byte character such as U+00E9
      // becomes "%c3%a9".
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string StringExtensions::ToTitleCase(std::string_view text) {
  std::string out(text);
  std::size_t i = 0;
  while (i < out.size()) {
    // A word must start with an ASCII letter; digits, punctuation and other bytes are copied
    // unchanged and separate words.
    if (!IsAsciiLetter(out[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < out.size() && (IsAsciiLetter(out[end]) || out[end] == '\'')) ++end;
    // A word without a lower-case letter stays as it is: "NASA wORLD" gives "NASA World". An
    // apostrophe does not end a word, so "don't" gives "Don't".
    const bool allCapitals = std::none_of(out.begin() + static_cast<std::ptrdiff_t>(i),
                                          out.begin() + static_cast<std::ptrdiff_t>(end),
                                          [](char c) { return c >= 'a' && c <= 'z'; });
    if (!allCapitals) {
      out[i] = Upper(out[i]);
      for (std::size_t k = i + 1; k < end; ++k) out[k] = Lower(out[k]);
    }
    i = end;
  }
  return out;
}

std::string StringExtensions::ToBold(std::string_view text) { return "<b>" + std::string(text) + "</b>"; }
std::string StringExtensions::ToItalic(std::string_view text) { return "<i>" + std::string(text) + "</i>"; }

std::string StringExtensions::ToSize(std::string_view text, int size) {
  return engine::Format("<size={0}>{1}</size>", size, text);
}

std::string StringExtensions::ToColor(std::string_view text, std::string_view clr) {
  return engine::Format("<color={0}>{1}</color>", clr, text);
}

std::string StringExtensions::ToColor(std::string_view text, const engine::Color& clr) {
  const auto channel = [](float v) {
    // Clamping first keeps each channel within two hex digits; 0.5 scales to 127.5, rounds to 128
    // and is written "80". The order is red, green, blue, alpha.
    const float scaled = std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f);
    return static_cast<int>(scaled);
  };
  const std::string code = engine::Format("{0:X2}{1:X2}{2:X2}{3:X2}", channel(clr.r), channel(clr.g),
                                          channel(clr.b), channel(clr.a));
  return engine::Format("<color=#{0}>{1}</color>", code, text);
}

DateTime StringExtensions::StringToDateTime(std::string_view text, DateTime defaultValue) {
  if (text.empty()) return defaultValue;
  // Unreadable text gives the default without an error, so a caller cannot tell it from a text
  // that holds that same date.
  return ParseInvariantDate(text).value_or(defaultValue);
}

std::string StringExtensions::ToCurrencySymbol(std::string_view code) {
  for (const auto& region : kRegionCurrencies) {
    // Sizes are compared first because std::equal reads as many characters from the region code as
    // the caller's code has.
    if (region.code.size() == code.size() &&
        std::equal(code.begin(), code.end(), region.code.begin(), [](char a, char b) { return Upper(a) == b; })) {
      return std::string(region.symbol);
    }
  }
  // An unknown code serves as its own symbol, in the caller's spelling.
  return std::string(code);
}

std::string StringExtensions::FormatJson(std::string_view json, std::string_view indent) {
  int escapeCount = 0;
  int quoteCount = 0;
  // Text closing more brackets than it opened stays at the outermost level.
  int indentation = 0;
  std::string out;
  out.reserve(json.size() * 2);
  for (const char ch : json) {
    const bool escaped = escapeCount > 0;
    if (ch == '\\') {
      ++escapeCount;
    } else if (escapeCount > 0) {
      --escapeCount;
    }
    // The count is taken before this character changes it, so an opening quote is handled as
    // outside a string and a closing one as inside; both are written once.
    const int quotes = quoteCount;
    if (ch == '"' && !escaped) ++quoteCount;
    const bool unquoted = quotes % 2 == 0;
    // Inside a string everything is copied as it stands, so its brackets, commas and spaces do not
    // affect the layout.
    if (!unquoted) {
      out += ch;
      continue;
    }
    if (ch == '{' || ch == '[') {
      // The level rises before the line break here and falls before it at a closing bracket, so
      // contents sit one step deeper and the closing bracket lines up with the line that opened
      // it.
      ++indentation;
      out += ch;
      out += '\n';
      out += Repeat(indent, indentation);
    } else if (ch == '}' || ch == ']') {
      indentation = std::max(indentation - 1, 0);
      out += '\n';
      out += Repeat(indent, indentation);
      out += ch;
    } else if (ch == ':') {
      // Space outside strings is dropped in the next branch, so text that already has a space
      // after its colons does not gain a second one.
      out += ": ";
    } else if (IsAsciiSpace(static_cast<unsigned char>(ch))) {
    } else if (ch == ',') {
      out += ",\n";
      out += Repeat(indent, indentation);
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace Corvane
