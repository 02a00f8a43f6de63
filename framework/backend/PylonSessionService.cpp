/*
 * Creates the player session and logs it in. The pre-load step makes an adapter and, when online,
 * runs DoLogin, which drives restore-or-register attempts through the back-off and then records
 * the login in the preference store. Completion sources turn the adapter's callbacks into tasks;
 * the success callback sets the ready, ban and logged-in state before the waiting coroutine goes
 * on. The login flags live in the Pylon handler, while the adapter, the ban and the deleted-player
 * flag are held here. CreateSession has to run before DoLogin, because the attempts use the held
 * adapter.
 */
#include "framework/backend/PylonSessionService.h"

#include <system_error>
#include <vector>

#include "engine/async/CompletionSource.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/errors.h"
#include "engine/storage/Preferences.h"
#include "engine/text/Format.h"
#include "framework/backend/PylonHandler.h"
#include "framework/backend/SessionAdapterFactory.h"
#include "framework/backend/pylon/DateTimeLimits.h"
#include "framework/backend/pylon/SdkSettings.h"
#include "framework/backend/pylon/detail/Guid.h"
#include "framework/core/log/TeskLog.h"
#include "framework/core/utils/ExponentialBackoffHandler.h"
#include "framework/core/utils/TaskExtensions.h"

namespace Corvane::Framework::TeskPylon {
namespace {

using ErrorCode = Pylon::Session::ErrorCode;

std::string NameOf(ErrorCode code) { return Pylon::Session::ToString(code); }

}  // namespace

// Bindings are optional: what the container lacks leaves the constructor's value in place. The
// maker shares ownership of the factory and the environment, and reads environmentInfo at each
// call, so a changed record reaches the next session.
void PylonSessionService::Inject(engine::di::Container& container) {
  if (container.HasBinding<IPylonHandlerProvider>()) pylonHandler_ = container.Resolve<IPylonHandlerProvider>();
  if (container.HasBinding<SessionAdapterFactory>()) {
    std::shared_ptr<SessionAdapterFactory> factory = container.Resolve<SessionAdapterFactory>();
    std::shared_ptr<BackendEnvironment> environment =
        container.HasBinding<BackendEnvironment>() ? container.Resolve<BackendEnvironment>() : nullptr;
    makeAdapter_ = [factory, environment] {
      return factory->Create(environment ? environment->environmentInfo : std::nullopt);
    };
  }
}

void PylonSessionService::Log(const std::string& message) const { TeskLog::Log(Tag, message); }
void PylonSessionService::LogWarning(const std::string& message) const { TeskLog::LogWarning(Tag, message); }
void PylonSessionService::LogError(const std::string& message) const { TeskLog::LogError(Tag, message); }

// --- start-up step -----------------------------------------------------------------------------

engine::Task<> PylonSessionService::PreLoadInitAsync() {
  CreateSession();
  // The adapter is made before this check, so Get() works after an offline start too, although
  // IsReady() stays false until a login succeeds.
  if (!HasInternetReachability()) co_return;
  engine::Task<> login = DoLogin();
  co_await login;
}

void PylonSessionService::CreateSession() {
  if (!makeAdapter_) throw engine::InvalidOperationException("No session adapter factory was given");
  adapter_ = makeAdapter_();
}

bool PylonSessionService::HasInternetReachability() const {
  // Without a transport the SDK can send nothing: a build that gives it none runs offline.
  return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable &&
         Pylon::SdkSettings::Transport() != nullptr;
}

engine::Task<> PylonSessionService::DoLogin() {
  Log("Starting Pylon DoLogin");
  if (pylonHandler_->IsLoginInProgress()) {
    Log("Trying to DoLogin multiple times! Abort!");
    co_return;
  }
  // Set before the first await, so a second call made while the attempts are running stops at the
  // check above; that call returns without waiting for the login.
  pylonHandler_->SetIsLoginInProgress(true);
  const bool hasRestorableSession = Pylon::Session::HasRestorableSession();
  Log(std::string("Has restorable session: ") + (hasRestorableSession ? "True" : "False"));
  engine::Task<> loop = HandleSessionWithBackoff();
  co_await loop;
  if (pylonHandler_->IsSessionLoggedIn()) {
    OnPylonLogin();
    // The object's hash: its address, as the runtime's default hash would give.
    const auto hash = static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(adapter_.get()) & 0x7FFFFFFF);
    Log("Session logged in. AccountId: " + adapter_->GetAccountId().value_or("") +
        "\nSession hash: " + std::to_string(hash));
  } else if (hasRestorableSession && playerDeleted_) {
    DeleteCurrentUser();
    pylonHandler_->SetIsLoggedIn(false);
    pylonHandler_->SetIsLoginInProgress(false);
    Log("Deleting current player. Player has been deleted from Pylon.");
  }
  pylonHandler_->SetIsLoginInProgress(false);
  Log(std::string("Login Finished, logged in: ") + (pylonHandler_->IsLoggedIn() ? "True" : "False"));
}

