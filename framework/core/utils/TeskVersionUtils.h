#pragma once
// Dotted-version comparison for the update gate ("1.2.10" is above "1.2.9").
#include <optional>
#include <string>

namespace Corvane::Framework {

class TeskVersionUtils {
 public:
  /// -1 when a is lower than b, 1 when higher, 0 when equal or when either text is missing or empty.
  static int CompareVersions(const std::optional<std::string>& a, const std::optional<std::string>& b);
  /// Ordinal equality; two missing texts are equal.
  static bool IsEqualVersion(const std::optional<std::string>& a, const std::optional<std::string>& b);
};

}  // namespace Corvane::Framework
