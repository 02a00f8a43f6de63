/*
 * Gives the constant text name of a platform value.
 */
#include "framework/backend/Platform.h"

namespace Corvane::Framework::TeskPylon {

const char* ToString(Platform platform) {
  switch (platform) {
    case Platform::iOS: return "iOS";
    case Platform::Android: return "Android";
    case Platform::MacOS: return "MacOS";
    case Platform::Windows: return "Windows";
  }
  // Reached only by a number cast into the enum from outside its enumerators, such as 7.
  return "Unknown";
}

}  // namespace Corvane::Framework::TeskPylon
