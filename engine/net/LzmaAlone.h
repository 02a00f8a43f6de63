#pragma once
// The LZMA-alone layout (liblzma underneath): 5 property bytes, the uncompressed length as a
// 64-bit little-endian integer, then the compressed stream.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::net {

/// The bytes compressed with the encoder's default settings but for the dictionary size; the
/// header names their exact length.
std::string LzmaAloneCompress(std::string_view bytes, std::uint32_t dictionarySize);

struct LzmaDecodeLimits {
  /// What the decoder may allocate (its dictionary among it).
  std::uint64_t memoryBytes = 0;
  /// The longest output; a header that claims more is refused before any decoding.
  std::size_t outputBytes = 0;
};

/// The decompressed bytes; none when the data is not one whole LZMA-alone stream, needs more
/// memory than allowed, or would grow past the output cap.
std::optional<std::string> LzmaAloneDecompress(std::string_view data, const LzmaDecodeLimits& limits);

}  // namespace engine::net