// The handler is a local of this coroutine; awaiting the run here keeps it alive until the
// attempts end. An attempt counts as failed when its task throws, which is how the completion
// sources below report an error.
engine::Task<> PylonSessionService::HandleSessionWithBackoff() {
  auto config = std::make_shared<BackoffConfiguration>(std::vector<float>{1, 3, 5, 10, 30, 60}, 0);
  ExponentialBackoffHandler handler(config);
  std::function<engine::Task<>()> attempt = [this] { return TryToRestoreSession(); };
  engine::Task<> run = handler.ExecuteWithBackoff(std::move(attempt), std::string(OperationName));
  co_await run;
}

engine::Task<> PylonSessionService::TryToRestoreSession() {
  if (Pylon::Session::HasRestorableSession() && !playerDeleted_) {
    engine::Task<> restore = TaskExtensions::DebugTimer(RestoreSession(), "TeskFrameworkInitialization", "RestoreSession");
    co_await restore;
  } else {
    // Cleared before registering, so the flag covers one attempt. If this registration fails, the
    // next attempt asks HasRestorableSession() again and registers directly only if that is false.
    playerDeleted_ = false;
    engine::Task<> registration =
        TaskExtensions::DebugTimer(RegisterPlayer(), "TeskFrameworkInitialization", "RegisterSession");
    co_await registration;
  }
}

engine::Task<> PylonSessionService::RestoreSession() {
  // true: restored; false: the backend asks for a new player, registered in this attempt.
  engine::CompletionSource<bool> source;
  std::shared_ptr<ISessionAdapter> adapter = adapter_;
  adapter->Restore(
      [this, source]() mutable {
        Log("Pylon.Session successfully initialized. Player restored");
        OnSessionSucceeded();
        source.TrySetResult(true);
      },
      [this, source](ErrorCode code) mutable {
        // The ban is recorded before the exception is set, so IsPlayerBanned() is already true
        // while the back-off goes on retrying; a later success lifts it in OnSessionSucceeded.
        if (code == ErrorCode::ErrorBanned) BanPlayer();
        // A deleted player cannot come back: the next attempt registers a new one.
        if (code == ErrorCode::ErrorPlayerDeleted) playerDeleted_ = true;
        Log("Failed to initialize Session, restore failed: " + NameOf(code));
        // ErrorOtherReason yields false and registers below without a back-off delay, while other
        // codes throw and leave it to the next attempt. With ErrorPlayerDeleted, playerDeleted_
        // becomes true, the throw ends this attempt, and the next TryToRestoreSession registers
        // even if a restorable session still exists.
        if (code == ErrorCode::ErrorOtherReason) {
          source.TrySetResult(false);
        } else {
          source.TrySetException(engine::Exception("RestoreSession failed with error: " + NameOf(code)));
        }
      });
  engine::Task<bool> answer = source.Task();
  const bool restored = co_await answer;
  if (!restored) {
    engine::Task<> registration = RegisterPlayer();
    co_await registration;
  }
}

