#pragma once
// The text signatures the game client and its backend exchange: HMAC-SHA256 over the text, keyed
// with the secret right-padded with '0' to at least 32 characters, written as Base64url without
// padding. Both sides call these, so they cannot drift apart.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::crypto {

inline constexpr char kSignatureKeyFiller = '0';
/// Counted in characters (UTF-8 code points), not bytes: "é" is one character of two bytes.
inline constexpr std::size_t kSignatureKeyCharacters = 32;

/// The secret's bytes, then one filler per character it falls short of 32.
std::string SignatureKey(std::string_view secret);
std::string SignText(std::string_view secret, std::string_view text);
/// True only for exactly SignText(secret, text); compared in constant time, so a prefix, an
/// extension or a changed character is refused without telling where it differs.
bool SignatureMatches(std::string_view secret, std::string_view text, std::string_view signature);

}  // namespace engine::crypto
