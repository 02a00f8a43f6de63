#pragma once
// The backend analytics service as the analytics facade sees it.
#include <string>

#include "framework/analytics/AnalyticsParameters.h"

namespace Corvane::Framework::TeskPylon {

class IPylonAnalyticsProvider {
 public:
  virtual ~IPylonAnalyticsProvider() = default;
  virtual bool IsReady() const = 0;
  /// Lost while the service has no client; carries the user properties as "up." parameters.
  virtual void TrackEvent(const std::string& eventName, const Analytics::AnalyticsParameters& parameter) = 0;
  virtual void TrackEvent(const std::string& eventName) = 0;
  /// Before the service is ready the first value given for a name waits and wins.
  virtual void SetUserProperty(const std::string& property, const Analytics::AnalyticsValue& value) = 0;
  virtual void SetUserProperties(const Analytics::AnalyticsParameters& param) = 0;
  /// "attribution_info" with the one parameter "event", once the service has its client.
  virtual void LogPostInstallEvent(const std::string& eventName) = 0;
};

}  // namespace Corvane::Framework::TeskPylon
