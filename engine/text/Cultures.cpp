/*
 * Fills the table of specific cultures once, on the first call of SpecificCultures, and returns
 * that same vector by reference from then on. Make packs one row's strings into a Culture plus its
 * region and currency code.
 */
#include "engine/text/Cultures.h"

namespace engine {

namespace {

// No-break spaces keep a symbol and its amount on one line.
constexpr const char* kNbsp = "\xC2\xA0";
constexpr const char* kNarrowNbsp = "\xE2\x80\xAF";

// All eight parameters are strings, so the compiler accepts two swapped arguments; keep each row
// in this order.
SpecificCulture Make(std::string name, std::string region, std::string iso, std::string symbol, std::string decimal,
                     std::string group, std::string positive, std::string negative) {
  Culture culture;
  culture.name = std::move(name);
  culture.decimalSeparator = std::move(decimal);
  culture.groupSeparator = std::move(group);
  culture.currencySymbol = std::move(symbol);
  culture.currencyPositivePattern = std::move(positive);
  culture.currencyNegativePattern = std::move(negative);
  return SpecificCulture{std::move(culture), std::move(region), std::move(iso)};
}

std::vector<SpecificCulture> Build() {
  const std::string nbsp = kNbsp;
  // In the last two columns '$' and 'n' are placeholders for the symbol and the number: "$-n" with
  // CHF turns -5 into "CHF-5.00". New rows go in by name, since the list is promised in that
  // order.
  return {
      Make("de-CH", "CH", "CHF", "CHF", ".", "\xE2\x80\x99", "$" + nbsp + "n", "$-n"),
      Make("de-DE", "DE", "EUR", "\xE2\x82\xAC", ",", ".", "n" + nbsp + "$", "-n" + nbsp + "$"),
      Make("en-GB", "GB", "GBP", "\xC2\xA3", ".", ",", "$n", "-$n"),
      Make("en-US", "US", "USD", "$", ".", ",", "$n", "-$n"),
      Make("es-ES", "ES", "EUR", "\xE2\x82\xAC", ",", ".", "n" + nbsp + "$", "-n" + nbsp + "$"),
      Make("fr-FR", "FR", "EUR", "\xE2\x82\xAC", ",", kNarrowNbsp, "n" + nbsp + "$", "-n" + nbsp + "$"),
      Make("pt-BR", "BR", "BRL", "R$", ",", ".", "$" + nbsp + "n", "-$" + nbsp + "n"),
      Make("ru-RU", "RU", "RUB", "\xE2\x82\xBD", ",", nbsp, "n" + nbsp + "$", "-n" + nbsp + "$"),
      Make("tr-TR", "TR", "TRY", "\xE2\x82\xBA", ",", ".", "$n", "-$n"),
  };
}

}  // namespace

const std::vector<SpecificCulture>& SpecificCultures() {
  static const std::vector<SpecificCulture> cultures = Build();
  return cultures;
}

}  // namespace engine
