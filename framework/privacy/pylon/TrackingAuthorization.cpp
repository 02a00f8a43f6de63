/*
 * Completes a tracking request with a fixed status; holding alive_ weakly lets a Dispose before
 * the queued turn drop the answer.
 */
#include "framework/privacy/pylon/TrackingAuthorization.h"

#include "framework/backend/pylon/MainThreadQueue.h"

namespace Pylon {

void TrackingAuthorization::RequestAuthorization(std::function<void(Status)> onComplete) {
  std::weak_ptr<bool> alive = alive_;
  MainThreadQueue::Post([alive, onComplete = std::move(onComplete)] {
    if (alive.lock() && onComplete) onComplete(Status::Authorized);
  });
}

}  // namespace Pylon
