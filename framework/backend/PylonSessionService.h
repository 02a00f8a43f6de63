#pragma once
// The player session, the "pylon_session" loading step: creates the SDK session, restores the
// stored player or registers a new one (retrying without limit: 1, 3, 5, 10, 30 s, then every
// minute), records a ban, keeps a local user id with a per-user data folder, and writes the login
// bookkeeping into the preference store. Every other backend service reaches the session here.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/backend/ISessionAdapter.h"
#include "framework/backend/SerializableEnvironmentInfo.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"

namespace Corvane::Framework::TeskPylon {

class IPylonHandlerProvider;
class SessionAdapterFactory;

/// The settings asset's backend environment record, bound by the composition root (which sees
/// the settings) for the session service to build its sessions from.
struct BackendEnvironment {
  std::optional<SerializableEnvironmentInfo> environmentInfo;
};

/// The player session as the gateway bundle's `Session`.
class ISessionProvider {
 public:
  virtual ~ISessionProvider() = default;
  /// Logs in again unless logged in or logging in (see the service).
  virtual engine::Task<> RetryLogin(bool force, bool forceFetchAssets) = 0;
  /// The session adapter; InvalidOperationException when no session was created.
  virtual std::shared_ptr<ISessionAdapter> Get() const = 0;
  /// The adapter, after running the start-up step again when not ready (ready or not after it).
  virtual engine::Task<std::shared_ptr<ISessionAdapter>> GetAsync() = 0;
  virtual bool IsReady() const = 0;
  /// The live session's account id, else the one kept in the preference store, else none.
  virtual std::optional<std::string> GetPylonAccountId() const = 0;
  virtual bool IsPlayerBanned() const = 0;
  /// True unless the engine reports the network as not reachable (or the SDK has no transport).
  virtual bool HasInternetReachability() const = 0;
  /// End of the ban in Unix milliseconds; the minimum date-time when none was recorded (with a
  /// warning when the player is not banned).
  virtual std::int64_t GetBannedUntil() const = 0;
  virtual void SetIsLoggedIn(bool loggedIn) = 0;
  /// A new adapter replaces the held one (which is not disposed).
  virtual void CreateSession() = 0;
  /// One restore-or-register attempt; fails (so the back-off retries) when it did not log in.
  virtual engine::Task<> TryToRestoreSession() = 0;
};

/// Marker of the loading step "pylon_session" (works in the pre-load phase).
class ISessionInitializer : public virtual ITeskFrameworkInitializable {};

class PylonSessionService : public ISessionProvider, public ISessionInitializer, public engine::di::IInjectable {
 public:
  using Interfaces = engine::di::Contracts<ISessionProvider, ISessionInitializer, ITeskFrameworkInitializable>;
  static constexpr const char* ClassName = "PylonSessionService";
  static constexpr const char* Tag = "PylonSessionService";
  /// Where the account id of the last login is kept.
  static constexpr const char* AccountIdKey = "Corvane.Framework.Pylon.Session.AccountId";
  static constexpr const char* LastUserIdKey = "LastUserId";
  static constexpr const char* LastCustomerIdKey = "LastCustomerId";
  static constexpr const char* PreviousCustomerIdKey = "PreviousCustomerId";
  static constexpr const char* SessionCountKey = "PylonSessionCount";
  static constexpr const char* LocalUserPrefix = "Local-";
  /// The back-off's operation name.
  static constexpr const char* OperationName = "PylonSessionRestore";

  /// Makes the session adapters (the factory bound in the container when injected).
  using AdapterMaker = std::function<std::shared_ptr<ISessionAdapter>()>;

  PylonSessionService() = default;
  PylonSessionService(AdapterMaker makeAdapter, std::shared_ptr<IPylonHandlerProvider> pylonHandler)
      : makeAdapter_(std::move(makeAdapter)), pylonHandler_(std::move(pylonHandler)) {}

  void Inject(engine::di::Container& container) override;

  // --- start-up step -------------------------------------------------------------------------
  bool IsReady() const override { return ready_; }
  /// A new session; offline it ends at once, otherwise when a login succeeded.
  engine::Task<> PreLoadInitAsync() override;
  std::string GetClassName() const override { return ClassName; }

  // --- ISessionProvider ----------------------------------------------------------------------
  engine::Task<> RetryLogin(bool force, bool forceFetchAssets) override;
  std::shared_ptr<ISessionAdapter> Get() const override;
  engine::Task<std::shared_ptr<ISessionAdapter>> GetAsync() override;
  std::optional<std::string> GetPylonAccountId() const override;
  bool IsPlayerBanned() const override { return banned_; }
  bool HasInternetReachability() const override;
  std::int64_t GetBannedUntil() const override;
  void SetIsLoggedIn(bool loggedIn) override;
  void CreateSession() override;
  engine::Task<> TryToRestoreSession() override;

  // --- other operations ----------------------------------------------------------------------
  engine::Task<> DoLogin();
  engine::Task<> StartLogin() { return DoLogin(); }
  bool IsAlive() const;
  /// Deletes every preference and saves the store.
  void DeleteCurrentUser();
  /// Not ready; the adapter is disposed and forgotten.
  void Dispose();

  /// "LastUserId"; on a fresh install a new "Local-" id, stored at once.
  std::string CurrentUserId();
  /// Sets "LastUserId" and saves the store; an empty id is ignored.
  void SetCurrentUserId(const std::string& userId);
  /// The persistent-data folder joined with "users".
  std::filesystem::path PersistentDataPath() const;
  /// The users folder joined with CurrentUserId.
  std::filesystem::path UserDataPath();
  std::int32_t PylonSessionCount() const;

 private:
  engine::Task<> HandleSessionWithBackoff();
  engine::Task<> RestoreSession();
  engine::Task<> RegisterPlayer();
  void OnSessionSucceeded();
  void BanPlayer();
  void OnPylonLogin();
  void Log(const std::string& message) const;
  void LogWarning(const std::string& message) const;
  void LogError(const std::string& message) const;

  AdapterMaker makeAdapter_;
  std::shared_ptr<IPylonHandlerProvider> pylonHandler_;
  std::shared_ptr<ISessionAdapter> adapter_;
  /// End of the recorded ban in Unix ms; none stands for the minimum date-time.
  std::optional<std::int64_t> bannedUntil_;
  bool ready_ = false;
  bool banned_ = false;
  bool playerDeleted_ = false;
};

}  // namespace Corvane::Framework::TeskPylon
