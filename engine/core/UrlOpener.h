#pragma once
// Opening an address with the system's handler. Headless, nothing is opened: each address is
// recorded per engine, so tests and the app can see what would have been shown.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

/// The current engine's opened addresses (a facility; none at start).
class UrlOpenerState : public Facility {
 public:
  explicit UrlOpenerState(Engine&) {}
  std::vector<std::string> opened;
};

class UrlOpener {
 public:
  /// Records `url` as opened.
  static void Open(std::string url);
  /// Every address opened under the current engine, oldest first.
  static const std::vector<std::string>& Opened();
};

}  // namespace engine
