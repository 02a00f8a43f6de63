#pragma once
// The SDK's tracking authorisation. This platform has no system prompt: the status is always
// Authorized, and a request answers it through the main-thread queue unless disposed first.
#include <functional>
#include <memory>

#include "framework/privacy/TrackingAuthorization.h"

namespace Pylon {

class TrackingAuthorization {
 public:
  using Status = Corvane::Framework::Privacy::TrackingAuthorization::Status;

  static bool IsAvailable() { return false; }
  static Status GetStatus() { return Status::Authorized; }
  void RequestAuthorization(std::function<void(Status)> onComplete);
  void Dispose() { alive_.reset(); }

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Pylon
