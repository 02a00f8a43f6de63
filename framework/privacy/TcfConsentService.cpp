/*
 * Drives the TCF consent dialog from start-up to shutdown. StartAsync reads the remote switch,
 * initialises a consent object made by the factory and, if allowed, loops until the dialog has
 * been dealt with. The switch and the consent object are shared state: the start-up path sets
 * them, and the later queries and the options button depend on them. One cancellation source
 * serves the configuration wait and the library's asynchronous calls, and Dispose cancels it.
 */
#include "framework/privacy/TcfConsentService.h"

#include "engine/async/Combinators.h"
#include "engine/async/Waits.h"
#include "engine/core/errors.h"
#include "framework/backend/ISessionAdapter.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/backend/PylonException.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/core/log/IDebugAdapter.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Privacy::TCF {

using Pylon::TcfConsent::ErrorCode;
using Pylon::TcfConsent::Result;
using Pylon::TcfConsent::Status;
using TcfException = TeskPylon::PylonException<ErrorCode>;

void ConsentAdapterFactory::Inject(engine::di::Container& container) {
  if (container.HasBinding<TeskPylon::ISessionProvider>()) sessionProvider_ = container.Resolve<TeskPylon::ISessionProvider>();
}

// There are two places where the session can be missing, the provider's adapter and the session
// inside it; both end in the same exception, so the library is not given a null session.
std::shared_ptr<IConsentAdapter> ConsentAdapterFactory::Create() {
  if (!sessionProvider_) throw engine::InvalidOperationException("No session provider");
  const auto adapter = sessionProvider_->Get();
  auto session = adapter ? adapter->GetAdapter() : nullptr;
  if (!session) throw engine::InvalidOperationException("No session");
  return std::make_shared<ConsentAdapter>(Pylon::TcfConsent::ConsentFactory::Create(std::move(session)));
}

// An unbound type leaves its member as it was, so values from the constructor survive.
void TcfConsentService::Inject(engine::di::Container& container) {
  if (container.HasBinding<TeskPylon::IAppConfigurationProvider>()) {
    appConfig_ = container.Resolve<TeskPylon::IAppConfigurationProvider>();
  }
  if (container.HasBinding<ConsentAdapterFactory>()) factory_ = container.Resolve<ConsentAdapterFactory>();
  if (container.HasBinding<IDebugAdapter>()) debug_ = container.Resolve<IDebugAdapter>();
  if (container.HasBinding<TeskFrameworkConfigs>()) configs_ = container.Resolve<TeskFrameworkConfigs>();
}

void TcfConsentService::Warn(const std::string& message) const {
  if (debug_) {
    debug_->LogWarning(Tag, message);
  } else {
    TeskLog::LogWarning(Tag, message);
  }
}

void TcfConsentService::Error(const std::string& message) const {
  if (debug_) {
    debug_->LogError(Tag, message);
  } else {
    TeskLog::LogError(Tag, message);
  }
}

// Library errors with a known code end the step quietly with a warning and no dialog. Other
// exceptions, a time-out of the initialisation among them, go to the caller; PrivacyProvider logs
// them under its "Error handling TCF: " prefix.
engine::Task<> TcfConsentService::StartAsync(bool showDialog) {
  engine::Task<> read = ReadAppConfiguration();
  co_await read;
  bool initialized = true;
  try {
    // The initialisation goes on after a time-out.
    engine::Task<> limited = engine::Timeout(Initialize(), InitializeTimeoutSeconds);
    co_await limited;
  } catch (const TcfException& e) {
    // A code outside the known set is reported by its number, as there is no name to log for it.
    if (!Pylon::TcfConsent::IsKnown(e.ErrorCode())) {
      throw engine::ArgumentOutOfRangeException(std::to_string(static_cast<std::int32_t>(e.ErrorCode())));
    }
    Warn("(" + Pylon::TcfConsent::NameOf(e.ErrorCode()) + ") " + e.Message());
    initialized = false;
  }
  // With the dialog switched off, Initialize returns without creating anything and initialized
  // stays true; ObtainTcfConsent then ends at its loop condition.
  if (!initialized || !showDialog) co_return;
  engine::Task<> obtain = ObtainTcfConsent();
  co_await obtain;
}

