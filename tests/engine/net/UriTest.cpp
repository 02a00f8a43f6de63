/*
 * Checks that parsing an absolute URI normalises it and splits off its query, that other text is
 * refused, and that percent-decoding passes through what it cannot decode.
 */
#include "engine/net/Uri.h"

#include <gtest/gtest.h>

namespace engine::net {
namespace uri_test {

TEST(ParseAbsoluteUri, NormalisesCaseEscapesAndDotSegmentsAndSplitsOffTheQuery) {
  // In the third row %7e and %41 become ~ and A, which need no escape, while %2f stays escaped, in
  // upper case, because a bare / is a delimiter.
  const struct {
    const char* text;
    const char* normalised;
    const char* query;
  } cases[] = {
      {"dunmere://case/3?suspect=2", "dunmere://case/3?suspect=2", "suspect=2"},
      {"DUNMERE://Case/3/../4/./x", "dunmere://case/4/x", ""},
      {"dunmere://case/%7efile?q=%2f%41", "dunmere://case/~file?q=%2FA", "q=%2FA"},
      {"https://Example.COM/Path?A=1#Top", "https://example.com/Path?A=1#Top", "A=1"},
      {"mailto:help@corvane.example", "mailto:help@corvane.example", ""},
      {"dunmere://case??a=1", "dunmere://case??a=1", "?a=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto uri = ParseAbsoluteUri(c.text);
    // Ends the test here on a refusal, since the next lines dereference the result.
    ASSERT_TRUE(uri);
    EXPECT_EQ(uri->text, c.normalised);
    EXPECT_EQ(uri->query, c.query);
  }
}

TEST(ParseAbsoluteUri, RefusesRelativeReferencesAndCharactersThatMustBeEscaped) {
  for (const char* text : {"", "case/3", "/case/3", "?a=1", "//host/x", "dunmere://case/a b", "dunmere://ca<se>",
                           "3dunmere://case", "dunmere://case/%zz"}) {
    EXPECT_FALSE(ParseAbsoluteUri(text)) << text;
  }
}

TEST(PercentDecode, DecodesEscapesKeepingPlusAndBrokenEscapes) {
  EXPECT_EQ(PercentDecode("x%20y%26z"), "x y&z");
  // A plus means a space only in form encoding, so it is kept.
  EXPECT_EQ(PercentDecode("a+b"), "a+b");
  EXPECT_EQ(PercentDecode("%C3%A9"), "\xc3\xa9");
  EXPECT_EQ(PercentDecode("100%"), "100%");
  // Neither escape has two hex digits, so both stay as written.
  EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
  EXPECT_EQ(PercentDecode(""), "");
}

}  // namespace uri_test
}  // namespace engine::net
