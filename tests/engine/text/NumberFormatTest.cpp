/*
 * Checks the text that numbers turn into under a pattern and a culture, and the shortest
 * round-trip text that uses neither. The big table passes the invariant culture explicitly; calls
 * without a culture argument take the current one, which lives with the running Engine and is
 * invariant until a test sets another. Tests that set a culture or read the log therefore build an
 * Engine first. An unsupported pattern is expected to give fallback text and a logged error, not
 * an exception.
 */
#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(FormatNumber, PatternTableInTheInvariantCulture) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  };
  // Grouping has to follow rounding: 999.995 with N2 first carries to 1000.00 and only then gets
  // its separator, giving 1,000.00.
  const Case cases[] = {
      // Midpoints round away from zero, decided on the shortest decimal form.
      {2.5, "N0", "3"},
      {-2.5, "N0", "-3"},
      {3.5, "#", "4"},
      {0.125, "0.00", "0.13"},
      {-0.125, "0.00", "-0.13"},
      {2.675, "0.00", "2.68"},  // the double is 2.67499999999999982236431605997495353221893310546875
      {12.345, "0.00", "12.35"},
      {999.995, "N2", "1,000.00"},
      {0.5, "0", "1"},
      {0.45, "0.0", "0.5"},
      // "#" shows no insignificant digit: zero is empty.
      {0, "#", ""},
      {0.4, "#", ""},
      {1234567, "#", "1234567"},
      {0.5, "#.##", ".5"},
      // A result that rounds to zero carries no sign.
      {-0.4, "0", "0"},
      {-0.001, "0.00", "0.00"},
      {-0.0, "N0", "0"},
      // Groups and decimals.
      {1234567.5, "N0", "1,234,568"},
      {-1234.565, "N2", "-1,234.57"},
      {1234.5, "N", "1,234.50"},
      {999, "N0", "999"},
      {-999999.5, "N0", "-1,000,000"},
      {1e20, "N0", "100,000,000,000,000,000,000"},
      {0.000123, "N2", "0.00"},
      {1234.5678, "#,##0.00", "1,234.57"},
      {1234.5, "F2", "1234.50"},
      {1234.5, "F0", "1235"},
      {-1234.5, "f", "-1234.50"},
      {1, "0.##", "1"},
      {1.5, "0.0#", "1.5"},
      {1.456, "0.0#", "1.46"},
      {7, "000", "007"},
      // Literal text around the number; the sign goes first.
      {5, "$0 'pts'", "$5 pts"},
      {-5, "$0 'pts'", "-$5 pts"},
      {12.5, "0.0\\%", "12.5%"},
      // Currency: the invariant culture's generic sign; a rounded zero is not negative.
      {1234.5, "C", "\xC2\xA4" "1,234.50"},
      {-0.125, "c2", "-\xC2\xA4" "0.13"},
      {-0.001, "C", "\xC2\xA4" "0.00"},
      {0.5, "F20", "0.50000000000000000000"},
      {kNaN, "N0", "NaN"},
      {-kInf, "0.00", "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value, c.pattern, Culture::Invariant()), c.expected)
        << c.value << " with \"" << c.pattern << "\"";
  }
}

TEST(FormatNumber, FloatsRoundOnTheirOwnShortestForm) {
  // The shortest digits of 1.005f are 1.005, an exact midpoint at two places, so it rounds away
  // from zero to 1.01.
  EXPECT_EQ(FormatNumber(1.005f, "0.00"), "1.01");
  // The same float widened to double has other shortest digits (1.0049999952316284).
  EXPECT_EQ(FormatNumber(static_cast<double>(1.005f), "0.00"), "1.00");
  EXPECT_EQ(FormatNumber(0.2f, "0.########"), "0.2");
}

