/*
 * Splits a backend session into three interfaces: the awaitable sign-in and lookup operations, the
 * session itself, which adds callback forms of those operations plus tokens and profile fields,
 * and the player behind it. One session object thus offers both calling styles over the same SDK
 * session. GetCurrentPlayer leads to the player and GetAdapter to the raw session, and both hand
 * out shared objects, so a Dispose reaches beyond the adapter it is called on.
 */
#pragma once
// The framework's view of one SDK session and its current player. Every member forwards to the
// SDK; the awaitable forms fail with PylonException<Pylon::Session::ErrorCode>.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"
#include "framework/backend/pylon/Session.h"

namespace Corvane::Framework::TeskPylon {

// Adapters from separate GetCurrentPlayer calls wrap one SDK player, so Dispose on one of them
// ends the player for the others too.
class IPlayerAdapter {
 public:
  virtual ~IPlayerAdapter() = default;
  virtual void AddNetwork(const Pylon::NetworkCredentials& credentials, bool acquireIfUsed,
                          Pylon::Player::SuccessCallback onSuccess, Pylon::Player::FailureCallback onFailure) = 0;
  virtual void AddNetwork(const Pylon::NetworkCredentials& credentials, Pylon::Player::SuccessCallback onSuccess,
                          Pylon::Player::FailureCallback onFailure) = 0;
  virtual void RemoveNetwork(Pylon::NetworkProvider network, Pylon::Player::SuccessCallback onSuccess,
                             Pylon::Player::FailureCallback onFailure) = 0;
  virtual std::string GetPlayerId() const = 0;
  virtual std::string GetCustomerId() const = 0;
  virtual std::map<Pylon::NetworkProvider, std::string> GetNetworks() const = 0;
  virtual Pylon::PlayerData GetData() const = 0;
  // GetData returns a value, so edits to it have to be passed here to take effect; the outcome
  // arrives through the callbacks.
  virtual void SetData(const Pylon::PlayerData& data, Pylon::Player::SuccessCallback onSuccess,
                       Pylon::Player::FailureCallback onFailure) = 0;
  virtual bool IsMigrated() const = 0;
  /// Disposes the SDK player.
  virtual void Dispose() = 0;
};

// Each method pairs with a callback method of ISessionAdapter. Failure surfaces as an exception at
// the await, so code that needs GetFailureDetails should use the callback form instead.
class IAsyncSessionAdapter {
 public:
  virtual ~IAsyncSessionAdapter() = default;
  /// The player id, none when no player has those credentials.
  virtual engine::Task<std::optional<std::string>> FindPlayerAsync(const Pylon::NetworkCredentials& credentials) = 0;
  // The ids are taken by value, so the task owns them and the caller's vector may go away before
  // it finishes.
  virtual engine::Task<std::map<std::string, Pylon::OtherPlayer>> FindPlayersAsync(
      Pylon::PlayerSearchType type, std::vector<std::string> ids) = 0;
  // The credentials come by reference and must live until the task is done. A temporary written
  // inside the co_await expression lasts long enough; one passed to a task that is stored and
  // awaited later does not.
  virtual engine::Task<bool> LoginAsync(const Pylon::NetworkCredentials& credentials) = 0;
  virtual engine::Task<bool> RegisterPlayerAsync() = 0;
  virtual engine::Task<bool> RestoreAsync() = 0;
  virtual engine::Task<bool> RestoreAsync(std::string refreshToken) = 0;
  virtual engine::Task<Pylon::AccessToken> UpdateAccessTokenAsync() = 0;
};

class ISessionAdapter : public IAsyncSessionAdapter {
 public:
  using SuccessCallback = Pylon::Session::NewSessionSuccessCallback;
  using FailureCallback = Pylon::Session::FailureCallback;

  virtual bool IsAlive() const = 0;
  virtual const Pylon::RemoteConfig& RemoteConfig() const = 0;
  // RegisterPlayer, Login and both Restore forms take the same callback types, so one pair of
  // handlers can serve every way into a session. Inside onFailure, copy what is needed from
  // GetFailureDetails before returning.
  virtual void RegisterPlayer(SuccessCallback onSuccess, FailureCallback onFailure) = 0;
  virtual void Login(const Pylon::NetworkCredentials& credentials, SuccessCallback onSuccess,
                     FailureCallback onFailure) = 0;
  virtual void Restore(SuccessCallback onSuccess, FailureCallback onFailure) = 0;
  virtual void Restore(const std::string& refreshToken, SuccessCallback onSuccess, FailureCallback onFailure) = 0;
  virtual void SetAttachRequestedCallback(Pylon::Session::AttachRequestedCallback callback) = 0;
  virtual void Attach(const std::string& payload) = 0;
  virtual std::string GetEncodedAppEnv() const = 0;
  virtual std::uint64_t GetSessionId() const = 0;
  // A value, so a caller that keeps it should read it again after UpdateAccessToken.
  virtual Pylon::AccessToken GetAccessToken() const = 0;
  virtual std::string GetRefreshToken() const = 0;
  /// A new adapter on every call, over the same SDK player.
  virtual std::shared_ptr<IPlayerAdapter> GetCurrentPlayer() const = 0;
  virtual void FindPlayers(Pylon::PlayerSearchType type, const std::vector<std::string>& ids,
                           Pylon::Session::FindPlayersSuccessCallback onSuccess, FailureCallback onFailure) = 0;
  virtual void FindPlayer(const Pylon::NetworkCredentials& credentials,
                          Pylon::Session::FindPlayerSuccessCallback onSuccess, FailureCallback onFailure) = 0;
  virtual void UpdateAccessToken(Pylon::Session::UpdateAccessTokenCallback onSuccess, FailureCallback onFailure) = 0;
  virtual std::vector<std::string> GetRequestHeaders() const = 0;
  virtual std::string GetAccessTokenString() const = 0;
  // A reference, as with RemoteConfig: copy whatever must outlive the session.
  virtual const Pylon::IdentitySessionParameters& GetParams() const = 0;
  /// The current player's id, none without one.
  virtual std::optional<std::string> GetAccountId() const = 0;
  // Takes any JSON value, not just text; an object keeps its keys in insertion order, so b stays
  // before a if added first. No result comes back.
  virtual void SetProfileField(const std::string& field, engine::ordered_json value) = 0;
  virtual void SetProfileFields(const std::map<std::string, engine::ordered_json>& fields) = 0;
  virtual void ClearProfileFields() = 0;
  /// The SDK's server clock in seconds (0 while unknown).
  virtual std::int64_t GetTime() const = 0;
  virtual std::string GetEnvironment(const Pylon::IdentitySessionParameters& parameters) const = 0;
  /// The wrapped SDK session, for building the other SDK services on it.
  virtual std::shared_ptr<Pylon::Session> GetAdapter() const = 0;
  /// Present only inside a failure callback.
  virtual const Pylon::Session::FailureDetails* GetFailureDetails() const = 0;
  virtual std::string GetProfileFieldsAsJsonString() const = 0;
  /// Disposes the SDK session (services holding it see it disposed).
  virtual void Dispose() = 0;
};

}  // namespace Corvane::Framework::TeskPylon
