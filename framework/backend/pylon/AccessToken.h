#pragma once
#include <cstdint>
#include <string>

namespace Pylon {

struct AccessToken {
  std::string Token;
  /// Unix seconds.
  std::int64_t ExpiresAt = 0;

  /// Expired when the expiry is earlier than `nowUnixSeconds` (no margin).
  bool IsExpired(std::int64_t nowUnixSeconds) const { return ExpiresAt < nowUnixSeconds; }
  /// Against the engine's UTC clock.
  bool IsExpired() const;
};

}  // namespace Pylon
