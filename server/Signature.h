#pragma once
// The backend's request and answer signatures: HMAC-SHA256 keyed with the app's client secret
// right-padded with '0' to 32 characters, written as Base64url without padding.
#include <string>
#include <string_view>

namespace Dunmere::Backend {

inline constexpr char kSignatureKeyFiller = '0';
inline constexpr std::size_t kSignatureKeyCharacters = 32;

/// The secret padded to at least 32 characters (UTF-8 code points) with the filler.
std::string SignatureKey(std::string_view clientSecret);
std::string Sign(std::string_view clientSecret, std::string_view text);
/// Compares in constant time.
bool VerifySignature(std::string_view clientSecret, std::string_view text, std::string_view signature);

}  // namespace Dunmere::Backend
