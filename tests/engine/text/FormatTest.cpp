/*
 * Covers the text formatter from plain numbered arguments to number patterns inside an item. A
 * format that cannot be applied must not throw: the raw text comes back and one error is logged,
 * which the tests observe through a LogRecorder attached to an engine. The table-driven tests hold
 * their values in a variant and unpack it, so that each call sees the exact argument type.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

#include "engine/testing/LogRecorder.h"

namespace engine {
namespace {

TEST(Format, FillsNumberedArguments) {
  EXPECT_EQ(Format("Level {0}", 3), "Level 3");
  EXPECT_EQ(Format("{1} of {0}", 10, 2.5), "2.5 of 10");
  EXPECT_EQ(Format("level_index_{0}", std::string("a")), "level_index_a");
  // A float is written in its own shortest form. Widened to double first, 0.2f would show extra
  // digits such as 0.20000000298.
  EXPECT_EQ(Format("{0}", 0.2f), "0.2");
  EXPECT_EQ(Format("no braces"), "no braces");
}

TEST(Format, AnAuthoredFormatFmtRejectsComesBackRawWithAnError) {
  Engine e;
  testing::LogRecorder log(e);
  // With one argument given, "{1}" points past the list; the others have an open or stray brace,
  // an unknown pattern letter or a name in place of a number.
  const char* bad[] = {"Level {", "{1}", "{0:Q}", "{x}", "}"};
  for (const char* text : bad) {
    std::string out;
    EXPECT_NO_THROW(out = Format(text, 3)) << text;
    EXPECT_EQ(out, text);
    EXPECT_TRUE(log.Contains("Format: cannot format \"" + std::string(text) + "\"")) << text;
  }
  EXPECT_EQ(log.CountErrors(), 5u);
}

using Argument = std::variant<int, std::int64_t, std::uint8_t, double, float, std::string>;

// Visiting passes the held value on with its own type, which matters for the results: -1 as an int
// gives eight hex digits, and an int64 gives sixteen.
std::string FormatOne(const char* text, const Argument& value) {
  return std::visit([text](const auto& v) { return Format(text, v); }, value);
}

// Halves are rounded away from zero: 0.25 to one place gives 0.3 and -2.5 to none gives -3. The
// number after X is a least width, so 200 under X4 is padded to 00C8, while -1 under a bare X
// shows the full width of its type.
TEST(Format, APatternInAnItemIsANumberPattern) {
  struct Case {
    const char* text;
    Argument value;
    std::string expected;
  };
  // Taken from the culture itself, so the rows do not depend on which symbol the invariant culture
  // uses.
  const std::string currency = Culture::Invariant().currencySymbol;
  const Case cases[] = {
      {"{0:0.00}", 12.345, "12.35"},
      {"{0:F2}", 12.345, "12.35"},
      {"{0:F100}", 1.5, "1.5" + std::string(99, '0')},
      {"{0:N0}", 1234567.5, "1,234,568"},
      {"{0:N0}", 1234567, "1,234,567"},
      {"{0:n1}", 0.25f, "0.3"},
      {"{0:#,##0.0}", -1234.56, "-1,234.6"},
      {"{0:#}", 0, ""},
      {"{0:X2}", 10, "0A"},
      {"{0:x}", 255, "ff"},
      {"{0:X}", -1, "FFFFFFFF"},
      {"{0:X}", std::int64_t{-2}, "FFFFFFFFFFFFFFFE"},
      {"{0:X4}", std::uint8_t{200}, "00C8"},
      {"{0:C}", 1234.5, currency + "1,234.50"},
      {"{0:C0}", -2.5, "-" + currency + "3"},
      {"{0:c1}", 7, currency + "7.0"},
      {"Score: {0:N0} pts", 4200, "Score: 4,200 pts"},
      // Without a pattern a number is written as before.
      {"{0}", 2.5, "2.5"},
      {"{0}", 0.2f, "0.2"},
      {"{0}", -7, "-7"},
      {"{0}", std::uint8_t{200}, "200"},
  };
  Engine e;
  testing::LogRecorder log(e);
  for (const auto& c : cases) {
    EXPECT_EQ(FormatOne(c.text, c.value), c.expected) << c.text;
  }
  EXPECT_EQ(Format("{1:F1} of {0:N0}", 1000, 2.25), "2.3 of 1,000");
  EXPECT_EQ(log.CountErrors(), 0u);
}

// Some patterns fail by themselves, such as P0, and others because of the argument: X2 with 2.5,
// or N2 with a string. F1000 is refused although F100 is accepted above. Text around the item does
// not help: "Total {0:P1}!" comes back whole.
TEST(Format, AnUnsupportedNumberPatternGivesTheRawTextAndOneError) {
  struct Case {
    const char* text;
    Argument value;
  };
  const Case cases[] = {
      {"{0:P0}", 0.5},       {"{0:P}", 0.5},          {"{0:E2}", 12.345},   {"{0:D2}", 5},
      {"{0:X2}", 2.5},       {"{0:x}", 0.5f},         {"{0:F1000}", 1.0},   {"{0:0%}", 0.5},
      {"{0:.2f}", 1.5},      {"{0:>5}", 3},           {"{0:N2}", std::string("text")},
      {"Total {0:P1}!", 0.125},
  };
  Engine e;
  testing::LogRecorder log(e);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatOne(c.text, c.value), c.text);
    EXPECT_TRUE(log.Contains("Format: cannot format \"" + std::string(c.text) + "\""));
  }
  EXPECT_TRUE(log.Contains("unsupported number pattern \"P0\""));
  EXPECT_EQ(log.CountErrors(), std::size(cases)) << "one error per text, none from the number formatter too";
}

TEST(Format, NumberPatternsFollowTheCurrentCulture) {
  Engine e;
  // The fields after the name are the decimal separator, the group separator, the symbol and the
  // patterns for positive and negative amounts, where n is the number and $ the symbol. So -1234.5
  // becomes "-1.234,50", a space and the euro sign.
  Culture::SetCurrent(Culture{"de-DE", ",", ".", "\xE2\x82\xAC", "n $", "-n $"});
  EXPECT_EQ(Format("{0:C}", -1234.5), "-1.234,50 \xE2\x82\xAC");
  EXPECT_EQ(Format("{0:C0}", 3), "3 \xE2\x82\xAC");
  EXPECT_EQ(Format("{0:N2}", 1234.5), "1.234,50");
  // A custom pattern is written with a point whatever the culture; the point marks the decimal
  // place and comes out as the culture's comma.
  EXPECT_EQ(Format("{0:0.0}", 0.25f), "0,3");
}

}  // namespace
}  // namespace engine
