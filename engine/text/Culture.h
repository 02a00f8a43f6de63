#pragma once
// Number-formatting culture. The invariant one ("" name, '.' decimal, ',' groups) is the
// default; the current one is an engine setting, never the C locale.
#include <string>

#include "engine/core/Engine.h"

namespace engine {

struct Culture {
  /// "" for the invariant culture, else a name such as "de-DE".
  std::string name;
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  /// The invariant culture's is the generic currency sign.
  std::string currencySymbol = "\xC2\xA4";
  /// Where the symbol ('$') and the number without its sign ('n') go, for amounts at or above
  /// zero and for those below.
  std::string currencyPositivePattern = "$n";
  std::string currencyNegativePattern = "-$n";

  static const Culture& Invariant();
  /// The current engine's culture; the invariant one when no engine runs.
  static const Culture& Current();
  /// Sets the current engine's culture (it goes back to invariant with the engine).
  static void SetCurrent(Culture culture);

  friend bool operator==(const Culture&, const Culture&) = default;
};

/// The engine's current culture (a facility).
class CultureSettings : public Facility {
 public:
  explicit CultureSettings(Engine&) {}
  Culture current;
};

}  // namespace engine
