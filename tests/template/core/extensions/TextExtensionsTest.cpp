/*
 * Runs the number, time and string helpers over tables of inputs and expected results. The fixture
 * builds an engine for each test and then, in the comma-decimal run, makes that culture current,
 * so each parameterised test body runs twice. Where the culture shows in the output, a row holds
 * both texts and Pick chooses one; a row with a single text asserts that the culture has no
 * influence.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/text/Culture.h"
#include "template/core/extensions/NumberExtensions.h"
#include "template/core/extensions/StringExtensions.h"
#include "template/core/extensions/TimeExtensions.h"

namespace Corvane {
namespace text_extensions_test {

using namespace std::chrono_literals;

// Every table runs under the invariant culture and under a comma-decimal one; a case names
// the text it expects in each (the same text where the culture plays no part).
struct CultureCase {
  const char* label;
  bool comma;
  friend void PrintTo(const CultureCase& c, std::ostream* os) { *os << c.label; }
};

// Both separators have to change: with the comma as the decimal mark, thousands are grouped by a
// point, so 1234 reads "1.234".
engine::Culture CommaCulture() {
  engine::Culture c;
  c.name = "de-DE";
  c.decimalSeparator = ",";
  c.groupSeparator = ".";
  return c;
}

class TextExtensions : public ::testing::TestWithParam<CultureCase> {
 protected:
  void SetUp() override {
    if (GetParam().comma) engine::Culture::SetCurrent(CommaCulture());
  }
  /// The expected text under the culture of this run.
  const char* Pick(const char* invariant, const char* comma) const { return GetParam().comma ? comma : invariant; }

  engine::Engine engine_;
};

INSTANTIATE_TEST_SUITE_P(Cultures, TextExtensions,
                         ::testing::Values(CultureCase{"Invariant", false}, CultureCase{"CommaDecimal", true}),
                         [](const auto& info) { return std::string(info.param.label); });

struct Expect {
  const char* invariant;
  const char* comma;
};

TEST_P(TextExtensions, DoubleAbbrivateNum) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double n;
    Expect want;
  } cases[] = {
      {999, {"999", "999"}},
      {1000, {"1.00k", "1,00k"}},
      {1234, {"1.23k", "1,23k"}},
      {1500, {"1.50k", "1,50k"}},
      {12345, {"12.3k", "12,3k"}},
      {123456, {"123k", "123k"}},     // the separator left at the end is trimmed
      {999999, {"1000k", "1000k"}},
      {1234567, {"1.23m", "1,23m"}},
      {1e15, {"1.00q", "1,00q"}},
      {1e18, {"1.00aa", "1,00aa"}},
      {std::numeric_limits<double>::max(), {"179ds", "179ds"}},
      {-1234.4, {"-1,234", "-1.234"}},  // below 1000: "N0", grouped
      {999.5, {"1,000", "1.000"}},
      {std::nan(""), {"NaN", "NaN"}},
      {inf, {"Infinity", "Infinity"}},
      {-inf, {"-Infinity", "-Infinity"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleExtensions::AbbrivateNum(c.n), Pick(c.want.invariant, c.want.comma)) << c.n;
  }
}

// Here two decimals are kept in full, unlike the double form: 12345 gives "12.35k", not "12.3k".
// Negative numbers are below the limit of 1000 and come out plain, without grouping.
TEST_P(TextExtensions, IntegerAbbrivateNum) {
  const struct {
    std::int32_t n;
    Expect want;
  } cases[] = {
      {-5000, {"-5000", "-5000"}},
      {999, {"999", "999"}},
      {1000, {"1.00k", "1,00k"}},
      {12345, {"12.35k", "12,35k"}},
      {123456, {"123.46k", "123,46k"}},
      {999999, {"1000.00k", "1000,00k"}},
      {1000000, {"1.00m", "1,00m"}},
      {std::numeric_limits<std::int32_t>::max(), {"2.15b", "2,15b"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntegerExtensions::AbbrivateNum(c.n), Pick(c.want.invariant, c.want.comma)) << c.n;
  }
}

// The unsigned form follows the double one, so 123456 is "123k" here and not "123.46k".
TEST_P(TextExtensions, UnsignedAbbrivateNum) {
  const struct {
    std::uint64_t n;
    Expect want;
  } cases[] = {
      {999, {"999", "999"}},
      {1000, {"1.00k", "1,00k"}},
      {123456, {"123k", "123k"}},
      {std::numeric_limits<std::uint64_t>::max(), {"18.4aa", "18,4aa"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntegerExtensions::AbbrivateNum(c.n), Pick(c.want.invariant, c.want.comma)) << c.n;
  }
}

// The value is floored to a 32-bit integer before it is abbreviated, so -0.5 becomes -1, and 1e12
// ends with the same text as the largest integer in IntegerAbbrivateNum.
TEST_P(TextExtensions, FloatAbbrivateNum) {
  const struct {
    float n;
    Expect want;
  } cases[] = {
      {999.9f, {"999", "999"}},     // rounded down first
      {-0.5f, {"-1", "-1"}},
      {1000.5f, {"1.00k", "1,00k"}},
      {1e12f, {"2.15b", "2,15b"}},  // beyond the 32-bit range: saturated
      {std::nanf(""), {"NaN", "NaN"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FloatExtensions::AbbrivateNum(c.n), Pick(c.want.invariant, c.want.comma)) << c.n;
  }
}

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. A zero result carries no minus sign.
TEST_P(TextExtensions, ToIntString) {
  const struct {
    double n;
    const char* want;
  } cases[] = {{0, "0"}, {0.4, "0"}, {-0.4, "0"}, {2.5, "2"}, {3.5, "4"}, {-7.6, "-8"}, {1234567, "1234567"}};
  for (const auto& c : cases) {
    EXPECT_EQ(DoubleExtensions::ToIntString(c.n), c.want) << c.n;
    EXPECT_EQ(FloatExtensions::ToIntString(static_cast<float>(c.n)), c.want) << c.n;
  }
}

// The last two digits decide before the last one: 111 ends in 11 and takes "th", while 21 and 1001
// take "st".
TEST_P(TextExtensions, GetOrderText) {
  const struct {
    int index;
    const char* want;
  } cases[] = {{0, "0th"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},      {11, "11th"},
               {12, "12th"},   {13, "13th"},   {21, "21st"},   {22, "22nd"},   {111, "111th"},  {112, "112th"},
               {1001, "1001st"}};
  for (const auto& c : cases) EXPECT_EQ(IntegerExtensions::GetOrderText(c.index), c.want);
}

// The largest unit present and the one below it are shown: 3h 7min 20s loses its seconds, while
// 2min still shows "0sec".
TEST_P(TextExtensions, TimeFormat) {
  const struct {
    TimeSpan span;
    const char* longText;
    const char* shortText;
  } cases[] = {
      {24h + 5h, "1d 5hr", "1d 5h"},
      {3h + 7min + 20s, "3hr 7min", "3h 7m"},
      {2min, "2min 0sec", "2m 0s"},
      {45s, "45sec", "45s"},
      {0s, "0sec", "0s"},
      {-30s, "-30sec", "-30s"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeSpanExtensions::TimeFormat(c.span), c.longText);
    EXPECT_EQ(TimeSpanExtensions::TimeFormat(c.span, true), c.shortText);
  }
}

TEST_P(TextExtensions, TimeFormatSingleElement) {
  const struct {
    TimeSpan span;
    const char* want;
  } cases[] = {{24h + 20h, "1 day"}, {72h, "3 days"},        {1h, "1 hour"},        {2h + 59min, "2 hours"},
               {1min, "1 minute"},   {5min + 1s, "5 minutes"}, {1s, "1 seconds"},    {0s, "0 seconds"}};
  for (const auto& c : cases) EXPECT_EQ(TimeSpanExtensions::TimeFormatSingleElement(c.span), c.want);
}

TEST_P(TextExtensions, TimeFormatSingleElementShort) {
  const struct {
    TimeSpan span;
    const char* want;
  } cases[] = {{0s, "0"}, {90s, "1m"}, {26h, "1d"}, {5h + 3min, "5h"}, {59s, "59s"}, {-5s, "0"}, {500ms, "0"}};
  for (const auto& c : cases) EXPECT_EQ(TimeSpanExtensions::TimeFormatSingleElementShort(c.span), c.want);
}

TEST_P(TextExtensions, ShortTimeFormatColon) {
  const struct {
    TimeSpan span;
    Expect want;
  } cases[] = {
      {150s, {"2.5:30", "2,5:30"}},
      {125s, {"2.0833333333333335:5", "2,0833333333333335:5"}},
      {120s, {"2:0", "2:0"}},
      {5s, {"0.08333333333333333:5", "0,08333333333333333:5"}},
      {0s, {"0:0", "0:0"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeSpanExtensions::ShortTimeFormatColon(c.span), Pick(c.want.invariant, c.want.comma));
  }
}

// The result is the current time minus the argument, so a past moment gives a positive span. Exact
// comparison works because time comes from the engine's clock, which RunFor moves on by one
// second.
TEST_P(TextExtensions, TimeRemaining) {
  const DateTime now{std::chrono::microseconds{engine_.UtcNowUs()}};
  EXPECT_EQ(DateTimeExtensions::TimeRemaining(now - 90s), TimeSpan{90s});
  EXPECT_EQ(DateTimeExtensions::TimeRemaining(now + 2s), TimeSpan{-2s});
  engine_.RunFor(1.0, 0.25);
  EXPECT_EQ(DateTimeExtensions::TimeRemaining(now), TimeSpan{1s});
}

// Depth never drops below 0, so after the extra closers in "]]{x}" the x is still indented by one
// step. Spaces outside strings are dropped and one is put after a colon.
TEST_P(TextExtensions, FormatJson) {
  const struct {
    const char* label;
    const char* json;
    const char* indent;
    const char* want;
  } cases[] = {
      {"object", R"({"a":1,"b":[1, 2]})", "  ", "{\n  \"a\": 1,\n  \"b\": [\n    1,\n    2\n  ]\n}"},
      {"empty", "{}", "  ", "{\n  \n}"},
      {"strings kept", R"({"k":"a, b: {c}"})", "  ", "{\n  \"k\": \"a, b: {c}\"\n}"},
      {"escaped quote", R"(["say \"hi, you\""])", "\t", "[\n\t\"say \\\"hi, you\\\"\"\n]"},
      // "\\" counts down one per later character, so the closing quote reads as escaped and
      // the rest stays inside the string.
      {"escaped backslash", R"(["a\\", 1])", "  ", "[\n  \"a\\\\\", 1]"},
      {"extra closers", "]]{x}", "  ", "\n]\n]{\n  x\n}"},
      {"absent", "", "  ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::FormatJson(c.json, c.indent), c.want) << c.label;
  EXPECT_EQ(StringExtensions::FormatJson("[1]"), "[\n  1\n]");
}

// Escaping works on UTF-8 bytes with lower-case hex digits: é is C3 A9 and becomes "%c3%a9". A
// space turns into "%20" and a real plus sign into "%2b", so the two stay distinct.
TEST_P(TextExtensions, EscapeURL) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {{"a b+c", "a%20b%2bc"},
               {"Gold Pack", "Gold%20Pack"},
               {"a@b&c=d?e/f#g%h", "a%40b%26c%3dd%3fe%2ff%23g%25h"},
               {"-_.~*()", "-_.~*()"},
               {"\xC3\xA9\n", "%c3%a9%0a"}};
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::EscapeURL(c.text), c.want) << c.text;
}

// Unicode spaces count too, here U+00A0 and U+3000. The literals are split after them because b
// and c are hex digits and would otherwise be read as part of the escape.
TEST_P(TextExtensions, RemoveAllWhiteSpaces) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {{" Gold  Pack\t1\n", "GoldPack1"}, {"no_space", "no_space"}, {"a\xC2\xA0" "b\xE3\x80\x80" "c", "abc"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::RemoveAllWhiteSpaces(c.text), c.want);
}

// Length is counted in UTF-16 units although the text is UTF-8: the emoji takes four bytes but two
// units, so together with "a" it needs a limit of 3.
TEST_P(TextExtensions, Truncate) {
  const struct {
    const char* text;
    int maxLength;
    const char* want;
  } cases[] = {{"", 3, ""},       {"abc", 3, "abc"},   {"abcdef", 3, "abc"}, {"abc", 0, ""},
               {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9t"},     // é counts as one unit
               {"a\xF0\x9F\x98\x80" "b", 2, "a"},          // a character of two units is not cut in half
               {"a\xF0\x9F\x98\x80" "b", 3, "a\xF0\x9F\x98\x80"}};
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::Truncate(c.text, c.maxLength), c.want) << c.text;
}

TEST_P(TextExtensions, RemoveFirstInstanceOfString) {
  const struct {
    const char* text;
    const char* remove;
    const char* want;
  } cases[] = {{"level_level", "level", "_level"}, {"abc", "x", "abc"}, {"aAa", "A", "aa"}, {"abc", "", "abc"}};
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::RemoveFirstInstanceOfString(c.text, c.remove), c.want);
}

// Words wholly in capitals are kept, so "NASA" survives while "wORLD" is lowered after its first
// letter. A letter after a hyphen or digit is raised, one after an apostrophe isn't.
TEST_P(TextExtensions, ToTitleCase) {
  const struct {
    const char* text;
    const char* want;
  } cases[] = {{"hello wORLD", "Hello World"}, {"NASA rocks", "NASA Rocks"}, {"mini-game one", "Mini-Game One"},
               {"it's 3pm", "It's 3Pm"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::ToTitleCase(c.text), c.want) << c.text;
}

TEST_P(TextExtensions, RichTextTags) {
  EXPECT_EQ(StringExtensions::ToBold("x"), "<b>x</b>");
  EXPECT_EQ(StringExtensions::ToItalic("x"), "<i>x</i>");
  EXPECT_EQ(StringExtensions::ToSize("x", 40), "<size=40>x</size>");
  EXPECT_EQ(StringExtensions::ToColor("x", "red"), "<color=red>x</color>");
  // Channels are clamped to 0..1, scaled to 255 and rounded, with alpha last: 0.5 is 127.5 and
  // becomes 128, hex 80; 2 becomes FF and -1 becomes 00.
  const struct {
    engine::Color color;
    const char* want;
  } cases[] = {{{1, 0, 0, 1}, "<color=#FF0000FF>x</color>"},
               {{0.5f, 0.25f, 1, 0}, "<color=#8040FF00>x</color>"},
               {{2, -1, 0, 1}, "<color=#FF0000FF>x</color>"}};
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::ToColor("x", c.color), c.want);
}

TEST_P(TextExtensions, StringToDateTime) {
  using namespace std::chrono;
  const DateTime fallback{sys_days{2000y / January / 1}};
  const DateTime march{sys_days{2026y / March / 4}};
  // The slash form is read month first in both cultures: 03/04/2026 is 4 March. February 30 and
  // hour 24 are refused, not carried over to the next day.
  const struct {
    const char* text;
    DateTime want;
  } cases[] = {
      {"", fallback},
      {"not a date", fallback},
      {"2026-03-04", march},
      {"2026-03-04T12:30:05Z", march + 12h + 30min + 5s},
      {"2026-03-04 12:30", march + 12h + 30min},
      {"2026-03-04T00:00:00.25", march + 250ms},
      {"03/04/2026 08:00:00", march + 8h},
      {"2026-02-30", fallback},
      {"2026-03-04T24:00", fallback},
  };
  for (const auto& c : cases) EXPECT_EQ(StringExtensions::StringToDateTime(c.text, fallback), c.want) << c.text;
}

TEST_P(TextExtensions, ToCurrencySymbol) {
  EXPECT_EQ(StringExtensions::ToCurrencySymbol("usd"), "$");
  EXPECT_EQ(StringExtensions::ToCurrencySymbol("EUR"), "\xE2\x82\xAC");
  EXPECT_EQ(StringExtensions::ToCurrencySymbol("XYZ"), "XYZ");
}

TEST_P(TextExtensions, NumberRangesAndPowers) {
  // The integer form takes the bounds in the order given, so 10 to 1 holds nothing; the float form
  // accepts them either way round. The end points count only when the last argument is true.
  EXPECT_FALSE(IntegerExtensions::Between(5, 10, 1));
  EXPECT_TRUE(FloatExtensions::Between(5, 10, 1));
  EXPECT_FALSE(IntegerExtensions::Between(10, 1, 10));
  EXPECT_TRUE(IntegerExtensions::Between(10, 1, 10, true));
  EXPECT_FALSE(FloatExtensions::Between(1, 10, 1));
  EXPECT_TRUE(FloatExtensions::Between(1, 10, 1, true));
  EXPECT_EQ(IntegerExtensions::Pow(2, 0), 1);
  EXPECT_EQ(IntegerExtensions::Pow(2, -3), 1);
  EXPECT_EQ(IntegerExtensions::Pow(3, 4), 81);
  EXPECT_EQ(IntegerExtensions::Pow(2, 31), std::numeric_limits<std::int32_t>::min());  // wraps
  EXPECT_FLOAT_EQ(FloatExtensions::Pow(1.5f, 2), 2.25f);
  EXPECT_DOUBLE_EQ(DoubleExtensions::Pow(2, -1), 1);
  EXPECT_EQ(IntegerExtensions::AddRange({1, 2}, {3}), (std::vector<int>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(DoubleExtensions::Clamp(5, 0, 3), 3);
  EXPECT_DOUBLE_EQ(DoubleExtensions::Clamp(-1, 0, 3), 0);
  EXPECT_DOUBLE_EQ(FloatExtensions::Lerp(0.25f, 100, 200), 125);
  // The fraction is clamped to 0..1, so 2 lands on the end value and -1 on the start.
  EXPECT_DOUBLE_EQ(FloatExtensions::Lerp(2, 100, 200), 200);
  EXPECT_DOUBLE_EQ(FloatExtensions::Lerp(-1, 100, 200), 100);
}

TEST_P(TextExtensions, Angles) {
  const struct {
    float a1, a2;
    bool clockwise;
  } turns[] = {{350, 10, true}, {10, 350, false}, {0, 180, true}, {0, -179, false}, {720, 721, true}};
  // True means that the shorter way from a1 to a2 goes up in degrees: 350 to 10 is +20. A half
  // turn, 0 to 180, counts as true.
  for (const auto& t : turns) EXPECT_EQ(FloatExtensions::IsClockwise(t.a1, t.a2), t.clockwise) << t.a1 << " " << t.a2;
  EXPECT_FLOAT_EQ(FloatExtensions::ToAngle180(190), -170);
  EXPECT_FLOAT_EQ(FloatExtensions::ToAngle180(-540), -180);
  EXPECT_FLOAT_EQ(FloatExtensions::ToAngle360(-10), 350);
  // Exactly 360 is kept and not turned into 0, though 725 loses two full turns and gives 5.
  EXPECT_FLOAT_EQ(FloatExtensions::ToAngle360(360), 360);
  EXPECT_FLOAT_EQ(FloatExtensions::ToAngle360(725), 5);
  const glm::vec2 up = FloatExtensions::DegreeToDirection(90);
  EXPECT_NEAR(up.x, 0, 1e-6);
  EXPECT_NEAR(up.y, 1, 1e-6);
}

TEST_P(TextExtensions, ColorCodes) {
  // Red is the highest byte and alpha the lowest. -1 has all its bits set, so the signed form must
  // read the bits and not the sign to give opaque white.
  EXPECT_EQ(IntegerExtensions::ToColor(0xFF800000u), engine::Color::FromBytes(255, 128, 0, 0));
  EXPECT_EQ(IntegerExtensions::ToColor(static_cast<std::int32_t>(0x00FF00FFu)), engine::Color(0, 1, 0, 1));
  EXPECT_EQ(IntegerExtensions::ToColor(std::int32_t{-1}), engine::Color(1, 1, 1, 1));
}

TEST(ExtensionHelpers, SuffixTableHasTheFiveNamesThenEveryTwoLetterPair) {
  const auto& t = ExtensionHelpers::CURRENCY_ABBREVATIONS();
  ASSERT_EQ(t.size(), 5u + 26u * 26u);
  EXPECT_EQ(t[0], "k");
  EXPECT_EQ(t[4], "q");
  EXPECT_EQ(t[5], "aa");
  EXPECT_EQ(t[6], "ab");
  // Pairs run in alphabetical order, 26 for each first letter, so "ba" comes one full round after
  // "aa". The "ds" of the largest double sits at 5 + 3 * 26 + 18 = 101.
  EXPECT_EQ(t[5 + 26], "ba");
  EXPECT_EQ(t.back(), "zz");
}

}  // namespace text_extensions_test
}  // namespace Corvane