engine::Task<> PylonSessionService::RegisterPlayer() {
  engine::CompletionSource<> source;
  std::shared_ptr<ISessionAdapter> adapter = adapter_;
  adapter->RegisterPlayer(
      [this, source]() mutable {
        Log("Pylon.Session successfully initialized. Player registered.");
        OnSessionSucceeded();
        source.TrySetResult();
      },
      [this, source](ErrorCode code) mutable {
        if (code == ErrorCode::ErrorBanned) BanPlayer();
        Log("Failed to init Session, unable to register player: " + NameOf(code));
        source.TrySetException(engine::Exception("RegisterPlayer failed with error: " + NameOf(code)));
      });
  engine::Task<> answer = source.Task();
  co_await answer;
}

// Runs from the success callbacks of both restore and register. An empty account id is stored when
// the adapter gives none, so GetPylonAccountId can return an empty string from the store rather
// than nothing.
void PylonSessionService::OnSessionSucceeded() {
  ready_ = true;
  if (banned_) {
    banned_ = false;
    bannedUntil_.reset();
    Log("Player ban removed.");
  }
  engine::Preferences::SetString(AccountIdKey, adapter_->GetAccountId().value_or(""));
  pylonHandler_->SetIsLoggedIn(true);
}

void PylonSessionService::BanPlayer() {
  if (const Pylon::Session::FailureDetails* details = adapter_->GetFailureDetails()) {
    bannedUntil_ = details->BannedUntilUnixMs;
  }
  banned_ = true;
  LogWarning("Player Banned!");
}

// --- login bookkeeping -------------------------------------------------------------------------