engine::Task<> TcfConsentService::ReadAppConfiguration() {
  const auto provider = appConfig_;
  // The lambda holds its own copy of the provider pointer and does not touch this object. With no
  // provider the condition stays false, so the wait cannot succeed.
  engine::Task<bool> wait = engine::WaitUntil(
      [provider] { return provider && provider->CurrentAppConfigStatus() == TeskPylon::AppConfigStatus::Fetched; },
      ConfigurationWaitSeconds, cts_.Token());
  const bool fetched = co_await wait;
  if (!fetched) {
    Warn("Reading app configuration operation time out!");
    // The switch keeps its present value, which is true unless an earlier read changed it; a slow
    // configuration therefore does not suppress the dialog.
    co_return;
  }
  const auto data = configs_ ? configs_->Data() : nullptr;
  if (data) tcfConsentDialogEnabled_ = data->TcfConsentDialogEnabled();
}

engine::Task<> TcfConsentService::Initialize() {
  if (!tcfConsentDialogEnabled_) co_return;
  // Stored before the initialisation is awaited, so the member is already set while that runs and
  // stays set if it fails. Each call replaces the previous object.
  consent_ = factory_->Create();
  engine::Task<Result> init = consent_->InitializeAsync(nullptr, cts_.Token());
  const Result result = co_await init;
  // Turns a failed result into an exception carrying the library's code, which StartAsync sorts
  // into known and unknown.
  if (!result) throw TcfException(result.ErrorCode, result.ErrorMessage.value_or(""));
  if (debug_) {
    debug_->Log(Tag, "Initialization operation completed successfully.");
  } else {
    TeskLog::Log(Tag, "Initialization operation completed successfully.");
  }
}

// Repeats only for NotInitialized: the object is created and initialised anew and the dialog is
// tried again. Success, None and the listed errors end the loop. An exception from Initialize here
// is outside StartAsync's handler and its 30-second limit, so it goes straight to the caller.
engine::Task<> TcfConsentService::ObtainTcfConsent() {
  while (tcfConsentDialogEnabled_) {
    if (!consent_) {
      engine::Task<> init = Initialize();
      co_await init;
    }
    engine::Task<Result> show = consent_->ShowDialogIfRequiredAsync(cts_.Token());
    const Result result = co_await show;
    if (result) co_return;
    switch (result.ErrorCode) {
      case ErrorCode::None: co_return;
      case ErrorCode::NotInitialized: {
        engine::Task<> again = Initialize();
        co_await again;
        continue;
      }
      case ErrorCode::AlreadyDisposed:
      case ErrorCode::DialogNotAvailable:
      case ErrorCode::DialogNotRequired:
      case ErrorCode::DialogAlreadyShowing:
      case ErrorCode::Native:
        Error("(" + Pylon::TcfConsent::NameOf(result.ErrorCode) + ") " + result.ErrorMessage.value_or(""));
        co_return;
    }
    // Reached only by a code that matches no case above.
    throw engine::ArgumentOutOfRangeException(std::to_string(static_cast<std::int32_t>(result.ErrorCode)));
  }
}

bool TcfConsentService::IsOptionsDialogRequired() const {
  return tcfConsentDialogEnabled_ && consent_ && consent_->IsOptionsDialogRequired();
}

// Does nothing until a consent object exists. The result of the dialog is not examined.
engine::Task<> TcfConsentService::OnShowOptionsDialogButtonClicked() {
  if (!tcfConsentDialogEnabled_ || !consent_) co_return;
  engine::Task<Result> show = consent_->ShowDialogAsync(true, cts_.Token());
  co_await show;
}

bool TcfConsentService::IsConsentGiven() const {
  if (!consent_) return false;
  if (consent_->GetStatus() == Status::Obtained) return true;
  return consent_->GetStatus() == Status::NotRequired;
}

// Once the consent object is dropped, IsConsentGiven and IsOptionsDialogRequired answer false and
// the options button does nothing.
void TcfConsentService::Dispose() {
  if (!cts_.IsCancellationRequested()) cts_.Cancel();
  consent_.reset();
}

}  // namespace Corvane::Framework::Privacy::TCF
