#pragma once
// The framework's case conversions of identifiers (not the game template's text helpers).
// Case rules are invariant: only the ASCII letters A-Z and a-z change case, whatever the
// device's language, so keys built from these texts are the same everywhere.
#include <string>
#include <string_view>

namespace Corvane::Framework {

class StringExtensions {
 public:
  /// "_" between every lower-case letter and a following capital, then all lower case:
  /// playerLevelId -> player_level_id, ABTest -> abtest.
  static std::string CamelCaseToUnderlined(std::string_view value);
  /// The same with a blank: playerLevelId -> player level id.
  static std::string CamelCaseToSpaced(std::string_view value);
  /// Pieces between blanks; the first as it is, each later one capitalised and the rest lower
  /// case: "hello big WORLD" -> helloBigWorld.
  static std::string SpacedToCamelCase(std::string_view spacedString);
};

class StringUtils {
 public:
  /// "_" before every capital but the first character, then all lower case:
  /// LevelIdKey -> level_id_key, ABTest -> a_b_test.
  static std::string PascalCaseToSnakeCase(std::string_view value);
};

}  // namespace Corvane::Framework
