#pragma once
// Links the platform opens the application with: the one it was launched by and each one that
// arrives while it runs. Headless there is no platform to send them: the host sets the launch
// link before the start-up and raises arrivals itself (as tests do); each arrival is recorded.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace engine {

/// The current engine's link source (a facility; no launch link, no arrivals at start).
class DeepLinkSource : public Facility {
 public:
  explicit DeepLinkSource(Engine&) {}
  std::string launchLink;
  Event<const std::string&> activated;
  std::vector<std::string> activations;
};

class DeepLinks {
 public:
  /// The link the application was launched by, as the platform gave it; empty when none.
  static const std::string& LaunchLink();
  static void SetLaunchLink(std::string url);
  /// Raised with each link that arrives while the application runs.
  static Event<const std::string&>& Activated();
  /// A link arriving: recorded, then handed to every handler of Activated before it returns.
  static void Activate(const std::string& url);
  /// Every link that arrived under the current engine, oldest first.
  static const std::vector<std::string>& Activations();

 private:
  static DeepLinkSource& Source();
};

}  // namespace engine
