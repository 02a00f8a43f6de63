#include "server/Signature.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"

namespace Dunmere::Backend {

std::string SignatureKey(std::string_view clientSecret) {
  std::size_t characters = 0;
  for (unsigned char c : clientSecret) characters += (c & 0xC0) != 0x80 ? 1 : 0;
  std::string key(clientSecret);
  if (characters < kSignatureKeyCharacters) key.append(kSignatureKeyCharacters - characters, kSignatureKeyFiller);
  return key;
}

std::string Sign(std::string_view clientSecret, std::string_view text) {
  return engine::crypto::Base64UrlEncode(engine::crypto::HmacSha256(SignatureKey(clientSecret), text), false);
}

bool VerifySignature(std::string_view clientSecret, std::string_view text, std::string_view signature) {
  return engine::crypto::ConstantTimeEquals(Sign(clientSecret, text), signature);
}

}  // namespace Dunmere::Backend
