#pragma once
// The backend SDK's event log as the backend analytics service uses it; the backend module
// makes it on the current session.
#include <functional>
#include <memory>
#include <string>

#include "framework/analytics/AnalyticsParameters.h"

namespace Corvane::Framework::TeskPylon {

class IPylonEventLog {
 public:
  virtual ~IPylonEventLog() = default;
  virtual void Log(const std::string& eventName, const Analytics::AnalyticsParameters& parameters) = 0;
  /// Once a frame.
  virtual void Update() = 0;
  virtual void OnBackground() = 0;
  virtual void OnQuit() = 0;
};

/// Makes the event log on the current session; null without one.
struct PylonEventLogFactory {
  std::function<std::unique_ptr<IPylonEventLog>()> Create;
};

}  // namespace Corvane::Framework::TeskPylon
