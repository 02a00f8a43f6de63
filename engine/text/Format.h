#pragma once
// "{0}" texts, many of them authored: the format is read at run time, and one fmt rejects
// comes back as it stands with an error logged, never as an exception out of a frame.
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

namespace detail {
void ReportFormatError(std::string_view text, const char* reason);
}

/// The text with its "{0}", "{1}"... (fmt syntax) filled; the raw text when fmt rejects it.
template <class... Args>
std::string Format(std::string_view text, const Args&... args) {
  try {
    return fmt::format(fmt::runtime(text), args...);
  } catch (const fmt::format_error& e) {
    detail::ReportFormatError(text, e.what());
    return std::string(text);
  }
}

}  // namespace engine
