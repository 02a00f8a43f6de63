#pragma once
// The backend's request and answer signatures: the engine's one signing rule, under an app's
// client secret.
#include <string>
#include <string_view>

namespace Dunmere::Backend {

std::string Sign(std::string_view clientSecret, std::string_view text);
/// Exactly the signature or refused; compares in constant time.
bool VerifySignature(std::string_view clientSecret, std::string_view text, std::string_view signature);

}  // namespace Dunmere::Backend
