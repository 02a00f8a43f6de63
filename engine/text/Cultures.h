#pragma once
// The locale data the engine ships: the specific (language-region) cultures it knows, each with
// its region and the region's currency. A small fixed table of our own, listed by culture name,
// so currency texts are the same on every machine.
#include <string>
#include <vector>

#include "engine/text/Culture.h"

namespace engine {

struct SpecificCulture {
  /// Name ("de-DE"), separators, currency symbol and patterns.
  Culture culture;
  /// Two-letter region code ("DE").
  std::string regionName;
  /// The region's ISO 4217 currency code, upper case ("EUR").
  std::string isoCurrencySymbol;
};

/// Every specific culture the engine knows, by name; no neutral (language-only) culture.
const std::vector<SpecificCulture>& SpecificCultures();

}  // namespace engine
