/*
 * Writes and reads the .lzma layout through liblzma: 5 property bytes, an 8-byte length, then the
 * compressed data. Compression runs the encoder to its end, then overwrites the length field with
 * the true size. Decompression holds the stated length against the caller's limit before decoding,
 * and holds the real output against it again while decoding.
 */
#include "engine/net/LzmaAlone.h"

#include <lzma.h>

#include <stdexcept>

namespace engine::net {
namespace {

constexpr std::size_t kPropertyBytes = 5;
constexpr std::size_t kHeaderBytes = kPropertyBytes + 8;
// All 64 bits set means the header gives no length.
constexpr std::uint64_t kUnknownSize = ~std::uint64_t{0};

std::uint64_t ReadLength(std::string_view header) {
  std::uint64_t length = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    // Least significant byte first: 00 01 and six zeros read as 256. The unsigned char cast keeps
    // bytes from 0x80 up from sign-extending over the higher bits.
    length |= static_cast<std::uint64_t>(static_cast<unsigned char>(header[kPropertyBytes + i])) << (8 * i);
  }
  return length;
}

}  // namespace

std::string LzmaAloneCompress(std::string_view bytes, std::uint32_t dictionarySize) {
  lzma_options_lzma options{};
  if (lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT)) throw std::runtime_error("lzma: no default preset");
  options.dict_size = dictionarySize;
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_alone_encoder(&stream, &options) != LZMA_OK) throw std::runtime_error("lzma: encoder refused its options");
  // A first guess, 2537 for 1000 input bytes; the loop doubles it if it fills up.
  std::string out(kHeaderBytes + bytes.size() + bytes.size() / 2 + 1024, '\0');
  stream.next_in = reinterpret_cast<const std::uint8_t*>(bytes.data());
  stream.avail_in = bytes.size();
  lzma_ret result = LZMA_OK;
  while (result == LZMA_OK) {
    if (stream.total_out == out.size()) out.resize(out.size() * 2);
    // Worked out anew on each pass, because resize may have moved the buffer.
    stream.next_out = reinterpret_cast<std::uint8_t*>(out.data()) + stream.total_out;
    stream.avail_out = out.size() - stream.total_out;
    result = lzma_code(&stream, LZMA_FINISH);
  }
  const auto written = stream.total_out;
  lzma_end(&stream);
  if (result != LZMA_STREAM_END || written < kHeaderBytes) throw std::runtime_error("lzma: encoding did not finish");
  out.resize(written);
  // The encoder leaves the length unknown; the layout names it.
  std::uint64_t length = bytes.size();
  for (std::size_t i = 0; i < 8; ++i) {
    out[kPropertyBytes + i] = static_cast<char>(length & 0xff);
    length >>= 8;
  }
  return out;
}

std::optional<std::string> LzmaAloneDecompress(std::string_view data, const LzmaDecodeLimits& limits) {
  if (data.size() < kHeaderBytes) return std::nullopt;
  const std::uint64_t claimed = ReadLength(data);
  // An unknown length passes here and is capped only by the check in the loop.
  if (claimed != kUnknownSize && claimed > limits.outputBytes) return std::nullopt;
  lzma_stream stream = LZMA_STREAM_INIT;
  // Data that needs more than memoryBytes makes lzma_code return an error, which ends the loop and
  // gives nullopt.
  if (lzma_alone_decoder(&stream, limits.memoryBytes) != LZMA_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<const std::uint8_t*>(data.data());
  stream.avail_in = data.size();
  std::string out;
  std::uint8_t chunk[16384];
  lzma_ret result = LZMA_OK;
  bool tooLong = false;
  while (result == LZMA_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof chunk;
    result = lzma_code(&stream, LZMA_FINISH);
    const std::size_t produced = sizeof chunk - stream.avail_out;
    if (out.size() + produced > limits.outputBytes) {
      tooLong = true;
      break;
    }
    out.append(reinterpret_cast<const char*>(chunk), produced);
    if (result == LZMA_OK && produced == 0 && stream.avail_in == 0) break;  // cut short
  }
  // Whole data only: the stream ended, nothing follows it, and it held what the header said.
  const bool whole = !tooLong && result == LZMA_STREAM_END && stream.avail_in == 0 &&
                     (claimed == kUnknownSize || claimed == out.size());
  lzma_end(&stream);
  if (!whole) return std::nullopt;
  return out;
}

}  // namespace engine::net
