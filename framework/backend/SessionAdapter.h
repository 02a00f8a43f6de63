/*
 * Puts the ISessionAdapter interface in front of an SDK session, so that callers can work with
 * either callbacks or tasks. The session holds all the state; the adapter adds only a shared
 * pointer to it, set once in the constructor. Callback and Async forms of one operation reach the
 * same session method and differ only in how the outcome is reported.
 */
#pragma once
// Wraps one SDK session (its Dispose disposes the session) and bridges the callback calls to
// awaitables: the first callback completes the task, a failure as PylonException.
#include <memory>

#include "framework/backend/ISessionAdapter.h"

namespace Corvane::Framework::TeskPylon {

class SessionAdapter : public ISessionAdapter {
 public:
  // Takes a share in the session. It must not be null, since the forwarding methods call through
  // the pointer without a check.
  explicit SessionAdapter(std::shared_ptr<Pylon::Session> session) : session_(std::move(session)) {}

  bool IsAlive() const override;
  const Pylon::RemoteConfig& RemoteConfig() const override;
  void RegisterPlayer(SuccessCallback onSuccess, FailureCallback onFailure) override;
  void Login(const Pylon::NetworkCredentials& credentials, SuccessCallback onSuccess,
             FailureCallback onFailure) override;
  void Restore(SuccessCallback onSuccess, FailureCallback onFailure) override;
  void Restore(const std::string& refreshToken, SuccessCallback onSuccess, FailureCallback onFailure) override;
  void SetAttachRequestedCallback(Pylon::Session::AttachRequestedCallback callback) override;
  void Attach(const std::string& payload) override;
  std::string GetEncodedAppEnv() const override;
  std::uint64_t GetSessionId() const override;
  Pylon::AccessToken GetAccessToken() const override;
  std::string GetRefreshToken() const override;
  std::shared_ptr<IPlayerAdapter> GetCurrentPlayer() const override;
  void FindPlayers(Pylon::PlayerSearchType type, const std::vector<std::string>& ids,
                   Pylon::Session::FindPlayersSuccessCallback onSuccess, FailureCallback onFailure) override;
  void FindPlayer(const Pylon::NetworkCredentials& credentials, Pylon::Session::FindPlayerSuccessCallback onSuccess,
                  FailureCallback onFailure) override;
  void UpdateAccessToken(Pylon::Session::UpdateAccessTokenCallback onSuccess, FailureCallback onFailure) override;
  std::vector<std::string> GetRequestHeaders() const override;
  std::string GetAccessTokenString() const override;
  const Pylon::IdentitySessionParameters& GetParams() const override;
  std::optional<std::string> GetAccountId() const override;
  void SetProfileField(const std::string& field, engine::ordered_json value) override;
  void SetProfileFields(const std::map<std::string, engine::ordered_json>& fields) override;
  void ClearProfileFields() override;
  std::int64_t GetTime() const override;
  std::string GetEnvironment(const Pylon::IdentitySessionParameters& parameters) const override;
  // Gives out shared ownership of the wrapped session for code that needs the SDK type itself,
  // such as the event log. A holder can keep the session object alive after the adapter is gone,
  // though it may already be disposed by then.
  std::shared_ptr<Pylon::Session> GetAdapter() const override { return session_; }
  // A plain pointer passed on from the session; the caller does not own it and must not delete it.
  const Pylon::Session::FailureDetails* GetFailureDetails() const override;
  std::string GetProfileFieldsAsJsonString() const override;
  void Dispose() override;

  // The typed tasks complete with what the success callback received. An empty optional here is a
  // successful answer, distinct from a failure, which throws.
  engine::Task<std::optional<std::string>> FindPlayerAsync(const Pylon::NetworkCredentials& credentials) override;
  engine::Task<std::map<std::string, Pylon::OtherPlayer>> FindPlayersAsync(Pylon::PlayerSearchType type,
                                                                           std::vector<std::string> ids) override;
  // The bool tasks yield true or throw, so await them inside a try block rather than branching on
  // the value.
  engine::Task<bool> LoginAsync(const Pylon::NetworkCredentials& credentials) override;
  engine::Task<bool> RegisterPlayerAsync() override;
  engine::Task<bool> RestoreAsync() override;
  engine::Task<bool> RestoreAsync(std::string refreshToken) override;
  engine::Task<Pylon::AccessToken> UpdateAccessTokenAsync() override;

 private:
  // Not replaced after construction: a different session needs a new adapter.
  std::shared_ptr<Pylon::Session> session_;
};

}  // namespace Corvane::Framework::TeskPylon
