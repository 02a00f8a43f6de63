/*
 * Gives game code one object for the framework's services, its pause, focus and restart events,
 * and the restart itself. The constructor takes the services from the container, and callers read
 * them through Services(), which exposes getters only. The container's Initialize call begins the
 * start-up, and Dispose takes the framework down, after which Initialize may run again. Pause and
 * focus come in from a helper scene object and reach subscribers through the two bool events. The
 * state flags are plain bools without a lock, so calls belong on one thread.
 */
#pragma once
// The gateway itself. Constructing it pulls in the whole framework; the container's start-up
// callback makes the pause and focus relay and starts the framework.
#include <memory>
#include <string_view>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/Reactive.h"
#include "engine/di/Container.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ads/AdService.h"
#include "framework/analytics/GameEvent.h"
#include "framework/analytics/ITeskAnalyticsProvider.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/backend/PylonAssets.h"
#include "framework/backend/PylonHandler.h"
#include "framework/backend/PylonLiveOpsCalendar.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/PylonStorageService.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "framework/core/log/IDebugAdapter.h"
#include "framework/core/startup/TeskFrameworkDisposer.h"
#include "framework/core/startup/TeskFrameworkInitializer.h"
#include "framework/privacy/PrivacyProvider.h"
#include "framework/services/DeepLinkService.h"
#include "framework/services/NotificationProvider.h"
#include "framework/services/RatingService.h"
#include "framework/services/SupportProvider.h"

namespace Corvane::Framework {

// Game code sees this class as ITeskFrameworkGateway, while the container drives it through
// IInitializable and IDisposable. The Interfaces list below names the same three bases, so a
// contract added to one has to be added to the other as well.
class TeskFrameworkGateway : public ITeskFrameworkGateway, public engine::IDisposable, public engine::di::IInitializable {
 public:
  static constexpr std::string_view TAG = "TeskFrameworkGateway";
  /// Name of the scene object that relays pause and focus; it survives scene loads.
  static constexpr std::string_view HelperName = "TeskFrameworkGatewayHelper";

  using Interfaces = engine::di::Contracts<ITeskFrameworkGateway, engine::IDisposable, engine::di::IInitializable>;
  using Dependencies = engine::di::DependsOn<
      ITeskFrameworkInitializer, ITeskFrameworkDisposer, TeskPylon::ISessionProvider, Services::IRatingProvider,
      Ads::IAdProvider, Privacy::IPrivacyProvider, TeskPylon::ILiveOpsCalendarProvider, TeskPylon::IStorageProvider,
      TeskPylon::IAppConfigurationProvider, TeskPylon::IAssetsProvider, Services::IDeepLinkProvider, IDebugAdapter,
      Analytics::ITeskAnalyticsProvider, TeskPylon::IPylonHandlerProvider, Services::ISupportProvider,
      Services::INotificationProvider>;

  // Holds one shared pointer per service. The setters exist only on this concrete class and not as
  // overrides, so the gateway can fill the slots while code holding a const
  // ITeskFrameworkServices& can read them but not replace them.
  class TeskFrameworkServices : public ITeskFrameworkServices {
   public:
    // Like the other getters, returns the pointer by value: the caller becomes a co-owner, and the
    // service stays alive for as long as the caller keeps it. The result is null until the
    // matching setter has run.
    std::shared_ptr<TeskPylon::ISessionProvider> Session() const override { return session_; }
    // Takes the pointer by value and moves it in, so a caller that passes a temporary costs no
    // extra reference count. The previous service loses only this holder's share; copies handed
    // out earlier keep pointing to the old one.
    void SetSession(std::shared_ptr<TeskPylon::ISessionProvider> value) { session_ = std::move(value); }
    std::shared_ptr<Services::IRatingProvider> Rating() const override { return rating_; }
    void SetRating(std::shared_ptr<Services::IRatingProvider> value) { rating_ = std::move(value); }
    std::shared_ptr<Ads::IAdProvider> Ad() const override { return ad_; }
    void SetAd(std::shared_ptr<Ads::IAdProvider> value) { ad_ = std::move(value); }
    std::shared_ptr<Privacy::IPrivacyProvider> Privacy() const override { return privacy_; }
    void SetPrivacy(std::shared_ptr<Privacy::IPrivacyProvider> value) { privacy_ = std::move(value); }
    std::shared_ptr<TeskPylon::ILiveOpsCalendarProvider> LiveOpsCalendar() const override { return liveOpsCalendar_; }
    void SetLiveOpsCalendar(std::shared_ptr<TeskPylon::ILiveOpsCalendarProvider> value) {
      liveOpsCalendar_ = std::move(value);
    }
    std::shared_ptr<TeskPylon::IStorageProvider> Storage() const override { return storage_; }
    void SetStorage(std::shared_ptr<TeskPylon::IStorageProvider> value) { storage_ = std::move(value); }
    std::shared_ptr<TeskPylon::IAssetsProvider> Assets() const override { return assets_; }
    void SetAssets(std::shared_ptr<TeskPylon::IAssetsProvider> value) { assets_ = std::move(value); }
    std::shared_ptr<TeskPylon::IAppConfigurationProvider> AppConfiguration() const override {
      return appConfiguration_;
    }
    void SetAppConfiguration(std::shared_ptr<TeskPylon::IAppConfigurationProvider> value) {
      appConfiguration_ = std::move(value);
    }
    std::shared_ptr<Services::IDeepLinkProvider> DeepLink() const override { return deepLink_; }
    void SetDeepLink(std::shared_ptr<Services::IDeepLinkProvider> value) { deepLink_ = std::move(value); }
    std::shared_ptr<Analytics::ITeskAnalyticsProvider> TeskAnalytics() const override { return teskAnalytics_; }
    void SetTeskAnalytics(std::shared_ptr<Analytics::ITeskAnalyticsProvider> value) {
      teskAnalytics_ = std::move(value);
    }
    std::shared_ptr<Services::ISupportProvider> Support() const override { return support_; }
    void SetSupport(std::shared_ptr<Services::ISupportProvider> value) { support_ = std::move(value); }
    std::shared_ptr<Services::INotificationProvider> Notification() const override { return notification_; }
    void SetNotification(std::shared_ptr<Services::INotificationProvider> value) { notification_ = std::move(value); }

