/*
 * Compresses and inflates whole in-memory buffers with zlib, both ways under the same window
 * setting. Compression sizes its output up front and finishes in one call, throwing on failure.
 * Inflating cannot know its size, so the result grows chunk by chunk under the caller's cap, and
 * bad input gives nullopt.
 */
#include "engine/net/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace engine::net {
namespace {

// Window bits 15 plus 16: a gzip header and trailer instead of zlib's.
constexpr int kGzipWindow = 15 + 16;

}  // namespace

std::string GzipCompress(std::string_view bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("gzip: deflateInit2 failed");
  }
  // The bound depends on the settings made by deflateInit2, so it is asked for afterwards; it
  // leaves room for one Z_FINISH call to end the stream.
  std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&stream, Z_FINISH);
  const auto written = stream.total_out;
  // Released before the check, so the throw does not leak zlib's state.
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("gzip: deflate did not finish");
  out.resize(written);
  return out;
}

std::optional<std::string> GzipDecompress(std::string_view gzip, std::size_t maxBytes) {
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindow) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gzip.data()));
  stream.avail_in = static_cast<uInt>(gzip.size());
  std::string out;
  char chunk[16384];
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    result = inflate(&stream, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) break;
    const std::size_t produced = sizeof chunk - stream.avail_out;
    // Tested before appending, so out never passes maxBytes: with a cap of 20000, a first full
    // chunk of 16384 is kept and a second is refused.
    if (out.size() + produced > maxBytes) {
      result = Z_BUF_ERROR;
      break;
    }
    out.append(chunk, produced);
    if (result == Z_OK && produced == 0 && stream.avail_in == 0) break;  // truncated input
  }
  // Whole data only: the stream ended and nothing follows it.
  const bool whole = result == Z_STREAM_END && stream.avail_in == 0;
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return out;
}

}  // namespace engine::net
