/*
 * Wraps OpenSSL's hashes, HMAC and random generator so that callers deal in std::string bytes, and
 * turns each OpenSSL failure into an exception. In-memory digests share one helper that takes the
 * algorithm as a parameter; the file digest feeds the same MD5 piece by piece instead. Both
 * hexadecimal forms come from one routine that differs only in its digit table.
 */
#include "engine/crypto/Digest.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/errors.h"

namespace engine::crypto {
namespace {

std::string Digest(const EVP_MD* md, std::string_view bytes) {
  // Sized for the largest digest OpenSSL has; the call reports the real length, so one buffer
  // serves 16, 20 and 32 byte results.
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.data(), bytes.size(), out, &length, md, nullptr) != 1) {
    throw SystemException("Digest failed.");
  }
  return std::string(reinterpret_cast<const char*>(out), length);
}

std::string Hex(std::string_view bytes, const char* digits) {
  std::string out;
  out.reserve(bytes.size() * 2);
  // The unsigned loop variable keeps both indexes within 0 to 15: 0xAB gives digits 10 and 11.
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

}  // namespace

std::string HmacSha256(std::string_view key, std::string_view message) {
  // HMAC takes the key length as an int, so a larger size would be changed by the cast below.
  if (key.size() > std::size_t(INT_MAX)) throw ArgumentException("HMAC key too long.", "key");
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  const unsigned char* done = HMAC(EVP_sha256(), key.data(), int(key.size()),
                                   reinterpret_cast<const unsigned char*>(message.data()), message.size(), out, &length);
  if (done == nullptr) throw SystemException("HMAC-SHA256 failed.");
  return std::string(reinterpret_cast<const char*>(out), length);
}

std::string Sha1(std::string_view bytes) { return Digest(EVP_sha1(), bytes); }

std::string Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }

std::string Md5(std::string_view bytes) { return Digest(EVP_md5(), bytes); }

std::string Md5HexOfFile(const std::filesystem::path& file) {
  // The owning pointers close the file and free the context on every way out, including the throws
  // below.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) throw IOException("Cannot read " + file.string() + ": " + std::strerror(errno));
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) throw SystemException("Digest failed.");
  std::string buffer(std::size_t(1) << 16, '\0');
  for (;;) {
    const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), in.get());
    if (n > 0 && EVP_DigestUpdate(context.get(), buffer.data(), n) != 1) throw SystemException("Digest failed.");
    // A short read means end of file or an error. A file of exactly 65536 bytes needs a second
    // read, which returns 0 and adds nothing.
    if (n < buffer.size()) break;
  }
  // Must come before the digest is finished: otherwise a file that failed halfway would yield a
  // plausible MD5 of its first part.
  if (std::ferror(in.get())) throw IOException("Cannot read " + file.string());
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_DigestFinal_ex(context.get(), out, &length) != 1) throw SystemException("Digest failed.");
  return HexLower(std::string_view(reinterpret_cast<const char*>(out), length));
}

std::string HexUpper(std::string_view bytes) { return Hex(bytes, "0123456789ABCDEF"); }

std::string HexLower(std::string_view bytes) { return Hex(bytes, "0123456789abcdef"); }

std::string RandomBytes(std::size_t n) {
  std::string out(n, '\0');
  if (n > std::size_t(INT_MAX)) throw ArgumentOutOfRangeException("n", std::to_string(n));
  // RAND_bytes counts in int, hence the limit above; a request for zero bytes returns an empty
  // string without calling the generator.
  if (n > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), int(n)) != 1) {
    throw SystemException("The secure random generator failed.");
  }
  return out;
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // CRYPTO_memcmp looks at all bytes whatever it finds. Empty views skip it, as their data
  // pointers may be null.
  return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace engine::crypto
