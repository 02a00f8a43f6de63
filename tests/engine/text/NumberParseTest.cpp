/*
 * Checks the parsing of doubles and 64-bit integers from text in the invariant form, whatever
 * culture the engine has. The Try functions answer with a bool, while the Parse functions throw
 * and tell malformed text from a value out of range. Both are run over the same integer table, so
 * the two ways of reporting have to agree.
 */
#include "engine/text/NumberParse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/errors.h"
#include "engine/text/Culture.h"

namespace engine {
namespace {

TEST(NumberParse, DoublesInTheInvariantForm) {
  struct Case {
    const char* text;
    std::optional<double> expected;  // nullopt: not a number
  };
  const Case cases[] = {
      {"1.5", 1.5},
      {" -2.5e3 ", -2500.0},
      {"+0.25", 0.25},
      {"1,234.5", 1234.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"1E-2", 0.01},
      {"1e-400", 0.0},
      {"0e999999999999", 0.0},
      {"Infinity", std::numeric_limits<double>::infinity()},
      {"-Infinity", -std::numeric_limits<double>::infinity()},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {",5", std::nullopt},
      {"1,5.", 15.0},  // ',' is always the thousands separator here
      {"e5", std::nullopt},
      {"1e", std::nullopt},
      {"0x10", std::nullopt},
      {"1 000", std::nullopt},
      {"inf", std::nullopt},
      {"1e400", std::nullopt},
      {"-", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -123, so finding it after a failure shows that the output was left untouched.
    double value = -123;
    const bool ok = TryParseDouble(c.text, value);
    EXPECT_EQ(ok, c.expected.has_value());
    if (c.expected) EXPECT_EQ(value, *c.expected);
    else EXPECT_EQ(value, -123);
  }
  double nan = 0;
  // NaN has its own check because it compares unequal even to itself, so a table row with
  // EXPECT_EQ could not pass.
  EXPECT_TRUE(TryParseDouble("NaN", nan));
  EXPECT_TRUE(std::isnan(nan));
}

TEST(NumberParse, ParseDoubleTellsBadTextFromOverflow) {
  EXPECT_THROW(ParseDouble("12abc"), FormatException);
  EXPECT_THROW(ParseDouble("1e400"), OverflowException);
  EXPECT_THROW(ParseDouble("-1e400"), OverflowException);
  // This lies below the smallest normal double, about 2.2e-308, and must still parse as a
  // subnormal instead of becoming zero or an error.
  EXPECT_EQ(ParseDouble("1e-310"), 1e-310);
  // The engine's culture never changes what parses.
  Engine e;
  // With these separators a culture-aware parser could take the point in "1.5" for grouping and
  // read 15.
  Culture::SetCurrent(Culture{"de-DE", ",", "."});
  EXPECT_EQ(ParseDouble("1.5"), 1.5);
}

TEST(NumberParse, Int64WithOverflowAndFormatErrors) {
  struct Case {
    const char* text;
    std::int64_t value;
    const char* error;  // "" ok, "format", "overflow"
  };
  // Integers take no thousands separator, unlike doubles, so "1,000" is a format error. The
  // overflow rows start one step past either limit.
  const Case cases[] = {
      {"42", 42, ""},
      {" -7 ", -7, ""},
      {"+7", 7, ""},
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max(), ""},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min(), ""},
      {"9223372036854775808", 0, "overflow"},
      {"-9223372036854775809", 0, "overflow"},
      {"99999999999999999999999", 0, "overflow"},
      {"", 0, "format"},
      {"-", 0, "format"},
      {"1,000", 0, "format"},
      {"1.5", 0, "format"},
      {"12a", 0, "format"},
      {"- 1", 0, "format"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::int64_t value = 0;
    EXPECT_EQ(TryParseInt64(c.text, value), std::string(c.error).empty());
    // Wrapping the field in std::string compares the characters; == on two char pointers would
    // compare addresses.
    if (std::string(c.error) == "overflow") {
      EXPECT_THROW(ParseInt64(c.text), OverflowException);
    } else if (std::string(c.error) == "format") {
      EXPECT_THROW(ParseInt64(c.text), FormatException);
    } else {
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(ParseInt64(c.text), c.value);
    }
  }
  try {
    ParseInt64("x1");
  } catch (const FormatException& e) {
    EXPECT_EQ(e.Message(), "The input string 'x1' was not in a correct format.");
  }
}

}  // namespace
}  // namespace engine
