/*
 * Turns the callback-based tracking request into a task and repeats it until there is a decision;
 * StartAsync bypasses both and hands back a finished result.
 */
#include "framework/privacy/AppTrackingTransparencyService.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/errors.h"
#include "framework/privacy/pylon/Consents.h"

namespace Corvane::Framework::Privacy {

using Status = TrackingAuthorization::Status;

engine::Task<Status> AttDialogAdapter::InitializeAsync() {
  engine::CompletionSource<Status> source;
  // The callback holds its own copy of the source, because the local one is gone once this method
  // returns.
  Initialize([source](Status status) mutable { source.TrySetResult(status); });
  return source.Task();
}

engine::Task<Status> AppTrackingTransparencyService::StartAsync() {
  return engine::Task<Status>::FromResult(Status::Authorized);
}

engine::Task<Status> AppTrackingTransparencyService::ProcessAttApprovalAsync() {
  while (true) {
    // Each round makes a new adapter and holds it across the wait, so it is not destroyed while
    // the request is pending.
    std::shared_ptr<IAttDialogAdapter> adapter = factory_->Create();
    engine::Task<Status> request = adapter->InitializeAsync();
    const Status status = co_await request;
    switch (status) {
      case Status::NotDetermined: continue;
      case Status::Restricted:
      case Status::Denied:
      case Status::Authorized: co_return status;
    }
    throw engine::ArgumentOutOfRangeException("status", std::to_string(static_cast<int>(status)));
  }
}

bool PsaService::IsPaymentServicesActApplicable() const { return Pylon::Consents::IsPaymentServicesActApplicable(); }

}  // namespace Corvane::Framework::Privacy
