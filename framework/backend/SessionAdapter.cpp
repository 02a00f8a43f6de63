/*
 * Forwards calls to one SDK session and adds awaitable forms of the calls that answer through
 * callbacks. A plain call hands its arguments and callbacks to `session_` unchanged. An Async call
 * makes a CompletionSource, gives the session callbacks that hold copies of it, and returns the
 * task at once; the task ends when the session calls one of them. Calls whose success carries no
 * value share Bridge, those with a typed result build their own source, and both kinds take their
 * failure callback from FailWith.
 */
#include "framework/backend/SessionAdapter.h"

#include "engine/async/CompletionSource.h"
#include "framework/backend/PlayerAdapter.h"
#include "framework/backend/PylonException.h"

namespace Corvane::Framework::TeskPylon {
namespace {

using ErrorCode = Pylon::Session::ErrorCode;

// The failure half of every bridge: the first callback wins.
template <class T>
Pylon::Session::FailureCallback FailWith(engine::CompletionSource<T> source) {
  // The error code travels inside PylonException<ErrorCode>, so an awaiting caller catches that
  // type instead of getting a failure value. The lambda owns a copy of the source, which keeps it
  // usable after the calling method has returned. It is `mutable` so that TrySetException can be
  // called on that captured copy.
  return [source](ErrorCode code) mutable { source.TrySetException(PylonException<ErrorCode>(code)); };
}

// Turns a success/failure callback pair into a task. `call` is invoked once, before Bridge
// returns, and receives the two callbacks to pass to the session. Success yields true and failure
// throws at the await, so the task never yields false and callers need no test of its value.
// TrySetResult and TrySetException let a second callback pass without effect: if success comes
// first, a later failure does not change the result.
template <class Call>
engine::Task<bool> Bridge(Call&& call) {
  engine::CompletionSource<bool> source;
  auto task = source.Task();
  call([source]() mutable { source.TrySetResult(true); }, FailWith(source));
  return task;
}

}  // namespace

bool SessionAdapter::IsAlive() const { return session_->IsAlive(); }
// The reference is the session's own, with no copy made here, so take a copy of anything that must
// outlive the session.
const Pylon::RemoteConfig& SessionAdapter::RemoteConfig() const { return session_->GetRemoteConfig(); }
void SessionAdapter::RegisterPlayer(SuccessCallback onSuccess, FailureCallback onFailure) {
  session_->RegisterPlayer(std::move(onSuccess), std::move(onFailure));
}
void SessionAdapter::Login(const Pylon::NetworkCredentials& credentials, SuccessCallback onSuccess,
                           FailureCallback onFailure) {
  session_->Login(credentials, std::move(onSuccess), std::move(onFailure));
}
void SessionAdapter::Restore(SuccessCallback onSuccess, FailureCallback onFailure) {
  session_->Restore(std::move(onSuccess), std::move(onFailure));
}
void SessionAdapter::Restore(const std::string& refreshToken, SuccessCallback onSuccess, FailureCallback onFailure) {
  session_->Restore(refreshToken, std::move(onSuccess), std::move(onFailure));
}
void SessionAdapter::SetAttachRequestedCallback(Pylon::Session::AttachRequestedCallback callback) {
  session_->SetAttachRequestedCallback(std::move(callback));
}
void SessionAdapter::Attach(const std::string& payload) { session_->Attach(payload); }
std::string SessionAdapter::GetEncodedAppEnv() const { return session_->GetEncodedAppEnv(); }
std::uint64_t SessionAdapter::GetSessionId() const { return session_->GetSessionId(); }
Pylon::AccessToken SessionAdapter::GetAccessToken() const { return session_->GetAccessToken(); }
std::string SessionAdapter::GetRefreshToken() const { return session_->GetRefreshToken(); }
std::shared_ptr<IPlayerAdapter> SessionAdapter::GetCurrentPlayer() const {
  // Each call wraps the session's current player in a new PlayerAdapter, so two calls give
  // different pointers even for the same player. Compare players by their content, not by adapter
  // address.
  return std::make_shared<PlayerAdapter>(session_->GetCurrentPlayer());
}
void SessionAdapter::FindPlayers(Pylon::PlayerSearchType type, const std::vector<std::string>& ids,
                                 Pylon::Session::FindPlayersSuccessCallback onSuccess, FailureCallback onFailure) {
  session_->FindPlayers(type, ids, std::move(onSuccess), std::move(onFailure));
}
void SessionAdapter::FindPlayer(const Pylon::NetworkCredentials& credentials,
                                Pylon::Session::FindPlayerSuccessCallback onSuccess, FailureCallback onFailure) {
  session_->FindPlayer(credentials, std::move(onSuccess), std::move(onFailure));
}
void SessionAdapter::UpdateAccessToken(Pylon::Session::UpdateAccessTokenCallback onSuccess,
                                       FailureCallback onFailure) {
  session_->UpdateAccessToken(std::move(onSuccess), std::move(onFailure));
}
std::vector<std::string> SessionAdapter::GetRequestHeaders() const { return session_->GetRequestHeaders(); }
std::string SessionAdapter::GetAccessTokenString() const { return session_->GetAccessTokenString(); }
const Pylon::IdentitySessionParameters& SessionAdapter::GetParams() const { return session_->GetParams(); }
std::optional<std::string> SessionAdapter::GetAccountId() const { return session_->GetAccountId(); }
void SessionAdapter::SetProfileField(const std::string& field, engine::ordered_json value) {
  session_->SetProfileField(field, std::move(value));
}
void SessionAdapter::SetProfileFields(const std::map<std::string, engine::ordered_json>& fields) {
  session_->SetProfileFields(fields);
}
void SessionAdapter::ClearProfileFields() { session_->ClearProfileFields(); }
// Static on the session class, so the value does not depend on the wrapped session. It is the
// stored server time in whole seconds, rounded down: 1999 ms gives 1. Before a server time is set,
// or with no current engine, it is 0.
std::int64_t SessionAdapter::GetTime() const { return Pylon::Session::GetTime(); }
std::string SessionAdapter::GetEnvironment(const Pylon::IdentitySessionParameters& parameters) const {
  return Pylon::Session::GetEnvironment(parameters);
}
const Pylon::Session::FailureDetails* SessionAdapter::GetFailureDetails() const {
  return session_->GetFailureDetails();
}
std::string SessionAdapter::GetProfileFieldsAsJsonString() const { return session_->GetProfileFieldsAsJsonString(); }
// `session_` is not reset, so GetAdapter still returns the same session after this call. Everyone
// who shares the session is affected, not just this adapter.
void SessionAdapter::Dispose() { session_->Dispose(); }

engine::Task<std::optional<std::string>> SessionAdapter::FindPlayerAsync(
    const Pylon::NetworkCredentials& credentials) {
  // Bridge carries only a bool, so a call with a typed result needs a source of its own.
  engine::CompletionSource<std::optional<std::string>> source;
  auto task = source.Task();
  // An empty id is passed on as a normal result: the task completes with an empty optional, and
  // only the failure callback makes it throw. Callers have to handle both cases.
  session_->FindPlayer(
      credentials, [source](const std::optional<std::string>& id) mutable { source.TrySetResult(id); },
      FailWith(source));
  return task;
}

engine::Task<std::map<std::string, Pylon::OtherPlayer>> SessionAdapter::FindPlayersAsync(
    Pylon::PlayerSearchType type, std::vector<std::string> ids) {
  engine::CompletionSource<std::map<std::string, Pylon::OtherPlayer>> source;
  auto task = source.Task();
  // The players arrive by const reference, and the captured source hands the map on to the task,
  // so the awaiting caller does not depend on the session's reference. The map is passed as
  // received, with no check that each id in `ids` has an entry.
  session_->FindPlayers(
      type, ids,
      [source](const std::map<std::string, Pylon::OtherPlayer>& players) mutable { source.TrySetResult(players); },
      FailWith(source));
  return task;
}

engine::Task<bool> SessionAdapter::LoginAsync(const Pylon::NetworkCredentials& credentials) {
  // Capturing by reference works because Bridge runs this lambda before it returns, while
  // `credentials` is still in scope. The callbacks that outlive the call capture the source by
  // value instead.
  return Bridge([&](auto onSuccess, auto onFailure) {
    session_->Login(credentials, std::move(onSuccess), std::move(onFailure));
  });
}
engine::Task<bool> SessionAdapter::RegisterPlayerAsync() {
  return Bridge([&](auto onSuccess, auto onFailure) {
    session_->RegisterPlayer(std::move(onSuccess), std::move(onFailure));
  });
}
engine::Task<bool> SessionAdapter::RestoreAsync() {
  return Bridge(
      [&](auto onSuccess, auto onFailure) { session_->Restore(std::move(onSuccess), std::move(onFailure)); });
}
engine::Task<bool> SessionAdapter::RestoreAsync(std::string refreshToken) {
  // `refreshToken` is this method's own copy and lives until Bridge has returned, which covers the
  // Restore call. Nothing that runs later refers to it.
  return Bridge([&](auto onSuccess, auto onFailure) {
    session_->Restore(refreshToken, std::move(onSuccess), std::move(onFailure));
  });
}
engine::Task<Pylon::AccessToken> SessionAdapter::UpdateAccessTokenAsync() {
  engine::CompletionSource<Pylon::AccessToken> source;
  auto task = source.Task();
  // The task yields the token given to the callback, so a caller can use it directly without a
  // following GetAccessToken call.
  session_->UpdateAccessToken([source](const Pylon::AccessToken& token) mutable { source.TrySetResult(token); },
                              FailWith(source));
  return task;
}

}  // namespace Corvane::Framework::TeskPylon
