/*
 * Holds one SDK storage client on the player's session and passes text reads and writes on to it.
 * The load step creates the client and sets the ready flag; until then, and after Dispose, the
 * text calls answer with a failed result instead of reaching the SDK. The session must have been
 * created before the load step gets past its online check.
 */
#include "framework/backend/PylonStorageService.h"

#include "engine/core/Application.h"
#include "framework/backend/PylonSessionService.h"

namespace Corvane::Framework::TeskPylon {
namespace {

// The failure comes back as a value, a network-failure code plus an exception pointer, so awaiting
// a call made too early does not throw.
template <class R>
engine::Task<R> NotReady() {
  R result;
  result.Code = Pylon::Storage::ErrorCode::ErrorNetworkFailure;
  result.Exception = std::make_exception_ptr(engine::InvalidOperationException("The storage service is not ready"));
  co_return result;
}

}  // namespace

PylonStorageService::~PylonStorageService() {
  if (storage_) storage_->Dispose();
}

void PylonStorageService::Inject(engine::di::Container& container) {
  if (container.HasBinding<ISessionProvider>()) sessionProvider_ = container.Resolve<ISessionProvider>();
}

engine::Task<> PylonStorageService::LoadInitAsync() {
  if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable || ready_) co_return;
  if (storage_) storage_->Dispose();
  storage_.reset();
  // Get() throws when no session was created, which leaves ready_ false. The client stays on the
  // adapter obtained here; a session created later is picked up only after Dispose and another run
  // of this step.
  const auto adapter = sessionProvider_ ? sessionProvider_->Get() : nullptr;
  storage_ = std::make_shared<Pylon::Storage>(adapter ? adapter->GetAdapter() : nullptr,
                                              Pylon::Storage::Scope::ScopeClientWide);
  ready_ = true;
}

void PylonStorageService::Dispose() {
  if (storage_) storage_->Dispose();
  ready_ = false;
  storage_.reset();
}

engine::Task<Pylon::Storage::GetStorageResult> PylonStorageService::GetTextAsync(std::string key) {
  if (!ready_ || !storage_) return NotReady<Pylon::Storage::GetStorageResult>();
  return storage_->GetAsync(std::move(key));
}

engine::Task<Pylon::Storage::GetAccountStorageResult> PylonStorageService::GetTextAsync(
    std::vector<std::string> accountIds, std::string key) {
  if (!ready_ || !storage_) return NotReady<Pylon::Storage::GetAccountStorageResult>();
  return storage_->GetAsync(std::move(accountIds), std::move(key));
}

engine::Task<Pylon::Storage::SetStorageResult> PylonStorageService::SetTextAsync(
    std::string key, std::string value, Pylon::Storage::DataSetConflictCallback onConflict,
    Pylon::Storage::UploadMode uploadMode) {
  if (!ready_ || !storage_) return NotReady<Pylon::Storage::SetStorageResult>();
  return storage_->SetAsync(std::move(key), std::move(value), std::move(onConflict), uploadMode);
}

}  // namespace Corvane::Framework::TeskPylon
