#pragma once
// The TCF consent library: an awaitable object with events over the device's consent platform.
// It decides from the player's "tcf" record whether the player is a child, synchronises the TC
// data backup before the platform starts and after each successful dialog, and records the
// dialog's analytics. Expected failures are Result values, not exceptions. Created and used on
// the main thread; the platform may call back on another thread, where a callback only sets the
// initialised flag and posts its result to the main thread, in order.
#include <atomic>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "framework/privacy/pylon/tcf/ConsentsHelper.h"

namespace Pylon {
class Session;
}

namespace Pylon::TcfConsent {

enum class ErrorCode : std::int32_t {
  None = 0,
  AlreadyDisposed = 1,
  NotInitialized = 2,
  DialogNotAvailable = 3,
  DialogNotRequired = 4,
  DialogAlreadyShowing = 5,
  Native = 2147483647,
};
/// The code's name, or its number when it has none.
std::string NameOf(ErrorCode code);
bool IsKnown(ErrorCode code);

struct Result {
  bool IsSuccess = true;
  TcfConsent::ErrorCode ErrorCode = ErrorCode::None;
  std::optional<std::string> ErrorMessage;
  explicit operator bool() const { return IsSuccess; }
  static Result Success() { return {}; }
  static Result Failure(TcfConsent::ErrorCode code, std::string message) { return {false, code, std::move(message)}; }
};

/// An instance means the default settings.
class Settings {
 public:
  virtual ~Settings() = default;
  virtual std::string ToString() const { return "Pylon.TcfConsent.Settings"; }
};

class DebugSettings : public Settings {
 public:
  bool IsChild = false;
  bool IsConsentLocation = true;
  bool EnableBackups = false;
  bool ClearData = true;
  std::string ToString() const override { return "Pylon.TcfConsent.DebugSettings"; }
};

class IConsent {
 public:
  virtual ~IConsent() = default;
  virtual bool IsLoggingEnabled() const = 0;
  virtual void SetLoggingEnabled(bool enabled) = 0;
  virtual engine::Event<IConsent*, Status>& StatusChanged() = 0;
  /// The argument: whether it is the options dialog.
  virtual engine::Event<IConsent*, bool>& DialogShowing() = 0;
  virtual engine::Event<IConsent*, bool>& DialogDismissed() = 0;
  /// No settings: the default ones.
  virtual engine::Task<Result> InitializeAsync(std::shared_ptr<const Settings> settings,
                                               engine::CancellationToken token = {}) = 0;
  virtual engine::Task<Result> ShowDialogAsync(bool isOptionsDialog, engine::CancellationToken token = {}) = 0;
  virtual engine::Task<Result> ShowDialogIfRequiredAsync(engine::CancellationToken token = {}) = 0;
  virtual bool IsDialogRequired() = 0;
  virtual bool IsOptionsDialogRequired() = 0;
  virtual Status GetStatus() = 0;
  virtual void Dispose() = 0;
};

class ConsentFactory {
 public:
  /// A new library object (with its own consents client) on the session.
  static std::shared_ptr<IConsent> Create(std::shared_ptr<Session> session);
};

namespace Internal {

/// ArgumentOutOfRangeException("value", "Value is not a valid Status.") outside 0 to 3.
Status IntToStatus(int value);

class Consent : public IConsent, public std::enable_shared_from_this<Consent> {
 public:
  explicit Consent(std::shared_ptr<Session> session);
  ~Consent() override;

  bool IsLoggingEnabled() const override { return Log::IsEnabled(); }
  void SetLoggingEnabled(bool enabled) override { Log::IsEnabled() = enabled; }
  engine::Event<IConsent*, Status>& StatusChanged() override { return statusChanged_; }
  engine::Event<IConsent*, bool>& DialogShowing() override { return dialogShowing_; }
  engine::Event<IConsent*, bool>& DialogDismissed() override { return dialogDismissed_; }
  engine::Task<Result> InitializeAsync(std::shared_ptr<const Settings> settings,
                                       engine::CancellationToken token = {}) override;
  engine::Task<Result> ShowDialogAsync(bool isOptionsDialog, engine::CancellationToken token = {}) override;
  engine::Task<Result> ShowDialogIfRequiredAsync(engine::CancellationToken token = {}) override;
  bool IsDialogRequired() override;
  bool IsOptionsDialogRequired() override;
  Status GetStatus() override;
  void Dispose() override;

  bool IsInitialized() const { return state_->initialized.load(); }

 private:
  // What the platform's callbacks may touch from another thread.
  struct Shared {
    std::atomic<bool> initialized{false};
  };

  void TryInvokeStatusChanged(Status status);
  void TryInvokeDialogShowing(bool isOptionsDialog);
  void TryInvokeDialogDismissed(bool isOptionsDialog);
  bool UsesBackups() const;
  /// After a successful dialog: the backup synchronisation, then the success.
  engine::Task<> CompleteDialog(std::uint64_t operation, Status status);
  /// Awaits the operation's result, then forgets the operation whatever the outcome.
  engine::Task<Result> AwaitOperation(std::uint64_t operation, engine::Task<Result> outcome);
  /// Completes the operation's result (main thread); true when that took effect.
  bool Complete(std::uint64_t operation, const Result& result);
  void Fail(std::uint64_t operation, std::exception_ptr error);

  // Main-thread state of a running operation. The platform's callbacks hold only its number,
  // so nothing of it is touched, or destroyed, on the platform's thread.
  struct Pending {
    engine::CompletionSource<Result> source;
    std::shared_ptr<engine::CancellationTokenSource> linked;
  };
  std::map<std::uint64_t, Pending> pending_;
  std::uint64_t nextOperation_ = 0;

  engine::CancellationTokenSource cancellation_;
  std::unique_ptr<ConsentsHelper> helper_;
  std::shared_ptr<Shared> state_ = std::make_shared<Shared>();
  bool disposed_ = false;
  bool isDialogShowing_ = false;
  Status lastStatus_ = Status::Unknown;
  std::shared_ptr<const Settings> settings_;
  engine::Event<IConsent*, Status> statusChanged_;
  engine::Event<IConsent*, bool> dialogShowing_;
  engine::Event<IConsent*, bool> dialogDismissed_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Internal
}  // namespace Pylon::TcfConsent
