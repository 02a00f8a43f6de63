/*
 * Signs a text by padding the secret into a key, taking the HMAC and writing it as Base64url; a
 * check repeats the signing and compares the results.
 */
#include "engine/crypto/Signature.h"

#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"

namespace engine::crypto {

std::string SignatureKey(std::string_view secret) {
  std::size_t characters = 0;
  for (unsigned char c : secret) characters += (c & 0xC0) != 0x80 ? 1 : 0;  // continuation bytes do not count
  std::string key(secret);
  // "é" gets 31 fillers, making a 33-byte key; longer secrets are never cut.
  if (characters < kSignatureKeyCharacters) key.append(kSignatureKeyCharacters - characters, kSignatureKeyFiller);
  return key;
}

std::string SignText(std::string_view secret, std::string_view text) {
  return Base64UrlEncode(HmacSha256(SignatureKey(secret), text), false);
}

bool SignatureMatches(std::string_view secret, std::string_view text, std::string_view signature) {
  return ConstantTimeEquals(SignText(secret, text), signature);
}

}  // namespace engine::crypto
