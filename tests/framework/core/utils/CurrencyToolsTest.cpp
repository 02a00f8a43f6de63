/*
 * Table tests for currency texts, decimal truncation, news dates and relative times. The functions
 * are static and keep no visible state, but formatting can depend on the engine's current culture
 * and relative times on its clock, so those tests create an engine and set it up before they call.
 */
#include "framework/core/utils/CurrencyTools.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/text/Cultures.h"

namespace Corvane::Framework {
namespace currency_tools_test {

using namespace std::chrono;

// The UTF-8 bytes of the no-break space, which some cultures put between amount and symbol; a
// plain space would not compare equal.
constexpr const char* kNbsp = "\xC2\xA0";

// Builds the expected value from calendar parts, with no time zone applied.
DateTime At(int y, unsigned m, unsigned d, int hh = 0, int mm = 0) {
  return DateTime(sys_days(year(y) / month(m) / day(d))) + hours(hh) + minutes(mm);
}

TEST(CurrencyTools, TryGetCurrencySymbolLooksTheCodeUpExactly) {
  engine::Engine engine;
  struct Case {
    const char* code;
    std::optional<std::string> symbol;
  };
  const Case cases[] = {
      {"EUR", "\xE2\x82\xAC"}, {"USD", "$"}, {"TRY", "\xE2\x82\xBA"}, {"eur", std::nullopt}, {"XYZ", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    // A value no lookup returns, which shows that a failed lookup leaves the output argument
    // alone. The lookup is case-sensitive: "eur" fails where "EUR" succeeds.
    std::string symbol = "untouched";
    const bool found = CurrencyTools::TryGetCurrencySymbol(c.code, symbol);
    EXPECT_EQ(found, c.symbol.has_value()) << c.code;
    EXPECT_EQ(symbol, c.symbol.value_or("untouched")) << c.code;
  }
}

// Unlike the symbol lookup, this one accepts codes in either case. Amounts are rounded to two
// decimals rather than cut: 0.005 gives 0,01 and -1.239 gives -1.24. For the pound the minus sign
// stands before the symbol.
TEST(CurrencyTools, FormatCurrencyUsesTheFirstCultureOfTheCurrency) {
  engine::Engine engine;
  struct Case {
    double amount;
    const char* code;
    std::string text;
  };
  const Case cases[] = {
      {1234.5, "USD", "$1,234.50"},
      {1234.5, "usd", "$1,234.50"},  // either case
      {-3, "GBP", "-\xC2\xA3" "3.00"},
      // Several regions use the euro; the first culture listed (German) formats it.
      {1234.5, "EUR", std::string("1.234,50") + kNbsp + "\xE2\x82\xAC"},
      {0.005, "BRL", std::string("R$") + kNbsp + "0,01"},
      {2.5, "XYZ", "2.50"},  // no culture uses it
      {-1.239, "", "-1.24"},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrencyTools::FormatCurrency(c.amount, c.code), c.text) << c.code;
}

TEST(CurrencyTools, FormatCurrencyFallsBackToTheCurrentCulture) {
  engine::Engine engine;
  for (const auto& specific : engine::SpecificCultures()) {
    if (specific.culture.name == "de-DE") engine::Culture::SetCurrent(specific.culture);
  }
  // The code is still unknown, but the decimal comma now comes from the German culture set above;
  // without that the result is "2.50".
  EXPECT_EQ(CurrencyTools::FormatCurrency(2.5, "XYZ"), "2,50");
}

// The results are compared exactly, so scaling errors would show. 0.29 * 100 is slightly below 29
// in binary, and plain truncation of that product would give 0.28. A negative precision cuts
// digits before the point: at -1, 123.456 becomes 120.
TEST(CurrencyTools, TruncateDecimalCutsTowardZero) {
  struct Case {
    double value;
    int precision;
    double expected;
  };
  const Case cases[] = {
      {2.5678, 2, 2.56}, {-2.5678, 2, -2.56}, {0.29, 2, 0.29},  {1.999, 0, 1.0},  {-0.001, 2, 0.0},
      {5.0, 3, 5.0},     {123.456, -1, 120.0}, {1e-7, 3, 0.0},  {99.99, 5, 99.99},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CurrencyTools::TruncateDecimal(c.value, c.precision), c.expected) << c.value << " @" << c.precision;
  }
}

TEST(CurrencyTools, ParseNewsDateTakesOnlyTheFourExactFormats) {
  struct Case {
    const char* text;
    std::optional<DateTime> date;
  };
  const Case cases[] = {
      {"05.03.24 14:30", At(2024, 3, 5, 14, 30)},
      {"05.03.24", At(2024, 3, 5)},
      {"05.03.1999 08:05", At(1999, 3, 5, 8, 5)},
      {"05.03.1999", At(1999, 3, 5)},
      {"29.02.24", At(2024, 2, 29)},
      {"01.01.29", At(2029, 1, 1)},  // two-digit years up to 29 are this century
      {"01.01.30", At(1930, 1, 1)},
      {"29.02.2023", std::nullopt},
      {"5.3.2024", std::nullopt},
      {"05.03.2024 24:00", std::nullopt},
      {"05.03.2024 ", std::nullopt},
      {" 05.03.2024", std::nullopt},
      {"2024-03-05", std::nullopt},
      {"   ", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrencyTools::ParseNewsDate(c.text), c.date) << '"' << c.text << '"';
}

TEST(CurrencyTools, GetRelativeTimeCountsWholeUnitsAgo) {
  engine::Engine engine;
  // Now is 2026-01-01 00:00:30 local time.
  constexpr std::int64_t kNowUs = (1767225600LL + 30) * 1000000LL;
  // The clock is fixed in microseconds, hence the factor of a million. The extra 30 s put today's
  // midnight just in the past, which is the "just now" case.
  engine.SetEpochUs(kNowUs);
  struct Case {
    const char* date;
    const char* text;
  };
  const Case cases[] = {
      {"01.01.2026", "just now"},           // 30 s
      {"02.01.2026", "just now"},           // in the future
      {"31.12.2025 23:59", "1 minute ago"},  // 90 s
      {"31.12.2025 23:58", "2 minutes ago"},
      {"31.12.2025 23:00", "1 hour ago"},
      {"31.12.2025 00:01", "23 hours ago"},
      {"31.12.2025", "1 day ago"},
      {"26.12.2025", "6 days ago"},
      {"22.12.2025", "1 week ago"},  // 10 days
      {"03.12.2025", "4 weeks ago"},  // 29 days
      {"03.11.2025", "1 month ago"},  // 59 days
      {"02.01.2025", "12 months ago"},  // 364 days
      {"27.11.2024", "1 year ago"},   // 400 days
      {"01.01.2016", "10 years ago"},
      {"", ""},
      {"yesterday", ""},
  };
  // Units are cut, not rounded: 90 s is 1 minute and 10 days are 1 week. The day counts fit months
  // of 30 and years of 365 days, so 59 days are still 1 month and 364 days are 12 months, not a
  // year.
  for (const auto& c : cases) EXPECT_EQ(CurrencyTools::GetRelativeTime(c.date), c.text) << c.date;
}

}  // namespace currency_tools_test
}  // namespace Corvane::Framework
