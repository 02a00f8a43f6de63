#pragma once
// "{0}" texts, many of them authored: the format is read at run time, and one that cannot be
// filled comes back as it stands with an error logged, never as an exception out of a frame.
#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "engine/text/NumberFormat.h"

namespace engine {

namespace detail {
void ReportFormatError(std::string_view text, const char* reason);

template <class T>
concept CharacterType = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
                        std::same_as<T, char16_t> || std::same_as<T, char32_t>;

/// The numbers whose "{n:pattern}" goes to FormatNumber.
template <class T>
concept PatternedNumber = (std::integral<T> && !std::same_as<T, bool> && !CharacterType<T>) ||
                          std::same_as<T, float> || std::same_as<T, double>;

template <PatternedNumber T>
struct PatternedArg {
  T value;
};

template <class T>
const T& FormatArg(const T& value) {
  return value;
}
template <PatternedNumber T>
PatternedArg<T> FormatArg(const T& value) {
  return {value};
}
}  // namespace detail

/// The text with its "{0}", "{1}"... (fmt syntax) filled; a number's "{0:pattern}" is a
/// FormatNumber pattern in the current culture ("{0:N0}", "{0:0.00}", "{0:X2}", "{0:C}"), and
/// a plain "{0}" is as fmt writes it (floats in shortest form). The raw text when it cannot be filled: bad syntax, a
/// missing argument, or a pattern FormatNumber does not support.
template <class... Args>
std::string Format(std::string_view text, const Args&... args) {
  try {
    return fmt::format(fmt::runtime(text), detail::FormatArg(args)...);
  } catch (const fmt::format_error& e) {
    detail::ReportFormatError(text, e.what());
    return std::string(text);
  }
}

}  // namespace engine

template <class T>
struct fmt::formatter<engine::detail::PatternedArg<T>> {
  std::string_view pattern;

  constexpr auto parse(fmt::format_parse_context& ctx) -> decltype(ctx.begin()) {
    auto it = ctx.begin();
    while (it != ctx.end() && *it != '}') ++it;
    pattern = std::string_view(ctx.begin(), static_cast<std::size_t>(it - ctx.begin()));
    return it;
  }

  template <class FormatContext>
  auto format(const engine::detail::PatternedArg<T>& arg, FormatContext& ctx) const -> decltype(ctx.out()) {
    if (pattern.empty()) return fmt::format_to(ctx.out(), "{}", arg.value);
    auto text = engine::detail::TryFormatNumber(arg.value, pattern, engine::Culture::Current());
    if (!text) throw fmt::format_error("unsupported number pattern \"" + std::string(pattern) + "\"");
    return std::copy(text->begin(), text->end(), ctx.out());
  }
};
