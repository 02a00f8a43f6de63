/*
 * Checks that gzip data round-trips, and that decompressing gives no value for output over the
 * limit or input that is cut short, has bytes after its end or is not gzip.
 */
#include "engine/net/Gzip.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::net {
namespace {

TEST(Gzip, RoundTripsAndMarksItsOutputAsGzip) {
  const std::string text = std::string(5000, 'a') + "{\"batches\":[]}";
  const std::string packed = GzipCompress(text);
  ASSERT_GE(packed.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f);
  EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
  EXPECT_LT(packed.size(), text.size());
  // The limit is inclusive: output of exactly text.size() bytes still fits.
  EXPECT_EQ(GzipDecompress(packed, text.size()), text);
  EXPECT_EQ(GzipDecompress(GzipCompress(""), 0), std::string());
}

TEST(Gzip, RefusesDataBeyondTheLimitAndAnythingNotWhole) {
  const std::string packed = GzipCompress(std::string(100000, 'z'));
  EXPECT_FALSE(GzipDecompress(packed, 99999));
  // A gzip stream ends with a 4-byte checksum and a 4-byte length, so this cuts only the length,
  // after all the data.
  EXPECT_FALSE(GzipDecompress(packed.substr(0, packed.size() - 4), 100000));
  EXPECT_FALSE(GzipDecompress(packed + "x", 100000));
  EXPECT_FALSE(GzipDecompress("not gzip at all", 100000));
  EXPECT_FALSE(GzipDecompress("", 100000));
}

}  // namespace
}  // namespace engine::net
