/*
 * Checks how one configuration text is read as a boolean, a double or a 64-bit integer. Badly
 * formed text and numbers out of range raise different exceptions, and a missing text is treated
 * differently by the boolean and number readers.
 */
#include "framework/core/config/TeskConfigValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/text/Culture.h"

namespace Corvane::Framework {
namespace {

TEST(TeskConfigValue, ReadsTheBooleanWordsInAnyCase) {
  // Empty text is false. One trailing newline is tolerated, while the leading space in the next
  // test is not.
  const std::pair<const char*, bool> cases[] = {
      {"YES", true},  {"On", true}, {"1", true},   {"t", true},  {"TRUE", true}, {"y", true},      {"", false},
      {"off", false}, {"F", false}, {"No", false}, {"n", false}, {"0", false},   {"False", false}, {"yes\n", true},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(TeskConfigValue(text).BooleanValue(), expected) << text;
}

TEST(TeskConfigValue, AnyOtherBooleanTextIsAFormatErrorNamingIt) {
  for (const char* text : {"2", "maybe", " yes", "onn"}) {
    try {
      (void)TeskConfigValue(text).BooleanValue();
      // Reached only when nothing was thrown.
      ADD_FAILURE() << text;
    } catch (const engine::FormatException& e) {
      EXPECT_EQ(e.Message(), std::string("ConfigValue '") + text + "' is not a boolean value");
    }
  }
  // Missing text is not empty text: the empty one reads as false, the missing one throws.
  EXPECT_THROW((void)TeskConfigValue(std::nullopt).BooleanValue(), engine::ArgumentNullException);
}

TEST(TeskConfigValue, ReadsNumbersInTheInvariantCultureWhateverTheDeviceCulture) {
  engine::Engine engine;
  // With the two separators swapped, a reader that followed the current culture would not get 1.5
  // from "1.5".
  engine::Culture german;
  german.name = "de-DE";
  german.decimalSeparator = ",";
  german.groupSeparator = ".";
  engine::Culture::SetCurrent(german);

  // 1e-400 is too small for a double and becomes 0 without an error, whereas 1e400 in the next
  // test overflows.
  const std::pair<const char*, double> doubles[] = {
      {"1.5", 1.5}, {" -2.25 ", -2.25}, {"1,000.5", 1000.5}, {"1e3", 1000.0}, {".5", 0.5}, {"1e-400", 0.0},
  };
  for (const auto& [text, expected] : doubles) EXPECT_EQ(TeskConfigValue(text).DoubleValue(), expected) << text;
  EXPECT_EQ(TeskConfigValue("-Infinity").DoubleValue(), -std::numeric_limits<double>::infinity());
  // NaN is unequal to itself, so EXPECT_EQ could not be used.
  EXPECT_TRUE(std::isnan(TeskConfigValue("NaN").DoubleValue()));
  EXPECT_EQ(TeskConfigValue(std::nullopt).DoubleValue(), 0.0);

  EXPECT_EQ(TeskConfigValue("42").LongValue(), 42);
  EXPECT_EQ(TeskConfigValue(" -7 ").LongValue(), -7);
  EXPECT_EQ(TeskConfigValue("9223372036854775807").LongValue(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(TeskConfigValue("-9223372036854775808").LongValue(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(TeskConfigValue(std::nullopt).LongValue(), 0);
}

TEST(TeskConfigValue, TextsThatAreNoNumberOrOutOfRangeFail) {
  for (const char* text : {"abc", "1,5e", "", ".", "1.5.2", "--1"}) {
    EXPECT_THROW((void)TeskConfigValue(text).DoubleValue(), engine::FormatException) << text;
  }
  EXPECT_THROW((void)TeskConfigValue("1e400").DoubleValue(), engine::OverflowException);
  EXPECT_THROW((void)TeskConfigValue("-1e400").DoubleValue(), engine::OverflowException);

  // Integers allow no group separator, so "1,000" fails here although DoubleValue reads "1,000.5".
  for (const char* text : {"1.5", "1,000", "", "0x10", "12a"}) {
    EXPECT_THROW((void)TeskConfigValue(text).LongValue(), engine::FormatException) << text;
  }
  // The first two lie one step outside each end of the 64-bit range. They are well formed, hence
  // an overflow and not a format error.
  for (const char* text : {"9223372036854775808", "-9223372036854775809", "99999999999999999999999"}) {
    EXPECT_THROW((void)TeskConfigValue(text).LongValue(), engine::OverflowException) << text;
  }
}

}  // namespace
}  // namespace Corvane::Framework
