#pragma once
// The framework-wide counters kept in the preference store: the session count (one more at every
// framework start-up) and whether the user is still new (until a start-up first completes).
#include <cstdint>

namespace Corvane::Framework {

class TeskFrameworkData {
 public:
  static constexpr const char* SessionCountKey = "TeskFramework.SessionCountKey";
  static constexpr const char* IsNewUserKey = "TeskFramework.IsNewUser";

  /// 0 when never stored.
  static std::int32_t SessionCount();
  /// Stored at once.
  static void SetSessionCount(std::int32_t count);
  /// True while the stored flag is missing or 0.
  static bool IsNewUser();
  /// Marks the user as no longer new; only deleting the key makes them new again.
  static void Save();
};

}  // namespace Corvane::Framework