   private:
    // Every slot starts out null, and the setters accept null too, so nothing in this class
    // guarantees that a service is present.
    std::shared_ptr<TeskPylon::ISessionProvider> session_;
    std::shared_ptr<Services::IRatingProvider> rating_;
    std::shared_ptr<Ads::IAdProvider> ad_;
    std::shared_ptr<Privacy::IPrivacyProvider> privacy_;
    std::shared_ptr<TeskPylon::ILiveOpsCalendarProvider> liveOpsCalendar_;
    std::shared_ptr<TeskPylon::IStorageProvider> storage_;
    std::shared_ptr<TeskPylon::IAssetsProvider> assets_;
    std::shared_ptr<TeskPylon::IAppConfigurationProvider> appConfiguration_;
    std::shared_ptr<Services::IDeepLinkProvider> deepLink_;
    std::shared_ptr<Analytics::ITeskAnalyticsProvider> teskAnalytics_;
    std::shared_ptr<Services::ISupportProvider> support_;
    std::shared_ptr<Services::INotificationProvider> notification_;
  };

  // The sixteen parameters follow the order of the Dependencies list above. Keep the two in step:
  // a service added to one needs the same place in the other. Shared pointers make the gateway a
  // co-owner of what it stores.
  TeskFrameworkGateway(std::shared_ptr<ITeskFrameworkInitializer> initializer,
                       std::shared_ptr<ITeskFrameworkDisposer> disposer,
                       std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider,
                       std::shared_ptr<Services::IRatingProvider> ratingProvider,
                       std::shared_ptr<Ads::IAdProvider> adProvider,
                       std::shared_ptr<Privacy::IPrivacyProvider> privacyProvider,
                       std::shared_ptr<TeskPylon::ILiveOpsCalendarProvider> liveOpsCalendarProvider,
                       std::shared_ptr<TeskPylon::IStorageProvider> storageProvider,
                       std::shared_ptr<TeskPylon::IAppConfigurationProvider> appConfigurationProvider,
                       std::shared_ptr<TeskPylon::IAssetsProvider> assetsProvider,
                       std::shared_ptr<Services::IDeepLinkProvider> deepLinkProvider,
                       std::shared_ptr<IDebugAdapter> debugAdapter,
                       std::shared_ptr<Analytics::ITeskAnalyticsProvider> analyticsProvider,
                       std::shared_ptr<TeskPylon::IPylonHandlerProvider> pylonHandlerProvider,
                       std::shared_ptr<Services::ISupportProvider> supportProvider,
                       std::shared_ptr<Services::INotificationProvider> notificationProvider);
  ~TeskFrameworkGateway() override;

  // Hands out the member itself, not a copy, so the reference is valid only while the gateway
  // lives. The same holds for the two events below.
  engine::Event<bool>& OnPauseChanged() override { return onPauseChanged_; }
  engine::Event<bool>& OnFocusChanged() override { return onFocusChanged_; }
  engine::Event<>& OnBeforeRestart() override { return onBeforeRestart_; }
  bool IsReady() const override { return isReady_; }
  // Refers to the gateway's own holder, so a slot changed later shows up through a reference taken
  // earlier. A service pointer already copied out of it does not follow.
  const ITeskFrameworkServices& Services() const override { return services_; }
  // Returns nothing to await, so a caller cannot wait here for the restart to finish.
  void Restart() override;
  void OnGamePlayed(const std::shared_ptr<Analytics::GameEvent>& gameEvent, bool canShowAd) override;

  /// Makes the relay (once) and starts the framework; returns at the start-up's first wait.
  void Initialize() override;
  /// Takes the framework down. Every step runs even when a service's disposal throws; the first
  /// such error is thrown at the end. A second call before the next Initialize does nothing.
  void Dispose() override;

 private:
  // A coroutine, unlike Initialize, which returns void and so gives the container no task to wait
  // for.
  engine::Task<> Init();
  // The two flags run in opposite directions: when the application goes to the background, paused
  // is true, whereas losing focus makes focused false.
  void HandleApplicationPause(bool paused);
  void HandleApplicationFocus(bool focused);

  // Members are destroyed in reverse order of declaration, so the three events outlive the
  // services and the other members below while the gateway is torn down.
  engine::Event<bool> onPauseChanged_;
  engine::Event<bool> onFocusChanged_;
  engine::Event<> onBeforeRestart_;
  std::shared_ptr<ITeskFrameworkInitializer> initializer_;
  std::shared_ptr<ITeskFrameworkDisposer> disposer_;
  std::shared_ptr<IDebugAdapter> debugAdapter_;
  std::shared_ptr<TeskPylon::IPylonHandlerProvider> pylonHandlerProvider_;
  // Held by pointer, so it can be empty and can be swapped for a fresh source; a source that was
  // cancelled once stays cancelled.
  std::unique_ptr<engine::CancellationTokenSource> cts_;
  bool isReady_ = false;
  TeskFrameworkServices services_;

  engine::Ref<engine::GameObject> helper_;
  // Kept apart from helper_, so whether the relay was made does not have to be read from the state
  // of the scene reference.
  bool relayMade_ = false;
  bool disposed_ = false;
  engine::SubscriptionId restartSubscription_ = 0;
};

}  // namespace Corvane::Framework
