#pragma once
// The SDK session: the identity exchange with the backend (register, log in with a network
// credential, restore a stored player), the access token and its renewal for every
// authenticated request, request headers, profile fields and the server clock. Every callback
// runs on the main thread: answers come through the transport's poll, immediate failures through
// the main-thread queue, both after the call that caused them has returned.
//
// Sessions are shared: the framework's adapter and every SDK service built on a session keep it
// alive, so replacing the framework's session never disposes one that a service still uses.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/json/JsonValue.h"
#include "framework/backend/pylon/AccessToken.h"
#include "framework/backend/pylon/IdentitySessionParameters.h"
#include "framework/backend/pylon/Network.h"
#include "framework/backend/pylon/Player.h"
#include "framework/backend/pylon/Request.h"
#include "framework/backend/pylon/ServiceBase.h"

namespace Pylon {

/// The backend's SDK parameters: key to a bool, 32-bit or 64-bit integer, or text.
class RemoteConfig {
 public:
  using Value = std::variant<bool, std::int32_t, std::int64_t, std::string>;
  const std::map<std::string, Value>& Values() const { return values_; }
  /// False when the key is missing or holds another kind.
  template <class T>
  bool TryGetValue(const std::string& key, T& out) const {
    auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) return false;
    out = std::get<T>(it->second);
    return true;
  }
  void Set(std::string key, Value value) { values_[std::move(key)] = std::move(value); }
  void Clear() { values_.clear(); }

 private:
  std::map<std::string, Value> values_;
};

/// What a successful identity answer holds, read from its JSON text.
struct IdentityDocument {
  std::string AccessToken;
  std::string RefreshToken;
  std::uint64_t SessionId = 0;
  std::int64_t AccessTokenExpiresIn = 0;
  engine::ordered_json Player;
  /// Every "sdkConfiguration"."parameters" entry of a supported kind, in order.
  std::vector<std::pair<std::string, RemoteConfig::Value>> Parameters;
  /// The entries of other kinds, as their JSON text.
  std::vector<std::string> UnsupportedParameters;
  std::optional<std::int64_t> TimeSeconds;
  std::string TimeSignature;
  bool SdkDebugLoggingEnabled = false;

  /// Throws (FormatException) "Access token is missing in response", "Player's JSON payload is
  /// empty", or on members of the wrong kind; `requireIdentity` false reads a token refresh,
  /// which may leave the player out.
  static IdentityDocument Parse(const engine::ordered_json& json, bool requireIdentity = true);
};

class Session : public ServiceBase, public std::enable_shared_from_this<Session> {
  struct Key {};

 public:
  enum class ErrorCode : std::int32_t {
    ErrorInvalidParameters = 0,
    ErrorPlayerNotFound = 1,
    ErrorPlayerDeleted = 2,
    ErrorNotAvailable = 3,
    ErrorNetworkFailure = 4,
    ErrorSessionAlreadyInitialized = 5,
    ErrorBanned = 6,
    ErrorOtherReason = 7,
  };
  enum class InitializationStatus : std::int32_t { NotInitialized = 0, InProgress = 1, Initialized = 2 };

  struct FailureDetails {
    ErrorCode Code = ErrorCode::ErrorOtherReason;
    std::string Message;
    std::string ReasonCode;
    /// Unix milliseconds; none stands for the minimum date-time (no ban time given, or a
    /// negative one); kMaxDateTimeUnixMs for a ban without end ("bannedUntil" 0).
    std::optional<std::int64_t> BannedUntilUnixMs;
    std::string PlayerId;
    std::string CustomerId;

    /// Reads the members of a failed answer's body; a body that is not JSON gives empty details.
    static FailureDetails FromBody(ErrorCode code, std::string_view body);
  };

  using NewSessionSuccessCallback = std::function<void()>;
  using FailureCallback = std::function<void(ErrorCode)>;
  using UpdateAccessTokenCallback = std::function<void(const AccessToken&)>;
  using FindPlayersSuccessCallback = std::function<void(const std::map<std::string, OtherPlayer>&)>;
  /// None: no player has those credentials.
  using FindPlayerSuccessCallback = std::function<void(const std::optional<std::string>&)>;
  using AttachRequestedCallback = std::function<void()>;

  /// A new session (initialises the SDK application first).
  static std::shared_ptr<Session> Create(IdentitySessionParameters parameters);
  Session(Key, IdentitySessionParameters parameters);
  ~Session() override;

