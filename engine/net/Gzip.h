#pragma once
// The gzip format for HTTP bodies (zlib underneath).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

/// The bytes as one gzip member.
std::string GzipCompress(std::string_view bytes);
/// The inflated bytes; none when the input is not whole gzip data, or when they would grow
/// beyond maxBytes (a small body may inflate to any size).
std::optional<std::string> GzipDecompress(std::string_view gzip, std::size_t maxBytes);

}  // namespace engine::net
