#pragma once
// Digests, keyed hashes and secure random bytes (OpenSSL underneath). Digests are raw bytes;
// HexUpper/HexLower give their text forms.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::crypto {

/// HMAC-SHA256 of `message` under `key`: 32 raw bytes.
std::string HmacSha256(std::string_view key, std::string_view message);
/// SHA-1: 20 raw bytes.
std::string Sha1(std::string_view bytes);
/// SHA-256: 32 raw bytes.
std::string Sha256(std::string_view bytes);
/// MD5: 16 raw bytes. A checksum against damaged transfers only, never for security.
std::string Md5(std::string_view bytes);
/// The lower-case hexadecimal MD5 of a file's content, read in pieces (a large file is never
/// held whole); throws IOException naming the file when it cannot be read.
std::string Md5HexOfFile(const std::filesystem::path& file);

/// Two hexadecimal digits per byte, upper case ("0A1B").
std::string HexUpper(std::string_view bytes);
/// Two hexadecimal digits per byte, lower case ("0a1b").
std::string HexLower(std::string_view bytes);

/// `n` bytes from the system's secure generator, for keys, nonces and tokens; never for game
/// logic (it is not reproducible). Throws SystemException when the generator fails.
std::string RandomBytes(std::size_t n);

/// True when both hold the same bytes; the time taken depends on the lengths only, not on where
/// they differ, so comparing a received signature leaks nothing about the expected one.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace engine::crypto
