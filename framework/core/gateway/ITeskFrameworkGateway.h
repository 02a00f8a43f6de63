#pragma once
// The one door from game code into the framework: the bundle of service interfaces, the
// readiness flag, restart, the report of a played game, and the application's pause, focus and
// before-restart events. The services are only named here; include the header of a service to
// use it.
#include <memory>

#include "engine/core/Event.h"

namespace Corvane::Framework {
namespace TeskPylon {
class ISessionProvider;
class ILiveOpsCalendarProvider;
class IStorageProvider;
class IAssetsProvider;
class IAppConfigurationProvider;
}  // namespace TeskPylon
namespace Services {
class IRatingProvider;
class IDeepLinkProvider;
class ISupportProvider;
class INotificationProvider;
}  // namespace Services
namespace Ads {
class IAdProvider;
}  // namespace Ads
namespace Privacy {
class IPrivacyProvider;
}  // namespace Privacy
namespace Analytics {
class ITeskAnalyticsProvider;
class GameEvent;
}  // namespace Analytics

class ITeskFrameworkGateway {
 public:
  /// The framework services as game code reaches them.
  class ITeskFrameworkServices {
   public:
    virtual ~ITeskFrameworkServices() = default;
    virtual std::shared_ptr<TeskPylon::ISessionProvider> Session() const = 0;
    virtual std::shared_ptr<Services::IRatingProvider> Rating() const = 0;
    virtual std::shared_ptr<Ads::IAdProvider> Ad() const = 0;
    virtual std::shared_ptr<Privacy::IPrivacyProvider> Privacy() const = 0;
    virtual std::shared_ptr<TeskPylon::ILiveOpsCalendarProvider> LiveOpsCalendar() const = 0;
    virtual std::shared_ptr<TeskPylon::IStorageProvider> Storage() const = 0;
    virtual std::shared_ptr<TeskPylon::IAssetsProvider> Assets() const = 0;
    virtual std::shared_ptr<TeskPylon::IAppConfigurationProvider> AppConfiguration() const = 0;
    virtual std::shared_ptr<Services::IDeepLinkProvider> DeepLink() const = 0;
    virtual std::shared_ptr<Analytics::ITeskAnalyticsProvider> TeskAnalytics() const = 0;
    virtual std::shared_ptr<Services::ISupportProvider> Support() const = 0;
    virtual std::shared_ptr<Services::INotificationProvider> Notification() const = 0;
  };

  virtual ~ITeskFrameworkGateway() = default;
  /// True when the application goes to the background, false when it comes back.
  virtual engine::Event<bool>& OnPauseChanged() = 0;
  /// True when the application gains focus, false when it loses it.
  virtual engine::Event<bool>& OnFocusChanged() = 0;
  /// Raised at the start of Restart.
  virtual engine::Event<>& OnBeforeRestart() = 0;
  virtual bool IsReady() const = 0;
  virtual const ITeskFrameworkServices& Services() const = 0;
  /// Takes the framework down, reloads the first scene and starts the framework again.
  virtual void Restart() = 0;
  /// The end of a level: one more game towards the interstitial pacing when canShowAd, and the
  /// event to analytics in any case.
  virtual void OnGamePlayed(const std::shared_ptr<Analytics::GameEvent>& gameEvent, bool canShowAd) = 0;
};

}  // namespace Corvane::Framework
