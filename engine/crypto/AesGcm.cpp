/*
 * Encrypts and decrypts strings with AES-256-GCM through OpenSSL's EVP interface. Encryption
 * returns one blob of nonce, ciphertext and tag, and decryption cuts the same layout apart by its
 * fixed sizes, so the two must change together. Encryption reports problems by throwing;
 * decryption answers a bad key size, a malformed blob or a failed tag check with nullopt.
 */
#include "engine/crypto/AesGcm.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "engine/core/errors.h"
#include "engine/crypto/Digest.h"

namespace engine::crypto {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The unique_ptr frees the context on every way out, throws and early returns included.
CipherContext NewContext() {
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!ctx) throw SystemException("No cipher context.");
  return ctx;
}

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }
unsigned char* Bytes(std::string& s) { return reinterpret_cast<unsigned char*>(s.data()); }

}  // namespace

std::string AesGcm256Encrypt(std::string_view key, std::string_view plaintext) {
  if (key.size() != kAesGcmKeyBytes) throw ArgumentException("The key must be 32 bytes.", "key");
  // EVP lengths are int, so larger sizes would not survive the casts below.
  if (plaintext.size() > std::size_t(INT_MAX) - 64) throw ArgumentException("Text too long to encrypt.", "plaintext");
  // Drawn anew for each call, since a nonce repeated under one key breaks GCM. It need not be
  // secret and travels in front of the ciphertext.
  const std::string nonce = RandomBytes(kAesGcmNonceBytes);
  auto ctx = NewContext();
  std::string ciphertext(plaintext.size() + 16, '\0');
  int length = 0;
  int total = 0;
  std::string tag(kAesGcmTagBytes, '\0');
  // Order matters: the cipher is chosen first, then the nonce length, and only then are key and
  // nonce loaded.
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kAesGcmNonceBytes), nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), Bytes(ciphertext), &length, Bytes(plaintext), int(plaintext.size())) != 1) {
    throw SystemException("Encryption failed.");
  }
  total = length;
  // The tag exists only after the final step, so it is fetched second.
  if (EVP_EncryptFinal_ex(ctx.get(), Bytes(ciphertext) + total, &length) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, int(kAesGcmTagBytes), Bytes(tag)) != 1) {
    throw SystemException("Encryption failed.");
  }
  total += length;
  ciphertext.resize(std::size_t(total));
  return nonce + ciphertext + tag;
}

std::optional<std::string> AesGcm256Decrypt(std::string_view key, std::string_view blob) {
  // A blob of exactly nonce plus tag passes, with an empty body. The check also keeps the size
  // subtraction below from wrapping around.
  if (key.size() != kAesGcmKeyBytes || blob.size() < kAesGcmNonceBytes + kAesGcmTagBytes) return std::nullopt;
  if (blob.size() > std::size_t(INT_MAX)) return std::nullopt;
  const std::string_view nonce = blob.substr(0, kAesGcmNonceBytes);
  const std::string_view body = blob.substr(kAesGcmNonceBytes, blob.size() - kAesGcmNonceBytes - kAesGcmTagBytes);
  // A mutable copy, because the control call takes a non-const pointer.
  std::string tag(blob.substr(blob.size() - kAesGcmTagBytes));
  auto ctx = NewContext();
  std::string plaintext(body.size() + 16, '\0');
  int length = 0;
  if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, int(kAesGcmNonceBytes), nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, Bytes(key), Bytes(nonce)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), Bytes(plaintext), &length, Bytes(body), int(body.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, int(kAesGcmTagBytes), Bytes(tag)) != 1) {
    return std::nullopt;
  }
  int total = length;
  // The tag is checked here: a wrong key or an altered byte fails.
  if (EVP_DecryptFinal_ex(ctx.get(), Bytes(plaintext) + total, &length) != 1) return std::nullopt;
  total += length;
  // Cuts off the spare 16 bytes; the text leaves this function only once the tag has matched.
  plaintext.resize(std::size_t(total));
  return plaintext;
}

}  // namespace engine::crypto