namespace {

// One folder name: no separator, no parent step, nothing empty or hidden behind a NUL.
bool IsSafePathComponent(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 makes the NUL part of the searched set; as a plain C string the literal
  // would end after the backslash. Two dots are refused anywhere in the name, so "a.b" passes and
  // "a..b" does not.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

// The folder move must come before SetCurrentUserId, because UserDataPath() is built from the
// stored id. Say the stored id is "Local-7" and the account is "acc1": users/Local-7 is renamed to
// users/acc1, then "acc1" is stored, so the next login no longer sees the prefix and moves
// nothing.
void PylonSessionService::OnPylonLogin() {
  const std::string accountId = GetPylonAccountId().value_or("");
  Log("Pylon login to account " + accountId + ", local current user is " + CurrentUserId());
  if (accountId.empty()) {
    LogWarning("Invalid state: Pylon logged in but account Id is empty!");
    return;
  }
  if (CurrentUserId().rfind(LocalUserPrefix, 0) == 0) {
    // The account id names a folder: only as one plain path component.
    if (!IsSafePathComponent(accountId)) {
      LogError("The account id is not a usable folder name; the local user folder stays where it is");
    } else {
      const std::filesystem::path target = PersistentDataPath() / accountId;
      std::error_code error;
      // An existing account folder wins: the local folder is then neither merged nor deleted. The
      // error_code overloads keep file system errors from throwing out of the login.
      if (!std::filesystem::exists(target, error)) {
        std::filesystem::rename(UserDataPath(), target, error);  // a failed move leaves the folder
      }
    }
  }
  SetCurrentUserId(accountId);
  std::string customerId;
  if (auto player = adapter_->GetCurrentPlayer()) customerId = player->GetCustomerId();
  const std::string lastCustomerId = engine::Preferences::GetString(LastCustomerIdKey, "");
  // A first login has no last customer and so records no switch. With "c1" stored and "c2" live,
  // PreviousCustomerId becomes "c1" and LastCustomerId "c2"; logging in again as "c2" leaves
  // PreviousCustomerId at "c1".
  if (!lastCustomerId.empty() && lastCustomerId != customerId) {
    Log("Account switched from " + lastCustomerId + " to " + customerId);
    engine::Preferences::SetString(PreviousCustomerIdKey, lastCustomerId);
  }
  engine::Preferences::SetString(LastUserIdKey, CurrentUserId());
  engine::Preferences::SetString(LastCustomerIdKey, customerId);
  engine::Preferences::Save();
  engine::Preferences::SetInt(SessionCountKey, PylonSessionCount() + 1);
}

std::string PylonSessionService::CurrentUserId() {
  std::string id = engine::Preferences::GetString(LastUserIdKey, "");
  if (!id.empty()) return id;
  id = LocalUserPrefix + Pylon::detail::NewGuid();
  engine::Preferences::SetString(LastUserIdKey, id);
  engine::Preferences::Save();
  return id;
}

void PylonSessionService::SetCurrentUserId(const std::string& userId) {
  if (userId.empty()) return;
  engine::Preferences::SetString(LastUserIdKey, userId);
  engine::Preferences::Save();
}

std::filesystem::path PylonSessionService::PersistentDataPath() const {
  return engine::Engine::Current().PersistentDataPath() / "users";
}

// Calls CurrentUserId(), so on a fresh install merely asking for the path creates and saves a
// local id; the folder itself is not created.
std::filesystem::path PylonSessionService::UserDataPath() { return PersistentDataPath() / CurrentUserId(); }

std::int32_t PylonSessionService::PylonSessionCount() const { return engine::Preferences::GetInt(SessionCountKey, 0); }

// --- the provider ------------------------------------------------------------------------------

engine::Task<> PylonSessionService::RetryLogin(bool force, bool forceFetchAssets) {
  // A forced retry drops the logged-in flag first, but a login already in progress still wins: the
  // call then returns a completed task and starts nothing.
  if (force) pylonHandler_->SetIsLoggedIn(false);
  if (pylonHandler_->IsSessionLoggedIn() || pylonHandler_->IsLoginInProgress()) {
    if (forceFetchAssets && pylonHandler_->IsSessionLoggedIn() && !pylonHandler_->IsLoginInProgress()) {
      Log("RetryLogin - already logged in - fetching assets retry");
      return DoLogin();
    }
    return engine::Task<>::CompletedTask();
  }
  Log("RetryLogin");
  return DoLogin();
}

std::shared_ptr<ISessionAdapter> PylonSessionService::Get() const {
  if (!adapter_) throw engine::InvalidOperationException();
  return adapter_;
}

engine::Task<std::shared_ptr<ISessionAdapter>> PylonSessionService::GetAsync() {
  if (!ready_) {
    LogError("Pylon session is null. Creating new instance!");
    // The whole start-up step runs again, so a new adapter replaces the held one; offline, the
    // returned adapter is one that has not logged in.
    engine::Task<> step = PreLoadInitAsync();
    co_await step;
  }
  co_return adapter_;
}

std::optional<std::string> PylonSessionService::GetPylonAccountId() const {
  if (adapter_) {
    if (std::optional<std::string> live = adapter_->GetAccountId()) return live;
  }
  if (engine::Preferences::HasKey(AccountIdKey)) return engine::Preferences::GetString(AccountIdKey);
  return std::nullopt;
}

std::int64_t PylonSessionService::GetBannedUntil() const {
  if (!banned_) LogWarning("Player is not banned!");
  return bannedUntil_.value_or(Pylon::kMinDateTimeUnixMs);
}

void PylonSessionService::SetIsLoggedIn(bool loggedIn) { pylonHandler_->SetIsLoggedIn(loggedIn); }

bool PylonSessionService::IsAlive() const { return adapter_ && adapter_->IsAlive(); }

void PylonSessionService::DeleteCurrentUser() {
  // Clears the whole store, not just this class's keys, so CurrentUserId() makes a new local id
  // the next time it is asked. User folders on disk are left alone.
  engine::Preferences::DeleteAll();
  engine::Preferences::Save();
}

// After this Get() throws, while GetAsync() can build a session again because the maker is kept.
void PylonSessionService::Dispose() {
  ready_ = false;
  if (adapter_) {
    adapter_->Dispose();
    adapter_ = nullptr;
  }
}

}  // namespace Corvane::Framework::TeskPylon
