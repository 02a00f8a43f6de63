/*
 * Runs the privacy services one after another at start-up and afterwards answers privacy queries
 * by forwarding to the same services. LoadInitAsync awaits the lifecycle phase, Init checks for a
 * session, and RunSteps awaits the services in a fixed order. Failures are caught at two levels:
 * around each step, and around the whole run. The ready flag links the parts: Init sets it at its
 * end and returns early while it is set, and Dispose clears it.
 */
#include "framework/privacy/PrivacyProvider.h"

#include <exception>
#include <functional>

#include "engine/core/errors.h"
#include "engine/text/Format.h"
#include "framework/backend/ISessionAdapter.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/log/IDebugAdapter.h"
#include "framework/core/log/TeskLog.h"
#include "framework/core/utils/CultureInfoAdapter.h"
#include "framework/core/utils/TaskExtensions.h"
#include "framework/privacy/AppTrackingTransparencyService.h"
#include "framework/privacy/ConsentsService.h"
#include "framework/privacy/ErasureService.h"
#include "framework/privacy/FevService.h"
#include "framework/privacy/PrivacyWebAdapter.h"
#include "framework/privacy/TcfConsentService.h"
#include "framework/privacy/TermsService.h"

namespace Corvane::Framework::Privacy {

PrivacyProvider::PrivacyProvider(std::shared_ptr<IConsentsService> consents, std::shared_ptr<IErasureService> erasure,
                                 std::shared_ptr<ITermsService> terms,
                                 std::shared_ptr<IAppTrackingTransparencyService> tracking,
                                 std::shared_ptr<FEV::IFevService> fev, std::shared_ptr<IPrivacyWebAdapter> privacyWeb,
                                 std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider,
                                 std::shared_ptr<ICultureInfo> culture, std::shared_ptr<IDebugAdapter> debug,
                                 std::shared_ptr<IPsaService> psa, std::shared_ptr<TCF::ITcfConsentService> tcf)
    : consents_(std::move(consents)),
      erasure_(std::move(erasure)),
      terms_(std::move(terms)),
      tracking_(std::move(tracking)),
      fev_(std::move(fev)),
      privacyWeb_(std::move(privacyWeb)),
      sessionProvider_(std::move(sessionProvider)),
      culture_(std::move(culture)),
      debug_(std::move(debug)),
      psa_(std::move(psa)),
      tcf_(std::move(tcf)) {}

namespace {
// Gives null for an unbound type, so that a missing service is seen as an empty pointer and
// Resolve is not called for it.
template <class T>
std::shared_ptr<T> Optional(engine::di::Container& container) {
  return container.HasBinding<T>() ? container.Resolve<T>() : nullptr;
}
}  // namespace

// Overwrites every service member, including those given to the constructor: with no ICultureInfo
// binding, for instance, a culture passed in earlier becomes null. The Inject methods of the TCF
// and terms services differ, as they keep the old value when a type is unbound.
void PrivacyProvider::Inject(engine::di::Container& container) {
  consents_ = Optional<IConsentsService>(container);
  erasure_ = Optional<IErasureService>(container);
  terms_ = Optional<ITermsService>(container);
  tracking_ = Optional<IAppTrackingTransparencyService>(container);
  fev_ = Optional<FEV::IFevService>(container);
  privacyWeb_ = Optional<IPrivacyWebAdapter>(container);
  sessionProvider_ = Optional<TeskPylon::ISessionProvider>(container);
  culture_ = Optional<ICultureInfo>(container);
  debug_ = Optional<IDebugAdapter>(container);
  psa_ = Optional<IPsaService>(container);
  tcf_ = Optional<TCF::ITcfConsentService>(container);
}

// Falls back to the static log when no debug adapter was injected, so warnings are written in both
// set-ups.
void PrivacyProvider::Warn(const std::string& message) const {
  if (debug_) {
    debug_->LogWarning(Tag, message);
  } else {
    TeskLog::LogWarning(Tag, message);
  }
}

// The phase is awaited outside Init's guard: if it fails, the exception reaches the caller, Init
// does not run and ready_ keeps its value.
engine::Task<> PrivacyProvider::LoadInitAsync() {
  engine::Task<> script = lifecycle_.RunPhase(InitializationPhase::Load);
  co_await script;
  engine::Task<> init = Init();
  co_await init;
}

engine::Task<> PrivacyProvider::Init() {
  if (ready_) co_return;
  try {
    // A start without a session still ends with ready_ set. Logging in later does not start the
    // steps by itself; Dispose has to clear the flag before another LoadInitAsync call runs them.
    if (!sessionProvider_ || !sessionProvider_->IsReady()) {
      Warn("Session provider is not ready yet, skipping privacy initialization");
    } else {
      engine::Task<> steps = RunSteps();
      co_await steps;
    }
  } catch (const engine::TimeoutException& e) {
    // Failures inside a step are already logged by RunSteps, so this handler and the next one
    // cover what escapes from outside the per-step guard, such as the session check.
    Warn("Privacy service time-out! " + e.ToString());
  } catch (...) {
    Warn(engine::Format("Unexpected error in privacy initialization: {0}", FullTextOf(std::current_exception())));
  }
  // Placed after the handlers so that success, a skipped run and a logged failure all reach it.
  ready_ = true;
}

engine::Task<> PrivacyProvider::RunSteps() {
  // One guard per step: a failing service is logged with its step's prefix and the next runs.
  using Step = std::function<engine::Task<>()>;
  struct Entry {
    const char* operation;
    const char* prefix;
    Step call;
  };
  // The order matters to the player, who sees the dialogs in this sequence, and the tracking step
  // asks the consents service, which is started first. The array lives in this coroutine's frame,
  // which keeps each lambda and its captured pointer alive while its task is awaited; the tracking
  // lambda is itself a coroutine and needs that.
  const Entry steps[] = {
      {"ConsentsService", "Error starting consents service: ", [this] { return consents_->StartAsync(); }},
      {"ErasureService", "Error starting erasure service: ", [this] { return erasure_->StartAsync(); }},
      {"TermsService", "Error starting terms service: ", [this] { return terms_->StartAsync(); }},
      {"FevService", "Error starting fev service: ", [this] { return fev_->StartAsync(); }},
      {"PsaService", "Error starting psa service: ", [this] { return psa_->StartAsync(); }},
      {"AttService", "Error starting att service: ",
       [this]() -> engine::Task<> {
         // Without eligibility the step ends normally, with no tracking request and no warning.
         if (!consents_->IsFeatureEligible(Pylon::Consents::Fev::ATT)) co_return;
         engine::Task<TrackingAuthorization::Status> start = tracking_->StartAsync();
         // The returned status is dropped here; callers read it later through GetTrackingStatus.
         co_await start;
       }},
      {"HandleShowTcf", "Error handling TCF: ", [this] { return tcf_->StartAsync(true); }},
  };
  for (const auto& step : steps) {
    std::exception_ptr failure;
    try {
      // The call is made inside the try block, so an exception thrown before a task is returned is
      // caught just like one thrown while awaiting it.
      engine::Task<> timed = TaskExtensions::DebugTimer(step.call(), TimerTag, std::string(step.operation));
      co_await timed;
    } catch (...) {
      failure = std::current_exception();
    }
    // If the terms step fails with the message "No session", the log reads "Error starting terms
    // service: No session" and the loop goes on to FevService.
    if (failure) Warn(std::string(step.prefix) + MessageOf(failure));
  }
}

engine::Task<std::shared_ptr<IErasureAdapter>> PrivacyProvider::RequestErasureAsync() {
  if (!erasure_) {
    // The error travels in the returned task, so a caller meets it when awaiting, not at the call
    // itself.
    return engine::Task<std::shared_ptr<IErasureAdapter>>::FromException(
        engine::InvalidOperationException("No erasure service"));
  }
  return erasure_->RequestErasureAsync();
}

// Lets no failure of the session lookup or the page reach the caller: each is logged. A missing
// web adapter does nothing, and a missing culture gives an empty locale.
void PrivacyProvider::ShowPrivacyPage() {
  try {
    if (!sessionProvider_ || !sessionProvider_->IsReady()) {
      Warn("Cannot show privacy page: Session provider is not ready");
      return;
    }
    const auto session = sessionProvider_->Get();
    if (!session) {
      Warn("Cannot show privacy page: Session is null");
      return;
    }
    if (privacyWeb_) privacyWeb_->Open(*session, culture_ ? culture_->Name() : "", {});
  } catch (...) {
    const std::string message = "Error showing privacy page: " + MessageOf(std::current_exception());
    if (debug_) {
      debug_->LogError(Tag, message);
    } else {
      TeskLog::LogError(Tag, message);
    }
  }
}

// Without a consents service the answer is no, so offers are personalised only on a positive
// eligibility result.
bool PrivacyProvider::IsPersonalizedOffersAllowed() const {
  return consents_ && consents_->IsFeatureEligible(Pylon::Consents::Fev::PersonalizedOffers);
}

engine::Task<bool> PrivacyProvider::IsErasureRequested() {
  return erasure_ ? erasure_->IsErasureRequested() : engine::Task<bool>::FromResult(false);
}

bool PrivacyProvider::IsOptionsDialogRequired() const { return tcf_ && tcf_->IsOptionsDialogRequired(); }

engine::Task<> PrivacyProvider::OnShowOptionsDialogButtonClicked() {
  return tcf_ ? tcf_->OnShowOptionsDialogButtonClicked() : engine::Task<>::CompletedTask();
}

TrackingAuthorization::Status PrivacyProvider::GetTrackingStatus() const {
  // Unlike the yes-or-no queries, which answer false without their service, this one reports
  // Authorized.
  return tracking_ ? tracking_->GetTrackingStatus() : TrackingAuthorization::Status::Authorized;
}

bool PrivacyProvider::IsPaymentServicesActApplicable() const { return psa_ && psa_->IsPaymentServicesActApplicable(); }

// Clearing ready_ is what lets Init run again. The service pointers are kept, so a later start-up
// uses the same objects. The service calls below are not covered by DisposeOnce and are repeated
// on each Dispose.
void PrivacyProvider::Dispose() {
  lifecycle_.DisposeOnce();
  ready_ = false;
  if (consents_) consents_->Dispose();
  if (erasure_) erasure_->Dispose();
  if (terms_) terms_->Dispose();
  if (fev_) fev_->Dispose();
  if (psa_) psa_->Dispose();
  if (tracking_) tracking_->Dispose();
  if (tcf_) tcf_->Dispose();
}

}  // namespace Corvane::Framework::Privacy
