#pragma once
// Authenticated encryption for small stored documents: AES-256 in GCM mode.
// Blob layout: nonce (12 bytes) ‖ ciphertext ‖ tag (16 bytes).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::crypto {

inline constexpr std::size_t kAesGcmKeyBytes = 32;
inline constexpr std::size_t kAesGcmNonceBytes = 12;
inline constexpr std::size_t kAesGcmTagBytes = 16;

/// Encrypts under a 32-byte key with a fresh random nonce per call, so two calls on the same
/// text give different blobs. Throws ArgumentException when the key is not 32 bytes.
std::string AesGcm256Encrypt(std::string_view key, std::string_view plaintext);

/// The plaintext, or nullopt when the key is wrong (or not 32 bytes) or the blob was cut or
/// altered anywhere.
std::optional<std::string> AesGcm256Decrypt(std::string_view key, std::string_view blob);

}  // namespace engine::crypto
