/*
 * Turns the SDK's callback-style erasure and dialog calls into tasks and runs them as one
 * sequence: take the cached eraser adapter, await the record, and if its state counts as an
 * erasure, create, initialise and show a notice. The start-up step and the player's request share
 * this sequence and differ in the backend call and the offerKeep flag. Errors are not caught here;
 * they reach whoever awaits the task.
 */
#include "framework/privacy/ErasureService.h"

#include "engine/async/Combinators.h"
#include "engine/async/CompletionSource.h"
#include "engine/core/errors.h"
#include "framework/backend/ISessionAdapter.h"
#include "framework/backend/PylonException.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/utils/CultureInfoAdapter.h"

namespace Corvane::Framework::Privacy {
namespace {

using Pylon::Eraser;
using Pylon::ErasureDialog;

// Follows provider, adapter and session in turn and throws at the first null, so a caller gets a
// non-null session or an exception.
std::shared_ptr<Pylon::Session> CurrentSession(const std::shared_ptr<TeskPylon::ISessionProvider>& provider) {
  if (!provider) throw engine::InvalidOperationException("No session provider");
  const auto adapter = provider->Get();
  auto session = adapter ? adapter->GetAdapter() : nullptr;
  if (!session) throw engine::InvalidOperationException("No session");
  return session;
}

}  // namespace

engine::Task<std::shared_ptr<IErasureAdapter>> EraserAdapter::RequestErasureAsync() {
  // The callbacks hold copies of the source and the local one ends with this method, so completion
  // relies on all copies sharing the state behind the returned task.
  engine::CompletionSource<std::shared_ptr<IErasureAdapter>> source;
  RequestErasure(
      [source](const Eraser::Erasure& erasure) mutable {
        source.TrySetResult(std::make_shared<ErasureAdapter>(erasure));
      },
      [source](Eraser::ErrorCode code, const std::string& message) mutable {
        source.TrySetException(TeskPylon::PylonException<Eraser::ErrorCode>(code, message));
      });
  return source.Task();
}

engine::Task<std::shared_ptr<IErasureAdapter>> EraserAdapter::GetErasureStateAsync() {
  engine::CompletionSource<std::shared_ptr<IErasureAdapter>> source;
  GetErasureState(
      [source](const Eraser::Erasure& erasure) mutable {
        source.TrySetResult(std::make_shared<ErasureAdapter>(erasure));
      },
      [source](Eraser::ErrorCode code, const std::string& message) mutable {
        // The exception keeps the eraser's own code type, so a caller can catch it apart from a
        // dialog's PylonException.
        source.TrySetException(TeskPylon::PylonException<Eraser::ErrorCode>(code, message));
      });
  return source.Task();
}

void EraserAdapter::CancelErasureAsync() {
  // Nobody waits for the outcome.
  CancelErasure([] {}, [](Eraser::ErrorCode, const std::string&) {});
}

void EraserProvider::Inject(engine::di::Container& container) {
  if (container.HasBinding<TeskPylon::ISessionProvider>()) {
    sessionProvider_ = container.Resolve<TeskPylon::ISessionProvider>();
  }
}

std::shared_ptr<IEraserAdapter> EraserProvider::Get() {
  // CurrentSession throws before cached_ is assigned, so a call without a session caches nothing
  // and the next call tries again. Once filled, the adapter stays on its session even if the
  // provider later returns another.
  if (!cached_) cached_ = std::make_shared<EraserAdapter>(std::make_unique<Eraser>(CurrentSession(sessionProvider_)));
  return cached_;
}

void EraserProvider::Dispose() {
  if (cached_) cached_->Dispose();
  // Without the reset, the next Get would return the disposed adapter; now it builds one on the
  // session of that moment.
  cached_.reset();
}

engine::Task<> ErasureDialogAdapter::InitializeAsync() {
  engine::CompletionSource<> source;
  dialog_->Initialize([source]() mutable { source.TrySetResult(); },
                      [source](ErasureDialog::ErrorCode code, const std::string& message) mutable {
                        source.TrySetException(TeskPylon::PylonException<ErasureDialog::ErrorCode>(code, message));
                      });
  return source.Task();
}

engine::Task<> ErasureDialogAdapter::ShowAsync(bool offerKeep) {
  engine::CompletionSource<> source;
  // Show takes no error callback, so the task stays pending until the dialog reports back.
  dialog_->Show([source]() mutable { source.TrySetResult(); }, offerKeep);
  return source.Task();
}

void ErasureDialogAdapterFactory::Inject(engine::di::Container& container) {
  if (container.HasBinding<TeskPylon::ISessionProvider>()) {
    sessionProvider_ = container.Resolve<TeskPylon::ISessionProvider>();
  }
  if (container.HasBinding<ICultureInfo>()) culture_ = container.Resolve<ICultureInfo>();
}

std::shared_ptr<IErasureDialogAdapter> ErasureDialogAdapterFactory::Create() {
  return std::make_shared<ErasureDialogAdapter>(
      std::make_unique<ErasureDialog>(CurrentSession(sessionProvider_), culture_ ? culture_->Name() : ""));
}

void ErasureService::Inject(engine::di::Container& container) {
  if (container.HasBinding<IEraserProvider>()) provider_ = container.Resolve<IEraserProvider>();
  // Resolved by the concrete factory type although the field holds the base, so a factory bound
  // only under the base is not picked up.
  if (container.HasBinding<ErasureDialogAdapterFactory>()) factory_ = container.Resolve<ErasureDialogAdapterFactory>();
}

// A finished erasure counts as well: StateSucceeded gives true just like StateScheduled, and a
// state outside these three gives false.
bool ErasureService::IsErasureState(IErasureAdapter::State state) {
  return state == IErasureAdapter::State::StateScheduled || state == IErasureAdapter::State::StateInProgress ||
         state == IErasureAdapter::State::StateSucceeded;
}

engine::Task<std::shared_ptr<IErasureAdapter>> ErasureService::ProcessErasureRequestsAsync(Operation operation) {
  // Needs provider_ to be set. A missing session throws inside the coroutine, so the error
  // surfaces when the task is awaited.
  std::shared_ptr<IEraserAdapter> adapter = provider_->Get();
  engine::Task<std::shared_ptr<IErasureAdapter>> query =
      operation == Operation::Request ? adapter->RequestErasureAsync() : adapter->GetErasureStateAsync();
  std::shared_ptr<IErasureAdapter> record = co_await query;
  if (IsErasureState(record->GetState())) {
    engine::Task<> notice = ShowErasureDialog(operation == Operation::Request);
    co_await notice;
  }
  // The record was read before the notice opened, so its state does not reflect what the player
  // did there.
  co_return record;
}

engine::Task<> ErasureService::ShowErasureDialog(bool offerKeep) {
  // Dropped afterwards, not disposed: a notice left open past the start-up limit still cancels.
  std::shared_ptr<IErasureDialogAdapter> dialog = factory_->Create();
  engine::Task<> initialize = dialog->InitializeAsync();
  // A failed initialisation leaves the coroutine here, so ShowAsync runs only on an initialised
  // dialog.
  co_await initialize;
  engine::Task<> show = dialog->ShowAsync(offerKeep);
  co_await show;
}

engine::Task<> ErasureService::StartAsync() {
  engine::Task<std::shared_ptr<IErasureAdapter>> core = ProcessErasureRequestsAsync(Operation::State);
  // One limit spans query and notice: a query taking 12 s leaves 18 s for the notice before the
  // awaited task fails.
  engine::Task<std::shared_ptr<IErasureAdapter>> limited = engine::Timeout(std::move(core), StartTimeoutSeconds);
  co_await limited;
}

engine::Task<std::shared_ptr<IErasureAdapter>> ErasureService::RequestErasureAsync() {
  return ProcessErasureRequestsAsync(Operation::Request);
}

engine::Task<bool> ErasureService::IsErasureRequested() {
  // Asks the backend anew on each call, with no notice and no time limit of its own.
  std::shared_ptr<IEraserAdapter> adapter = provider_->Get();
  engine::Task<std::shared_ptr<IErasureAdapter>> query = adapter->GetErasureStateAsync();
  const std::shared_ptr<IErasureAdapter> record = co_await query;
  co_return IsErasureState(record->GetState());
}

void ErasureService::Dispose() {
  if (provider_) provider_->Dispose();
}

}  // namespace Corvane::Framework::Privacy