TEST(FormatNumber, IntegersKeepEveryDigit) {
  // The magnitude is 9223372036854775808, one more than the largest int64, so negating it in the
  // signed type would overflow.
  EXPECT_EQ(FormatNumber(std::numeric_limits<std::int64_t>::min(), "N0"), "-9,223,372,036,854,775,808");
  // A detour through double would lose digits here, because a double carries about 17 significant
  // digits and this value has 20.
  EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max(), "#"), "18446744073709551615");
  EXPECT_EQ(FormatNumber(0, "#"), "");
  EXPECT_EQ(FormatNumber(1234, "0.00"), "1234.00");
  EXPECT_EQ(FormatNumber(-42, "N1"), "-42.0");
  EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max(), "x"), "ffffffffffffffff");
  // Hex shows the two's complement bits at the argument's own width, so an int8 of -1 is FF and
  // not FFFFFFFF.
  EXPECT_EQ(FormatNumber(std::int8_t{-1}, "X"), "FF");
  EXPECT_EQ(FormatNumber(0, "X3"), "000");
  EXPECT_EQ(FormatNumber(1234567, "C0"), "\xC2\xA4" "1,234,567");
}

TEST(FormatNumber, UsesTheCurrentCultureOfTheEngine) {
  // The second field is the decimal mark and the third the group separator, as 1.234.567,89 below
  // shows.
  const Culture german{"de-DE", ",", "."};
  EXPECT_EQ(FormatNumber(1234567.891, "N2", german), "1.234.567,89");
  EXPECT_EQ(FormatNumber(1234.5, "0.00", german), "1234,50");
  EXPECT_EQ(FormatNumber(-0.125, "0.00", german), "-0,13");
  {
    Engine e;
    EXPECT_EQ(Culture::Current().name, "");
    Culture::SetCurrent(german);
    EXPECT_EQ(FormatNumber(1234.5, "N1"), "1.234,5");
    EXPECT_EQ(FormatNumber(1234, "N0"), "1.234");
    EXPECT_EQ(FloatToString(0.5f), "0.5");  // files stay invariant
  }
  // The inner scope has ended the first engine by now, so this one shows that a culture set there
  // does not carry over.
  Engine next;
  EXPECT_EQ(Culture::Current(), Culture::Invariant());
  EXPECT_EQ(FormatNumber(1234.5, "N1"), "1,234.5");
}

TEST(FormatNumber, AnUnsupportedPatternIsReportedAndGivesTheShortestText) {
  Engine e;
  // The recorder needs the engine and must exist before the first bad pattern, or the count at the
  // end would come out short.
  testing::LogRecorder log(e);
  // "P0" and "A1" are standard patterns (a letter, then only digits), never literal text.
  const char* unsupported[] = {"0%", "0;(0)", "0.00E+0", "X", "0,",   "0.0.0", "0 x 0",
                               "'open", "P0", "P", "E2", "D", "A1", "F1000"};
  for (const char* pattern : unsupported) {
    EXPECT_EQ(FormatNumber(0.5, pattern), "0.5") << pattern;
    EXPECT_TRUE(log.Contains("FormatNumber: unsupported pattern \"" + std::string(pattern) + "\"")) << pattern;
  }
  // X is valid for an integer, so this call logs nothing, while 0.5 with the same pattern is among
  // the errors above.
  EXPECT_EQ(FormatNumber(0, "X"), "0");
  EXPECT_EQ(FormatNumber(-12, "P0"), "-12");
  // The 14 patterns of the array plus -12 with P0 make 15 errors, which also shows that a bad call
  // reports once.
  EXPECT_EQ(log.CountErrors(), std::size(unsupported) + 1);
}

TEST(FloatToString, GivesTheShortestRoundTripText) {
  struct Case {
    float value;
    const char* expected;
  };
  const Case cases[] = {
      {0.2f, "0.2"},          {100.0f, "100"},     {-1.5f, "-1.5"},
      {1e20f, "1e+20"},       {-0.0f, "-0"},       {7.038531e-26f, "7.038531e-26"},
      {3.4028235e38f, "3.4028235e+38"},           {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
  };
  // Unlike FormatNumber, this text keeps the sign of a negative zero, since dropping it would
  // break the round trip.
  for (const auto& c : cases) EXPECT_EQ(FloatToString(c.value), c.expected);
  EXPECT_EQ(DoubleToString(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(DoubleToString(-kInf), "-Infinity");
}

}  // namespace
}  // namespace engine
