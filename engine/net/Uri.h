#pragma once
// Absolute URIs of any scheme (links the application is opened with, "dunmere://case/3?x=1"),
// read and normalised by RFC 3986's syntax rules. HTTP requests use ParseUrl (Url.h) instead.
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

struct AbsoluteUri {
  /// The normalised text: scheme and host in lower case, percent escapes of unreserved
  /// characters decoded and the others in upper case, "." and ".." segments removed.
  std::string text;
  /// The normalised query, without its first '?'; empty when there is none.
  std::string query;
};

/// nullopt for text that is not an RFC 3986 URI with a scheme (a bare path, a relative
/// reference, a space or another character that must be escaped).
std::optional<AbsoluteUri> ParseAbsoluteUri(std::string_view text);

/// Decodes each "%XX" escape; '+' stays '+', and a '%' not followed by two hex digits stays.
/// Text taken from a parsed URI holds no NUL byte; decoding would stop at one.
std::string PercentDecode(std::string_view text);

}  // namespace engine::net
