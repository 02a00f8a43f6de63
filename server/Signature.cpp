/*
 * Hands signing and checking straight to the engine, keeping no state or rule here.
 */
#include "server/Signature.h"

#include "engine/crypto/Signature.h"

namespace Dunmere::Backend {

std::string Sign(std::string_view clientSecret, std::string_view text) {
  return engine::crypto::SignText(clientSecret, text);
}

bool VerifySignature(std::string_view clientSecret, std::string_view text, std::string_view signature) {
  // All three arguments share one type, so a swapped pair would still compile.
  return engine::crypto::SignatureMatches(clientSecret, text, signature);
}

}  // namespace Dunmere::Backend
