/*
 * Holds the pre-load step on a popup while the configured version is newer than the installed one.
 * The service shows the popup and waits on a completion source, which is finished by the popup's
 * close signal or cancelled by Dispose. The popup builds its store link and picks its forced or
 * optional form from the same configuration. Confirming opens the store without ending the wait.
 */
#include "framework/services/ForceUpdateService.h"

#include "engine/core/Application.h"
#include "engine/core/UrlOpener.h"
#include "framework/core/lifecycle/StandInCallLog.h"
#include "framework/core/utils/TeskVersionUtils.h"

namespace Corvane::Framework::Services {

void ForceUpdatePopup::Inject(engine::di::Container& container) {
  ConfirmationPopup::Inject(container);
  Construct(container.Resolve<TeskFrameworkConfigs>(), container.Resolve<TeskFrameworkSettings>());
}

void ForceUpdatePopup::Construct(std::shared_ptr<TeskFrameworkConfigs> configs,
                                 std::shared_ptr<TeskFrameworkSettings> settings) {
  configs_ = std::move(configs);
  settings_ = std::move(settings);
}

void ForceUpdatePopup::Init() {
  // Missing settings give an empty id. The "id" prefix is added here, so a setting of "123" ends
  // in "id123" and must not carry the prefix itself.
  const std::string appleStoreId = settings_ ? settings_->AppleStoreId : std::string();
  storeLink_ = TeskPlatformSpecificString(appleStoreHost + "/us/app/id" + appleStoreId,
                                          androidStoreHost + "/store/apps/details?id=" + applicationIdentifier);
  // Without a configuration the popup falls back to the optional form, which shows the reject
  // button.
  const bool forced = configs_ && configs_->Data()->ForceToUpdate();
  if (forced) {
    Initialize([this] { UpdateApp(); }, [] {}, kRequiredTitle, kRequiredDescription);
  } else {
    Initialize([this] { UpdateApp(); }, nullptr, kAvailableTitle, kAvailableDescription);
  }
  // Each button is looked up and checked, so a template may lack either one.
  if (engine::Button* confirm = confirmButton.Get()) confirm->gameObject().SetActive(true);
  if (engine::Button* reject = rejectButton.Get()) reject->gameObject().SetActive(!forced);
}

void ForceUpdatePopup::UpdateApp() {
  if (const auto& link = storeLink_.Value()) engine::UrlOpener::Open(*link);
}

void ForceUpdatePopup::OnConfirmButtonClicked() {
  if (ConfirmButtonAction) ConfirmButtonAction();
}

ForceUpdateService::ForceUpdateService(std::shared_ptr<TeskFrameworkConfigs> configs,
                                       std::shared_ptr<Analytics::ITeskAnalyticsProvider> analytics,
                                       std::shared_ptr<TeskPopupHandler> popupHandler,
                                       std::shared_ptr<engine::di::SignalBus> signalBus)
    : configs_(std::move(configs)),
      analytics_(std::move(analytics)),
      popupHandler_(std::move(popupHandler)),
      signalBus_(std::move(signalBus)),
      cancellation_(std::make_unique<engine::CancellationTokenSource>()) {}

engine::Task<> ForceUpdateService::PreLoadInitAsync() {
  StandInCallLog::Record(ClassName, "PreLoadInitAsync()");
  // Dispose leaves a cancelled source behind; a new run needs a fresh one to be able to wait.
  if (cancellation_->IsDisposed()) cancellation_ = std::make_unique<engine::CancellationTokenSource>();
  if (!configs_->Data()->ShowUpdatePopup()) {
    isReady_ = true;
    co_return;
  }
  engine::Task<> check = CheckForUpdate();
  co_await check;
  // Reached only when the check ends normally. A cancelled wait throws past this line and the
  // service stays not ready.
  isReady_ = true;
}

engine::Task<> ForceUpdateService::CheckForUpdate() {
  const std::optional<std::string> latest = configs_->Data()->LatestAppVersion();
  const std::optional<std::string> installed = engine::Application::version();
  // Equal versions, or an installed one that is ahead, end the check without a popup.
  if (TeskVersionUtils::CompareVersions(latest, installed) <= 0) co_return;

  // A completion source finishes only once, so each wait gets a new one. It and the subscription
  // are in place before Show, so even an immediate close is noticed.
  popupClosed_.emplace();
  engine::Task<> closed = popupClosed_->Task();
  const auto subscription = signalBus_->Subscribe<TeskPopupOnCloseSignal>(
      [this](const TeskPopupOnCloseSignal& signal) { OnPopupClosed(signal); });
  analytics_->TrackLogProgress(kProgressName, 0);
  popupHandler_->Show<ForceUpdatePopup>(0.0f);
  engine::CompletionSource<void> source = *popupClosed_;
  // The callback holds its own handle on this run's source instead of reading popupClosed_, which
  // a later run replaces. The registration must stay a named local: it has to live as long as the
  // wait.
  const engine::CancellationRegistration registration =
      cancellation_->Token().Register([source]() mutable { source.TrySetCanceled(); });
  try {
    co_await closed;
  } catch (...) {
    // Cancellation surfaces as an exception from co_await, so the subscription is removed on this
    // path as well before the exception goes on to the caller.
    signalBus_->Unsubscribe<TeskPopupOnCloseSignal>(subscription);
    throw;
  }
  signalBus_->Unsubscribe<TeskPopupOnCloseSignal>(subscription);
}

void ForceUpdateService::OnPopupClosed(const TeskPopupOnCloseSignal& signal) {
  // The signal is raised for other popups too; closing one of those must not release the start-up.
  if (!dynamic_cast<const ForceUpdatePopup*>(signal.TeskPopup)) return;
  if (popupClosed_) popupClosed_->TrySetResult();
}

void ForceUpdateService::Dispose() {
  StandInCallLog::Record(ClassName, "Dispose()");
  isReady_ = false;
  // Cancelling comes before disposing, since it is the cancel that runs the registered callback
  // and ends a pending wait.
  cancellation_->Cancel();
  cancellation_->Dispose();
}

}  // namespace Corvane::Framework::Services
