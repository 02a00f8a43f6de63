/*
 * Checks the encoding, hashing, signing and encryption helpers against fixed answers, and checks
 * that malformed or altered input is refused. The signature functions run over a shared table of
 * vectors, while AES-GCM is tested by round trips, because its output differs from call to call.
 * Refusal takes two forms: decoding and decryption give a result that tests false, whereas an
 * unreadable file or an encryption key of the wrong size throws.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/errors.h"
#include "engine/crypto/AesGcm.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Digest.h"
#include "engine/crypto/Signature.h"
#include "tests/engine/crypto/SignatureVectors.h"

namespace engine::crypto {
namespace {

// Turns pairs of hex digits into bytes. An odd last digit is dropped, and a pair such as "zz"
// makes std::stoi throw.
std::string FromHex(std::string_view hex) {
  std::string out;
  // The bound is written as i + 1 < size because size - 1 would wrap around for an empty string.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

TEST(Base64, EncodesTheStandardVectorsInBothAlphabets) {
  struct Case {
    std::string bytes, standard, urlPadded, urlBare;
  };
  // One to six bytes cover each padding form twice: one byte beyond a group of three gives two
  // '=', two bytes give one. The last two rows hold the characters that differ between the
  // alphabets, and the final one starts with a null byte, so its length is passed explicitly.
  const Case cases[] = {
      {"", "", "", ""},
      {"f", "Zg==", "Zg==", "Zg"},
      {"fo", "Zm8=", "Zm8=", "Zm8"},
      {"foo", "Zm9v", "Zm9v", "Zm9v"},
      {"foob", "Zm9vYg==", "Zm9vYg==", "Zm9vYg"},
      {"fooba", "Zm9vYmE=", "Zm9vYmE=", "Zm9vYmE"},
      {"foobar", "Zm9vYmFy", "Zm9vYmFy", "Zm9vYmFy"},
      {"\xfb\xff", "+/8=", "-_8=", "-_8"},
      {std::string("\0\xff\x3e", 3), "AP8+", "AP8-", "AP8-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.standard);
    EXPECT_EQ(Base64Encode(c.bytes), c.standard);
    EXPECT_EQ(Base64UrlEncode(c.bytes, true), c.urlPadded);
    EXPECT_EQ(Base64UrlEncode(c.bytes, false), c.urlBare);
    // Each decoder takes its alphabet padded and unpadded.
    EXPECT_EQ(Base64Decode(c.standard), c.bytes);
    EXPECT_EQ(Base64UrlDecode(c.urlPadded), c.bytes);
    EXPECT_EQ(Base64UrlDecode(c.urlBare), c.bytes);
    // The table has an unpadded column for the URL-safe form only, so the bare standard text is
    // made here.
    std::string standardBare = c.standard;
    while (!standardBare.empty() && standardBare.back() == '=') standardBare.pop_back();
    EXPECT_EQ(Base64Decode(standardBare), c.bytes);
  }
}

TEST(Base64, RefusesTextThatIsNotOneEncoding) {
  struct Case {
    const char* text;
    bool url;
  };
  // The row with unused bits: g is 32 and h is 33 in the alphabet, and only the top two bits of
  // that character belong to the byte. A decoder that ignored the other four would read Zh== and
  // Zg== as the same byte, giving one byte string several texts.
  const Case cases[] = {
      {"Zm9v!", false},     // outside the alphabet
      {"Z", false},         // no byte ends in one character
      {"Zg=", false},       // padding that does not complete a group
      {"Zg===", false},     //
      {"Zm9v====", false},  //
      {"Zg==Zg==", false},  // padding inside
      {"Zh==", false},      // unused bits set
      {"Zm 9v", false},     // whitespace
      {"+/8=", true},       // standard characters given to the URL-safe decoder
      {"-_8=", false},      // and the other way round
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(c.url ? Base64UrlDecode(c.text) : Base64Decode(c.text));
  }
}

TEST(HmacSha256, MatchesTheKnownAnswerVectors) {
  struct Case {
    std::string key, data, mac;
  };
  std::string key4;
  for (int i = 1; i <= 25; ++i) key4 += char(i);
  // SHA-256 works on 64-byte blocks, so a key of 131 bytes takes the path where HMAC hashes the
  // key first, which the shorter keys do not reach.
  const std::string bigKey(131, '\xaa');
  const Case cases[] = {
      {std::string(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(20, '\xaa'), std::string(50, '\xdd'), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {key4, std::string(50, '\xcd'), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {bigKey, "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {bigKey,
       "This is a test using a larger than block-size key and a larger than block-size data. The key needs to be "
       "hashed before being used by the HMAC algorithm.",
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mac);
    EXPECT_EQ(HexLower(HmacSha256(c.key, c.data)), c.mac);
  }
}

TEST(Digest, ShaVectorsAndHexForms) {
  EXPECT_EQ(HexUpper(Sha1("abc")), "A9993E364706816ABA3E25717850C26C9CD0D89D");
  EXPECT_EQ(HexUpper(Sha1("")), "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709");
  EXPECT_EQ(HexUpper(Sha256("abc")), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  EXPECT_EQ(HexLower(std::string("\x0a\xff\x00", 3)), "0aff00");
}

TEST(Digest, Md5OfTextAndOfAFileReadInPieces) {
  EXPECT_EQ(HexLower(Md5("")), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(HexLower(Md5("abc")), "900150983cd24fb0d6963f7d28e17f72");
  // Longer than one read, so the pieces are joined in order.
  std::string bytes;
  // The i / 7 term breaks the 256-byte cycle that i * 31 alone would repeat, so that swapped or
  // repeated pieces change the digest.
  for (int i = 0; i < 200000; ++i) bytes += static_cast<char>(i * 31 + i / 7);
  // The process id keeps test runs that go on side by side from writing to one file.
  const auto file = std::filesystem::temp_directory_path() / ("dunmere-md5-" + std::to_string(::getpid()));
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before it is read back.
  std::ofstream(file, std::ios::binary) << bytes;
  EXPECT_EQ(Md5HexOfFile(file), HexLower(Md5(bytes)));
  std::filesystem::remove(file);
  // A missing file must raise an error and not pass for an empty one, which has a valid digest of
  // its own.
  EXPECT_THROW(Md5HexOfFile(file), IOException);
}

TEST(ConstantTimeEquals, ComparesWholeByteStrings) {
  struct Case {
    std::string a, b;
    bool equal;
  };
  // The rows check the result, not the timing. The last pair differs only after a null byte, so a
  // comparison that stopped there, as strcmp does, would call the two equal.
  const Case cases[] = {
      {"", "", true},
      {"signature", "signature", true},
      {"signature", "signaturf", false},  // last byte
      {"signature", "Signature", false},  // first byte
      {"signature", "signatur", false},   // a prefix
      {std::string("a\0b", 3), std::string("a\0c", 3), false},
  };
  for (const auto& c : cases) EXPECT_EQ(ConstantTimeEquals(c.a, c.b), c.equal) << c.a << " / " << c.b;
}

// Secrets below 32 characters are filled up with the character '0', and longer ones are kept
// whole. The count is of UTF-8 characters: a two-byte letter gets 31 fillers and makes a key of 33
// bytes, where counting bytes would add only 30.
TEST(SignatureKey, FillsShortSecretsToThirtyTwoCharactersNotBytes) {
  struct Case {
    std::string secret, key;
  };
  const Case cases[] = {
      {"short", "short" + std::string(27, '0')},
      {std::string(32, 'k'), std::string(32, 'k')},
      {std::string(40, 'k'), std::string(40, 'k')},
      {"\xc3\xa9", "\xc3\xa9" + std::string(31, '0')},                  // one character, two bytes
      {"\xf0\x9f\x94\x91", "\xf0\x9f\x94\x91" + std::string(31, '0')},  // one character, four bytes
  };
  for (const auto& c : cases) EXPECT_EQ(SignatureKey(c.secret), c.key) << c.secret;
}

class SignatureVectorTest : public ::testing::TestWithParam<SignatureVector> {};

TEST_P(SignatureVectorTest, SignsAsTheIndependentComputation) {
  const auto& v = GetParam();
  EXPECT_EQ(SignText(v.secret, v.text), v.signature);
  EXPECT_TRUE(SignatureMatches(v.secret, v.text, v.signature));
}

TEST_P(SignatureVectorTest, RefusesEverySignatureButTheExactOne) {
  const auto& v = GetParam();
  std::string changed = v.signature;
  // Swaps one character for another that is sure to differ, keeping the length and the alphabet,
  // so only the value is wrong.
  changed[changed.size() / 2] = changed[changed.size() / 2] == 'A' ? 'B' : 'A';
  // The row with "=" appended is correct padding for the same bytes, yet it is refused: the
  // signature has to match as text, not merely after decoding.
  const std::string refused[] = {
      "",
      v.signature.substr(0, v.signature.size() - 1),
      v.signature.substr(0, 16),
      v.signature + "A",
      v.signature + "=",
      changed,
  };
  for (const auto& s : refused) EXPECT_FALSE(SignatureMatches(v.secret, v.text, s)) << s;
  EXPECT_FALSE(SignatureMatches(v.secret + "x", v.text, v.signature));
  EXPECT_FALSE(SignatureMatches(v.secret, v.text + "x", v.signature));
}

INSTANTIATE_TEST_SUITE_P(Vectors, SignatureVectorTest, ::testing::ValuesIn(kSignatureVectors),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "non-ascii" becomes "non_ascii".
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

TEST(RandomBytes, GivesTheLengthAskedAndNeverRepeats) {
  EXPECT_EQ(RandomBytes(0), "");
  std::set<std::string> seen;
  for (int i = 0; i < 16; ++i) {
    const std::string r = RandomBytes(32);
    EXPECT_EQ(r.size(), 32u);
    seen.insert(r);
  }
  // Two equal values among 16 draws of 32 random bytes are practically impossible by chance, so a
  // smaller set means that the source repeated itself.
  EXPECT_EQ(seen.size(), 16u);
}

class AesGcm : public ::testing::Test {
 protected:
  // 32 bytes, the key length that AES-256 requires.
  const std::string key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
};

TEST_F(AesGcm, RoundTripsAnyTextWithAFreshNoncePerCall) {
  for (const std::string& text : {std::string(), std::string("{\"session\":{\"refreshToken\":\"x\"}}"),
                                 std::string(1000, '\0')}) {
    const std::string a = AesGcm256Encrypt(key, text);
    const std::string b = AesGcm256Encrypt(key, text);
    EXPECT_EQ(a.size(), kAesGcmNonceBytes + text.size() + kAesGcmTagBytes);
    // The blob begins with its nonce. Using a nonce twice under one key breaks the guarantees of
    // GCM, so two calls must differ here even for the same text.
    EXPECT_NE(a.substr(0, kAesGcmNonceBytes), b.substr(0, kAesGcmNonceBytes));
    EXPECT_NE(a, b);
    EXPECT_EQ(AesGcm256Decrypt(key, a), text);
    EXPECT_EQ(AesGcm256Decrypt(key, b), text);
  }
}

TEST_F(AesGcm, AWrongKeyOrAnyAlteredByteReadsAsNothing) {
  const std::string blob = AesGcm256Encrypt(key, "player data");
  std::string otherKey = key;
  otherKey[31] ^= 1;
  EXPECT_FALSE(AesGcm256Decrypt(otherKey, blob));
  EXPECT_FALSE(AesGcm256Decrypt(key.substr(0, 16), blob));
  // A flipped bit in the nonce, the ciphertext or the tag.
  for (std::size_t at : {std::size_t(0), kAesGcmNonceBytes + 3, blob.size() - 1}) {
    std::string damaged = blob;
    damaged[at] ^= 0x01;
    EXPECT_FALSE(AesGcm256Decrypt(key, damaged)) << "byte " << at;
  }
  EXPECT_FALSE(AesGcm256Decrypt(key, blob.substr(0, blob.size() - 1)));
  // One byte less than the smallest possible blob, which is a nonce and a tag around empty text.
  // Subtracting both sizes from this length would go below zero.
  EXPECT_FALSE(AesGcm256Decrypt(key, blob.substr(0, kAesGcmNonceBytes + kAesGcmTagBytes - 1)));
  EXPECT_FALSE(AesGcm256Decrypt(key, ""));
}

// A key of the wrong size makes decryption return nothing, but encryption throws. The lengths
// tried, 31 and 33 bytes, lie on either side of the required 32.
TEST_F(AesGcm, RefusesToEncryptUnderAKeyOfAnotherSize) {
  EXPECT_THROW(AesGcm256Encrypt(key.substr(0, 31), "x"), ArgumentException);
  EXPECT_THROW(AesGcm256Encrypt(key + "x", "x"), ArgumentException);
}

}  // namespace
}  // namespace engine::crypto
