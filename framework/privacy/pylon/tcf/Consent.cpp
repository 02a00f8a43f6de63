/*
 * Runs the consent platform's callback interface as awaitable operations and raises events for
 * status and dialog changes. InitializeAsync and ShowDialogAsync each register a numbered entry in
 * pending_, pass the platform a listener and wait in AwaitOperation until Complete, Fail or a
 * cancellation settles the entry. Listener calls may arrive on another thread, so they do little
 * beyond checking their Claim and posting to the main-thread queue, where the object's other state
 * is used. Initialization has to succeed before a dialog can be shown.
 */
#include "framework/privacy/pylon/tcf/Consent.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/errors.h"
#include "engine/text/Format.h"
#include "framework/backend/pylon/MainThreadQueue.h"
#include "framework/privacy/pylon/tcf/ConsentPlatform.h"

namespace Pylon::TcfConsent {

// Error codes are cast from the platform's integers, so an ErrorCode can hold a value that none of
// these names covers.
bool IsKnown(ErrorCode code) {
  switch (code) {
    case ErrorCode::None:
    case ErrorCode::AlreadyDisposed:
    case ErrorCode::NotInitialized:
    case ErrorCode::DialogNotAvailable:
    case ErrorCode::DialogNotRequired:
    case ErrorCode::DialogAlreadyShowing:
    case ErrorCode::Native: return true;
  }
  return false;
}

std::string NameOf(ErrorCode code) {
  switch (code) {
    case ErrorCode::None: return "None";
    case ErrorCode::AlreadyDisposed: return "AlreadyDisposed";
    case ErrorCode::NotInitialized: return "NotInitialized";
    case ErrorCode::DialogNotAvailable: return "DialogNotAvailable";
    case ErrorCode::DialogNotRequired: return "DialogNotRequired";
    case ErrorCode::DialogAlreadyShowing: return "DialogAlreadyShowing";
    case ErrorCode::Native: return "Native";
  }
  // A code without a name is printed as its number, so the log still shows what the platform sent.
  return std::to_string(static_cast<std::int32_t>(code));
}

std::shared_ptr<IConsent> ConsentFactory::Create(std::shared_ptr<Session> session) {
  return std::make_shared<Internal::Consent>(std::move(session));
}

namespace Internal {
namespace {

// One operation's claim: set on the main thread when it is cancelled, read by callbacks that
// may come from the platform's own thread.
struct Claim {
  // Atomic because the main thread may write it while a platform thread reads it.
  std::atomic<bool> cancelled{false};
};

// The linked source is cancelled by the caller's token or by the object's own, which Dispose
// cancels. Each operation therefore watches a single token for both.
std::shared_ptr<engine::CancellationTokenSource> Link(engine::CancellationToken caller, engine::CancellationToken own) {
  return std::shared_ptr<engine::CancellationTokenSource>(
      engine::CancellationTokenSource::CreateLinkedTokenSource({caller, own}));
}

}  // namespace

Status IntToStatus(int value) {
  // Only 0 to 3 convert; -1 or 4 throws. The listener callbacks convert inside a try block, so a
  // bad status ends the operation with this exception.
  if (value < 0 || value > 3) throw engine::ArgumentOutOfRangeException("value", std::to_string(value), "Value is not a valid Status.");
  return static_cast<Status>(value);
}

Consent::Consent(std::shared_ptr<Session> session) : helper_(std::make_unique<ConsentsHelper>(std::move(session))) {}

Consent::~Consent() { Dispose(); }

void Consent::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  // Reaches every operation through its linked token, so waiting callers end as cancelled and do
  // not receive a Result.
  cancellation_.Cancel();
  helper_->Dispose();
}

bool Consent::UsesBackups() const {
  const auto debug = std::dynamic_pointer_cast<const DebugSettings>(settings_);
  // Without debug settings, or before any settings are stored, backups are on; only DebugSettings
  // can turn them off.
  return !debug || debug->EnableBackups;
}

engine::Task<Result> Consent::InitializeAsync(std::shared_ptr<const Settings> settings, engine::CancellationToken token) {
  if (disposed_) {
    Log::Error("Failed to initialize TCF consent because class has already been disposed.");
    co_return Result::Failure(ErrorCode::AlreadyDisposed, "Object has been disposed.");
  }
  if (!settings) {
    Log::Info("No settings provided to initialize TCF consent. Default settings will be used.");
    settings = std::make_shared<Settings>();
  }
  Log::Info(engine::Format("Initializing TCF consent with settings: {0}.", settings->ToString()));
  // Closes the dialog path during a repeated initialization: ShowDialogAsync refuses until the
  // platform has reported success again.
  state_->initialized = false;
  settings_ = settings;
  const auto linked = Link(token, cancellation_.Token());
  const auto claim = std::make_shared<Claim>();
  engine::CompletionSource<Result> source;
  const std::uint64_t operation = ++nextOperation_;
  // The entry must exist before the platform is called, because Complete and Fail find the
  // operation by this number.
  pending_[operation] = Pending{source, linked};
  engine::CancellationRegistration registration = linked->Token().Register([claim, source]() mutable {
    // The claim is marked before the source is cancelled, so code resumed by the cancellation
    // already finds the platform's callbacks shut out.
    claim->cancelled = true;
    source.TrySetCanceled();
  });

  engine::Task<> load = helper_->InitializeAsync(linked->Token());
  co_await load;
  bool isChild = helper_->IsChild();
  auto& platform = ConsentPlatform::Current();
  if (const auto debug = std::dynamic_pointer_cast<const DebugSettings>(settings)) {
    // The debug value replaces the one the helper loaded, which is why this comes after the load.
    isChild = debug->IsChild;
    platform.SetDebugSettings(debug->IsChild, debug->IsConsentLocation, debug->ClearData);
    if (debug->EnableBackups) {
      engine::Task<> sync = helper_->SyncTcfDataAsync(linked->Token());
      co_await sync;
    }
  } else {
    // Removes debug values that an earlier initialization in this process may have set.
    platform.ClearDebugSettings();
    engine::Task<> sync = helper_->SyncTcfDataAsync(linked->Token());
    co_await sync;
  }

  // If cancellation came during the load or the sync, the platform is not started; the wait below
  // then ends through the cancelled source.
  if (!linked->IsCancellationRequested()) {
    std::weak_ptr<bool> alive = alive_;
    // The listener shares ownership of this state, so it can set the flag from a platform thread
    // without going through this.
    std::shared_ptr<Shared> state = state_;
    ConsentPlatform::Listener listener;
    listener.OnSuccess = [this, alive, state, claim, operation](int status) {
      if (claim->cancelled) return;
      state->initialized = true;
      MainThreadQueue::Post([this, alive, claim, operation, status] {
        // Checked again because a cancellation or the object's destruction can fall between the
        // posting and this turn.
        if (claim->cancelled || !alive.lock()) return;
        Log::Info("Successfully initialized TCF consent.");
        try {
          // Converted before Complete, so an invalid status reaches the caller as an exception and
          // not as a success. The status event follows only if this call settled the operation.
          const Status converted = IntToStatus(status);
          if (Complete(operation, Result::Success())) TryInvokeStatusChanged(converted);
        } catch (...) {
          Fail(operation, std::current_exception());
        }
      });
    };
    listener.OnError = [this, alive, state, claim, operation](int status, int error, const std::string& message) {
      if (claim->cancelled) return;
      state->initialized = false;
      MainThreadQueue::Post([this, alive, claim, operation, status, error, message] {
        if (claim->cancelled || !alive.lock()) return;
        const auto code = static_cast<ErrorCode>(error);
        Log::Error(engine::Format("Failed to initialize TCF consent: {0}: {1}.", NameOf(code), message));
        try {
          const Status converted = IntToStatus(status);
          if (Complete(operation, Result::Failure(code, message))) TryInvokeStatusChanged(converted);
        } catch (...) {
          Fail(operation, std::current_exception());
        }
      });
    };
    platform.Initialize(isChild, std::move(listener));
  }
  engine::Task<Result> outcome = AwaitOperation(operation, source.Task());
  const Result result = co_await outcome;
  co_return result;
}

engine::Task<Result> Consent::ShowDialogAsync(bool isOptionsDialog, engine::CancellationToken token) {
  // The three refusals below are returned as failed Results; they raise no event and do not reach
  // the platform.
  if (disposed_) {
    Log::Error("Failed to show TCF consent dialog because class has already been disposed.");
    co_return Result::Failure(ErrorCode::AlreadyDisposed, "Object has been disposed.");
  }
  if (!state_->initialized) {
    Log::Error("Failed to show TCF consent dialog because TCF consent has not been initialized.");
    co_return Result::Failure(ErrorCode::NotInitialized, "Consent has not been initialized.");
  }
  if (isDialogShowing_) {
    Log::Error("Failed to show TCF consent dialog because a dialog is already showing.");
    co_return Result::Failure(ErrorCode::DialogAlreadyShowing, "Dialog is already showing");
  }
  Log::Info(std::string("Showing TCF ") + (isOptionsDialog ? "options" : "onboarding") + " consent dialog.");
  const auto linked = Link(token, cancellation_.Token());
  const auto claim = std::make_shared<Claim>();
  engine::CompletionSource<Result> source;
  const std::uint64_t operation = ++nextOperation_;
  pending_[operation] = Pending{source, linked};
  engine::CancellationRegistration registration = linked->Token().Register([claim, source]() mutable {
    claim->cancelled = true;
    source.TrySetCanceled();
  });
  std::weak_ptr<bool> alive = alive_;
  ConsentPlatform::Listener listener;
  listener.OnDialogShowing = [this, alive, claim, isOptionsDialog] {
    if (claim->cancelled) return;
    MainThreadQueue::Post([this, alive, claim, isOptionsDialog] {
      if (claim->cancelled || !alive.lock()) return;
      TryInvokeDialogShowing(isOptionsDialog);
      // No new status exists while the dialog is opening, so the last one notified is recorded.
      ConsentsHelper::RecordDialogAnalytics(isOptionsDialog, true, true, lastStatus_);
    });
  };
  listener.OnSuccess = [this, alive, claim, operation, isOptionsDialog](int status) {
    if (claim->cancelled) return;
    MainThreadQueue::Post([this, alive, claim, operation, isOptionsDialog, status] {
      if (claim->cancelled || !alive.lock()) return;
      Log::Info("Successfully showed and dismissed TCF consent dialog.");
      // Runs before the status is converted, so isDialogShowing_ is cleared even when the
      // conversion throws.
      TryInvokeDialogDismissed(isOptionsDialog);
      try {
        const Status converted = IntToStatus(status);
        ConsentsHelper::RecordDialogAnalytics(isOptionsDialog, false, true, converted);
        // Not awaited here, since this is a plain queue callback. The caller of ShowDialogAsync
        // still waits, because its result is set at the end of CompleteDialog.
        CompleteDialog(operation, converted).Forget();
      } catch (...) {
        Fail(operation, std::current_exception());
      }
    });
  };
  listener.OnError = [this, alive, claim, operation, isOptionsDialog](int status, int error, const std::string& message) {
    if (claim->cancelled) return;
    MainThreadQueue::Post([this, alive, claim, operation, isOptionsDialog, status, error, message] {
      if (claim->cancelled || !alive.lock()) return;
      const auto code = static_cast<ErrorCode>(error);
      Log::Error(engine::Format("Failed to show or dismiss TCF consent dialog: {0}: {1}", NameOf(code), message));
      // Has no effect if the platform failed before the dialog appeared, so a dismissal is
      // announced only after a showing.
      TryInvokeDialogDismissed(isOptionsDialog);
      try {
        const Status converted = IntToStatus(status);
        ConsentsHelper::RecordDialogAnalytics(isOptionsDialog, false, false, converted);
        // A failed dialog completes at once, without the backup step that follows a success.
        if (Complete(operation, Result::Failure(code, message))) TryInvokeStatusChanged(converted);
      } catch (...) {
        Fail(operation, std::current_exception());
      }
    });
  };
  ConsentPlatform::Current().ShowDialog(isOptionsDialog, std::move(listener));
  engine::Task<Result> outcome = AwaitOperation(operation, source.Task());
  const Result result = co_await outcome;
  co_return result;
}

engine::Task<Result> Consent::AwaitOperation(std::uint64_t operation, engine::Task<Result> outcome) {
  // The exception is held back so that success, failure and cancellation all pass the erase below
  // before the caller sees the outcome.
  std::exception_ptr failure;
  Result result;
  try {
    result = co_await outcome;
  } catch (...) {
    failure = std::current_exception();
  }
  // Forgotten however it ended, so a late platform answer finds nothing to complete.
  pending_.erase(operation);
  if (failure) std::rethrow_exception(failure);
  co_return result;
}

// Returns true only for the call that settles the operation. Callers use this to raise the status
// event once; a forgotten or already settled operation gives false.
bool Consent::Complete(std::uint64_t operation, const Result& result) {
  const auto it = pending_.find(operation);
  if (it == pending_.end()) return false;
  // A copy: the awaiting operation may resume inside and forget its entry.
  engine::CompletionSource<Result> source = it->second.source;
  return source.TrySetResult(result);
}

// Does nothing for a forgotten operation. If the source is already settled, for example when an
// event handler throws after Complete, the earlier result stands.
void Consent::Fail(std::uint64_t operation, std::exception_ptr error) {
  const auto it = pending_.find(operation);
  if (it == pending_.end()) return;
  engine::CompletionSource<Result> source = it->second.source;
  source.TrySetException(std::move(error));
}

engine::Task<> Consent::CompleteDialog(std::uint64_t operation, Status status) {
  const auto it = pending_.find(operation);
  if (it == pending_.end()) co_return;
  // Shared ownership keeps the token source alive if the entry is erased while the sync is
  // suspended.
  const std::shared_ptr<engine::CancellationTokenSource> linked = it->second.linked;
  if (UsesBackups()) {
    std::exception_ptr failure;
    bool cancelled = false;
    try {
      engine::Task<> sync = helper_->SyncTcfDataAsync(linked->Token());
      co_await sync;
    } catch (const engine::OperationCanceledException&) {
      cancelled = true;
    } catch (...) {
      failure = std::current_exception();
    }
    if (cancelled) co_return;  // the operation's own cancellation has ended it
    // The player answered the dialog: that stands, whatever became of the backup.
    if (failure) Log::Error("Failed to synchronize TCF consents data after the dialog: " + engine::ExceptionMessage(failure));
  }
  // Looks the operation up again, because it may have ended during the sync; in that case no
  // status event is raised.
  if (Complete(operation, Result::Success())) TryInvokeStatusChanged(status);
}

engine::Task<Result> Consent::ShowDialogIfRequiredAsync(engine::CancellationToken token) {
  // Having nothing to show, or a dialog already open, counts as success. This method is not a
  // coroutine, so an invalid platform status throws straight from the call and not through the
  // returned task.
  if (isDialogShowing_ || !IsDialogRequired()) return engine::Task<Result>::FromResult(Result::Success());
  return ShowDialogAsync(false, token);
}

bool Consent::IsDialogRequired() {
  if (!state_->initialized) {
    Log::Error(
        "Attempting to check if TCF consent dialog is required before TCF consent is initialized. This operation is "
        "not supported and might return wrong or invalid information.");
  }
  const Status status = IntToStatus(ConsentPlatform::Current().GetStatus());
  // These two outrank debug settings: a disabled dialog or a NotRequired status gives false even
  // with DebugSettings. With DebugSettings, any other status gives true.
  if (ConsentsHelper::IsDialogDisabled() || status == Status::NotRequired) return false;
  if (std::dynamic_pointer_cast<const DebugSettings>(settings_)) return true;
  return ConsentsHelper::IsTcfDialogRequired() || status == Status::Required;
}

bool Consent::IsOptionsDialogRequired() {
  if (!state_->initialized) {
    Log::Error(
        "Attempting to check if TCF options consent dialog is required before TCF consent is initialized. This "
        "operation is not supported and might return wrong or invalid information.");
  }
  // The check above only logs, so the platform is asked even before initialization.
  return ConsentPlatform::Current().IsOptionsDialogRequired();
}

Status Consent::GetStatus() {
  if (!state_->initialized) {
    Log::Warn(
        "Attempting to access TCF consent status before TCF consent is initialized. This operation is supported but "
        "might return outdated information.");
  }
  const Status status = IntToStatus(ConsentPlatform::Current().GetStatus());
  // Reading the status also notifies: lastStatus_ is updated and the event raised, so this is not
  // a plain getter.
  TryInvokeStatusChanged(status);
  return status;
}

void Consent::TryInvokeStatusChanged(Status status) {
  // Only Unknown following Unknown is silent. Any other repeat, such as Required after Required,
  // still raises the event.
  if (lastStatus_ == Status::Unknown && status == Status::Unknown) return;
  Log::Info(engine::Format("Notifying TCF consent status change from {0} to {1}.", ToString(lastStatus_), ToString(status)));
  lastStatus_ = status;
  statusChanged_.Invoke(this, status);
}

void Consent::TryInvokeDialogShowing(bool isOptionsDialog) {
  if (isDialogShowing_) {
    Log::Error("Failed to notify TCF consent is ready to show again because it is already showing.");
    return;
  }
  Log::Info("Notifying TCF consent dialog is ready to show.");
  // Set before the handlers run, so one that asks for another dialog is refused as already
  // showing.
  isDialogShowing_ = true;
  dialogShowing_.Invoke(this, isOptionsDialog);
}

void Consent::TryInvokeDialogDismissed(bool isOptionsDialog) {
  if (!isDialogShowing_) return;
  Log::Info("Notifying TCF consent dialog has been dismissed.");
  // Cleared before the handlers run, so a dismissal handler can ask for the next dialog.
  isDialogShowing_ = false;
  dialogDismissed_.Invoke(this, isOptionsDialog);
}

}  // namespace Internal
}  // namespace Pylon::TcfConsent
