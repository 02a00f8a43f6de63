/*
 * Checks the table of specific cultures: first the shape of each entry's name, region and currency
 * code, then the currency text it yields through FormatNumber. The second test walks the table and
 * its own list side by side by index, so it leans on the name order that the first test verifies.
 * Adding a culture means adding a row here at the same place.
 */
#include "engine/text/Cultures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

// The UTF-8 bytes of the no-break space U+00A0, which looks like a plain space in a failure
// message but does not compare equal to one.
constexpr const char* kNbsp = "\xC2\xA0";

TEST(Cultures, EverySpecificCultureNamesItsRegionAndCurrency) {
  std::set<std::string> names;
  for (const auto& specific : SpecificCultures()) {
    const std::string& name = specific.culture.name;
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
    // Asserted so that the index and substr below stay within the name: two letters, a hyphen and
    // a two-letter region, as in "de-CH".
    ASSERT_EQ(name.size(), 5u) << name;
    EXPECT_EQ(name[2], '-') << name;
    EXPECT_EQ(name.substr(3), specific.regionName) << name;
    ASSERT_EQ(specific.isoCurrencySymbol.size(), 3u) << name;
    for (char c : specific.isoCurrencySymbol) EXPECT_TRUE(c >= 'A' && c <= 'Z') << name;
  }
  // is_sorted lets equal neighbours pass, so repeated names are caught by the set above and not by
  // this check.
  EXPECT_TRUE(std::is_sorted(SpecificCultures().begin(), SpecificCultures().end(),
                             [](const auto& a, const auto& b) { return a.culture.name < b.culture.name; }));
}

// The amount 1234.5 shows the group separator, the decimal separator and the padding to two places
// at once. Some literals are split in two because a hex escape takes in every hex digit that
// follows: without the break, "\x99" and "234" would be read as one escape.
TEST(Cultures, EachFormatsItsCurrency) {
  const struct {
    const char* name;
    std::string positive;
    std::string negative;
  } cases[] = {
      {"de-CH", std::string("CHF") + kNbsp + "1\xE2\x80\x99" "234.50", "CHF-1\xE2\x80\x99" "234.50"},
      {"de-DE", std::string("1.234,50") + kNbsp + "\xE2\x82\xAC", std::string("-1.234,50") + kNbsp + "\xE2\x82\xAC"},
      {"en-GB", "\xC2\xA3" "1,234.50", "-\xC2\xA3" "1,234.50"},
      {"en-US", "$1,234.50", "-$1,234.50"},
      {"es-ES", std::string("1.234,50") + kNbsp + "\xE2\x82\xAC", std::string("-1.234,50") + kNbsp + "\xE2\x82\xAC"},
      {"fr-FR", std::string("1\xE2\x80\xAF" "234,50") + kNbsp + "\xE2\x82\xAC",
       std::string("-1\xE2\x80\xAF" "234,50") + kNbsp + "\xE2\x82\xAC"},
      {"pt-BR", std::string("R$") + kNbsp + "1.234,50", std::string("-R$") + kNbsp + "1.234,50"},
      {"ru-RU", std::string("1") + kNbsp + "234,50" + kNbsp + "\xE2\x82\xBD",
       std::string("-1") + kNbsp + "234,50" + kNbsp + "\xE2\x82\xBD"},
      {"tr-TR", "\xE2\x82\xBA" "1.234,50", "-\xE2\x82\xBA" "1.234,50"},
  };
  // Guards the shared index: with unequal sizes the loop would leave a culture unchecked or read
  // past the table.
  ASSERT_EQ(std::size(cases), SpecificCultures().size());
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& culture = SpecificCultures()[i].culture;
    ASSERT_EQ(culture.name, cases[i].name);
    EXPECT_EQ(FormatNumber(1234.5, "C", culture), cases[i].positive) << culture.name;
    EXPECT_EQ(FormatNumber(-1234.5, "C", culture), cases[i].negative) << culture.name;
  }
}

}  // namespace
}  // namespace engine
