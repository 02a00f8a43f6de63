/*
 * Ties the framework's start-up, shutdown and restart together and passes application pause and
 * focus changes on to the services. Initialize starts an asynchronous start-up that sets the ready
 * flag when it completes; Dispose clears the flag and cancels that start-up through the shared
 * cancellation source. Restart runs Dispose, loads the first scene and calls Initialize again on
 * the same gateway, so the services and the event relay are kept across restarts.
 */
#include "framework/core/gateway/TeskFrameworkGateway.h"

#include <exception>
#include <utility>

#include "engine/async/Combinators.h"
#include "engine/core/errors.h"
#include "engine/scene/SceneManager.h"
#include "framework/core/lifecycle/ApplicationListeners.h"

namespace Corvane::Framework {

TeskFrameworkGateway::TeskFrameworkGateway(
    std::shared_ptr<ITeskFrameworkInitializer> initializer, std::shared_ptr<ITeskFrameworkDisposer> disposer,
    std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider,
    std::shared_ptr<Services::IRatingProvider> ratingProvider, std::shared_ptr<Ads::IAdProvider> adProvider,
    std::shared_ptr<Privacy::IPrivacyProvider> privacyProvider,
    std::shared_ptr<TeskPylon::ILiveOpsCalendarProvider> liveOpsCalendarProvider,
    std::shared_ptr<TeskPylon::IStorageProvider> storageProvider,
    std::shared_ptr<TeskPylon::IAppConfigurationProvider> appConfigurationProvider,
    std::shared_ptr<TeskPylon::IAssetsProvider> assetsProvider,
    std::shared_ptr<Services::IDeepLinkProvider> deepLinkProvider, std::shared_ptr<IDebugAdapter> debugAdapter,
    std::shared_ptr<Analytics::ITeskAnalyticsProvider> analyticsProvider,
    std::shared_ptr<TeskPylon::IPylonHandlerProvider> pylonHandlerProvider,
    std::shared_ptr<Services::ISupportProvider> supportProvider,
    std::shared_ptr<Services::INotificationProvider> notificationProvider)
    : initializer_(std::move(initializer)),
      disposer_(std::move(disposer)),
      debugAdapter_(std::move(debugAdapter)),
      pylonHandlerProvider_(std::move(pylonHandlerProvider)),
      cts_(std::make_unique<engine::CancellationTokenSource>()) {
  // The handler captures this, so the subscription is kept for the destructor to remove. The
  // member is used here because the constructor parameter has already been moved from.
  restartSubscription_ = pylonHandlerProvider_->RestartFromSplashScreenAction() += [this] { Restart(); };
  services_.SetSession(std::move(sessionProvider));
  services_.SetRating(std::move(ratingProvider));
  services_.SetAd(std::move(adProvider));
  services_.SetPrivacy(std::move(privacyProvider));
  services_.SetLiveOpsCalendar(std::move(liveOpsCalendarProvider));
  services_.SetStorage(std::move(storageProvider));
  services_.SetAppConfiguration(std::move(appConfigurationProvider));
  services_.SetAssets(std::move(assetsProvider));
  services_.SetDeepLink(std::move(deepLinkProvider));
  services_.SetTeskAnalytics(std::move(analyticsProvider));
  services_.SetSupport(std::move(supportProvider));
  services_.SetNotification(std::move(notificationProvider));
}

// The handler provider is shared and may outlive the gateway; without this removal its event would
// call into a destroyed object.
TeskFrameworkGateway::~TeskFrameworkGateway() {
  pylonHandlerProvider_->RestartFromSplashScreenAction().Remove(restartSubscription_);
}

// Clearing the flag lets the next Dispose do its work again. The call does not wait for the
// start-up, so IsReady may still be false when it returns.
void TeskFrameworkGateway::Initialize() {
  disposed_ = false;
  if (!relayMade_) {
    // One relay for the gateway's whole life: a restart's Initialize keeps the first one, so each
    // engine callback reaches each handler once however often the framework restarts.
    relayMade_ = true;
    auto& helper = engine::GameObject::Create(std::string(HelperName));
    auto& pause = helper.AddComponent<ApplicationPauseListener>();
    auto& focus = helper.AddComponent<ApplicationFocusListener>();
    pause.OnPauseChangedAction += [this](bool paused) { HandleApplicationPause(paused); };
    focus.OnFocusChangedAction += [this](bool focused) { HandleApplicationFocus(focused); };
    // Restart loads scene 0 in Single mode, which would otherwise destroy the helper and end the
    // pause and focus callbacks, since relayMade_ prevents a second one.
    engine::DontDestroyOnLoad(helper);
    helper_ = engine::Ref<engine::GameObject>(helper);
  }
  Init().Forget();
}

engine::Task<> TeskFrameworkGateway::Init() {
  if (isReady_) {
    debugAdapter_->LogWarning(TAG, "TeskFrameworkGateway already initialized");
    co_return;
  }
  // Dispose cancels and disposes the previous source, so each start-up needs a fresh one.
  cts_ = std::make_unique<engine::CancellationTokenSource>();
  bool cancelled = false;
  try {
    co_await engine::AttachCancellation(initializer_->Init(), cts_->Token());
  } catch (const engine::OperationCanceledException&) {
    // Cancellation is a normal end of a start-up that Dispose has interrupted. Other exceptions
    // leave this coroutine, and the ready flag then stays false.
    cancelled = true;
  } catch (const engine::ObjectDisposedException&) {
    cancelled = true;
  }
  if (cancelled) {
    debugAdapter_->Log(TAG, "Initialization cancelled");
    co_return;
  }
  isReady_ = true;
}

void TeskFrameworkGateway::OnGamePlayed(const std::shared_ptr<Analytics::GameEvent>& gameEvent, bool canShowAd) {
  if (canShowAd) services_.Ad()->IncreaseInterstitialCounter();
  services_.TeskAnalytics()->OnGamePlayed(gameEvent);
}

// A repeated call does nothing until Initialize has run again. Errors from the disposer are held
// back so that the later steps still run; the first is rethrown at the end and a second one is
// dropped.
void TeskFrameworkGateway::Dispose() {
  if (disposed_) return;
  disposed_ = true;
  std::exception_ptr firstError;
  try {
    disposer_->BeforeDispose();
  } catch (...) {
    firstError = std::current_exception();
  }
  // Init returns early while this flag is true, so a restart depends on it being cleared here.
  isReady_ = false;
  cts_->Cancel();
  cts_->Dispose();
  // The start-up is stopped even when a service's disposal failed, so no stale start-up runs on.
  try {
    disposer_->Dispose();
  } catch (...) {
    if (!firstError) firstError = std::current_exception();
  }
  initializer_->OnDispose();
  if (firstError) std::rethrow_exception(firstError);
}

// Handlers of the before-restart event run while the services have not yet been taken down.
// Dispose has to come before Initialize, which would otherwise find the framework still ready and
// skip the start-up.
void TeskFrameworkGateway::Restart() {
  onBeforeRestart_.Invoke();
  std::exception_ptr disposeError;
  try {
    Dispose();
  } catch (...) {
    disposeError = std::current_exception();
  }
  // A service that failed to dispose does not leave the game stopped: the restart goes on and
  // the error is reported once the new start-up has begun.
  engine::SceneManager::LoadScene(0, engine::LoadSceneMode::Single);
  Initialize();
  if (disposeError) std::rethrow_exception(disposeError);
}

// Event subscribers hear of the change first, then analytics, ads and the handler provider. On a
// return to the foreground the ad service is told of the resume before it is asked for the
// app-open ad, and that show is not awaited.
void TeskFrameworkGateway::HandleApplicationPause(bool paused) {
  onPauseChanged_.Invoke(paused);
  services_.TeskAnalytics()->OnApplicationPaused(paused);
  services_.Ad()->OnApplicationPaused(paused);
  if (!paused) {
    services_.Ad()
        ->ShowAppOpen(Ads::AppOpenPlacement::SoftLaunch, "soft_launch", std::nullopt)
        .Forget();
  }
  pylonHandlerProvider_->OnApplicationPaused(paused);
}

void TeskFrameworkGateway::HandleApplicationFocus(bool focused) {
  onFocusChanged_.Invoke(focused);
  services_.Notification()->OnApplicationFocus(focused);
}

}  // namespace Corvane::Framework
