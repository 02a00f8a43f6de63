#pragma once
// The preference file: one JSON object, key -> {"t": "i"|"f"|"s", "v": value}.
// Floats are written in their shortest form; NaN and the infinities, which JSON cannot
// hold as numbers, as the texts "NaN", "Infinity" and "-Infinity".
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PreferenceValue = std::variant<int, float, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

/// Entries read from a preference file, or why the file cannot be read.
struct PreferencesParse {
  bool ok = false;
  PreferenceMap entries;
  /// Empty when ok.
  std::string error;
};

/// Reads a whole preference file. Any text gives entries or an error; nothing half-read.
PreferencesParse ParsePreferences(std::string_view text);

/// The file text for a set of entries (keys in sorted order).
std::string SerializePreferences(const PreferenceMap& entries);

}  // namespace engine