  // --- identity ------------------------------------------------------------------------------
  void RegisterPlayer(NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
  void Login(const NetworkCredentials& credentials, NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
  /// With the refresh token the registry holds.
  void Restore(NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
  void Restore(const std::string& refreshToken, NewSessionSuccessCallback onSuccess, FailureCallback onFailure);
  /// True when the registry holds a non-empty refresh token.
  static bool HasRestorableSession();
  void UpdateAccessToken(UpdateAccessTokenCallback onSuccess, FailureCallback onFailure);

  void SetAttachRequestedCallback(AttachRequestedCallback callback);
  void Attach(const std::string& payload);

  void FindPlayers(PlayerSearchType type, const std::vector<std::string>& ids, FindPlayersSuccessCallback onSuccess,
                   FailureCallback onFailure);
  void FindPlayer(const NetworkCredentials& credentials, FindPlayerSuccessCallback onSuccess, FailureCallback onFailure);

  /// Completes when the session is initialized (at once when it already is).
  engine::Task<> WaitForInitializationAsync(engine::CancellationToken token = {});

  // --- state ---------------------------------------------------------------------------------
  bool IsAlive() const { return !IsDisposed(); }
  InitializationStatus Status() const { return status_; }
  const RemoteConfig& GetRemoteConfig() const { return remoteConfig_; }
  AccessToken GetAccessToken() const;
  const std::string& GetAccessTokenString() const;
  const std::string& GetRefreshToken() const;
  std::uint64_t GetSessionId() const;
  const IdentitySessionParameters& GetParams() const;
  /// The value of the "Maltra-App-Env" header: Base64 of the app-environment JSON.
  const std::string& GetEncodedAppEnv() const;
  std::shared_ptr<Player> GetCurrentPlayer() const;
  /// The current player's id; none without a logged-in player.
  std::optional<std::string> GetAccountId() const;
  /// "Maltra-Access-Token: ..." (only with a token) and "Maltra-App-Env: ...".
  std::vector<std::string> GetRequestHeaders() const;
  /// The details of the failure being reported; null outside a failure callback.
  const FailureDetails* GetFailureDetails() const;

  void SetProfileField(const std::string& name, engine::ordered_json value);
  void SetProfileFields(const std::map<std::string, engine::ordered_json>& fields);
  void ClearProfileFields();
  std::string GetProfileFieldsAsJsonString() const;

  engine::Event<>& OnInitialized() { return onInitialized_; }
  engine::Event<std::string>& OnAccessTokenUpdated() { return onAccessTokenUpdated_; }

  // --- for the SDK's services ---------------------------------------------------------------
  /// An authenticated request: renews an expired token first, adds the session's headers,
  /// and after a 401 renews the token and sends once more (that answer is final).
  engine::Task<engine::net::HttpResult> SendAuthenticatedAsync(SdkRequest request,
                                                               engine::CancellationToken token = {});

  // --- static --------------------------------------------------------------------------------
  /// Server clock in Unix milliseconds; 0 while no verified server time has arrived.
  static std::int64_t GetTimeMillis();
  /// GetTimeMillis() / 1000.
  static std::int64_t GetTime();
  /// Sets the server clock so that it reads `milliseconds` now (0: unknown again).
  static void SetServerTimeMilliseconds(std::int64_t milliseconds);
  /// The "env" of identity requests for `parameters` (JSON text).
  static std::string GetEnvironment(const IdentitySessionParameters& parameters);
  /// The app-environment JSON text (before Base64); throws InvalidOperationException
  /// "Initialize the SDK first!" before the SDK application is initialized.
  static std::string GetAppEnvironment(const IdentitySessionParameters& parameters);
  /// The identity status table.
  static ErrorCode ErrorFromStatus(int status);
  static const char* ToString(ErrorCode code);

 using ServiceBase::Dispose;

 protected:
  void Dispose(bool disposing) override;

 private:
  enum class IdentityKind { Register, Login, Refresh };
  engine::Task<> IdentityAsync(IdentityKind kind, engine::ordered_json body, NewSessionSuccessCallback onSuccess,
                               FailureCallback onFailure);
  engine::Task<AccessToken> RefreshAccessTokenAsync();
  engine::Task<> UpdateAccessTokenAsync(UpdateAccessTokenCallback onSuccess, FailureCallback onFailure);
  engine::ordered_json IdentityBody() const;
  void ApplyIdentity(const IdentityDocument& document);
  void ApplyCommon(const IdentityDocument& document);
  void SetAccessToken(const std::string& token, std::int64_t expiresIn);
  void ReportFailure(ErrorCode code, std::string_view body, const FailureCallback& onFailure);
  void PostFailure(ErrorCode code, FailureCallback onFailure);
  void BecomeInitialized();
  bool CheckCallbacks(const void* onSuccess, const void* onFailure) const;
  void Log(const std::string& line) const;

  IdentitySessionParameters parameters_;
  std::string appEnv_;
  InitializationStatus status_ = InitializationStatus::NotInitialized;
  RemoteConfig remoteConfig_;
  std::uint64_t sessionId_ = 0;
  std::string accessToken_;
  std::int64_t accessTokenExpiry_ = 0;
  std::string refreshToken_;
  mutable std::shared_ptr<Player> player_;
  engine::ordered_json profileFields_ = engine::ordered_json::object();
  std::optional<FailureDetails> failureDetails_;
  AttachRequestedCallback attachRequested_;
  std::vector<engine::CompletionSource<AccessToken>> waitingForAttach_;
  engine::Event<> onInitialized_;
  engine::Event<std::string> onAccessTokenUpdated_;
  bool initializedRaised_ = false;
  bool serverLoggingEnabled_ = false;
};

}  // namespace Pylon

namespace Pylon {
/// The code's enumeration name, e.g. "ErrorBanned".
inline const char* PylonErrorName(Session::ErrorCode code) { return Session::ToString(code); }
inline const char* PylonErrorName(Player::ErrorCode code) { return Player::ToString(code); }
}  // namespace Pylon
