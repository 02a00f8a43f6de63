#pragma once
// The backend SDK's session as far as the framework core reads it: the server clock. The
// stand-in's clock is whatever a test last set, per engine (0 until then).
#include <cstdint>

namespace Pylon {

class Session {
 public:
  /// The server clock in whole seconds; 0 while the backend has given no server time.
  static std::int64_t GetTime();
  /// Sets the server clock the stand-in reports, in milliseconds (0: none yet).
  static void SetServerTimeMilliseconds(std::int64_t milliseconds);
};

}  // namespace Pylon
