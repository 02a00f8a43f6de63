#pragma once
#include <cstdint>

namespace Corvane::Framework::TeskPylon {

enum class Platform : std::int32_t { iOS = 0, Android = 1, MacOS = 2, Windows = 3 };

/// "iOS", "Android", "MacOS", "Windows".
const char* ToString(Platform platform);

class PlatformHelper {
 public:
  /// The game ships for Android only.
  static Platform GetActivePlatform() { return Platform::Android; }
};

}  // namespace Corvane::Framework::TeskPylon
