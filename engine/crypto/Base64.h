#pragma once
// Base64 in the two alphabets of RFC 4648. Bytes travel in std::string (any byte value).
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

/// Standard alphabet ('+', '/'), with '=' padding.
std::string Base64Encode(std::string_view bytes);
/// URL-safe alphabet ('-', '_'); padded only when `pad` is true.
std::string Base64UrlEncode(std::string_view bytes, bool pad = false);

/// Standard alphabet, padded or not. nullopt for any other character, a misplaced or partial
/// padding, an impossible length or non-zero unused bits in the last character.
std::optional<std::string> Base64Decode(std::string_view text);
/// URL-safe alphabet, padded or not; the same refusals as Base64Decode.
std::optional<std::string> Base64UrlDecode(std::string_view text);

}  // namespace engine::crypto
