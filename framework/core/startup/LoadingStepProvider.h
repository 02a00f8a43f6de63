#pragma once
// The framework's loading steps in their fixed order: eleven named services, then one
// "external:" step per external initializable and one "addon:" step per add-on, each in binding
// order and named after the service's own class.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/di/Container.h"
#include "framework/analytics/PylonAnalyticsService.h"
#include "framework/analytics/TeskAnalytics.h"
#include "framework/backend/IAssetsProvider.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/backend/PylonHandler.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/PylonStorageService.h"
#include "framework/core/startup/ILoadingStepProvider.h"
#include "framework/privacy/PrivacyProvider.h"
#include "framework/services/DeepLinkService.h"
#include "framework/services/ForceUpdateService.h"
#include "framework/services/NotificationProvider.h"

namespace Corvane::Framework {

class LoadingStepProvider : public ILoadingStepProvider {
 public:
  /// Tag of the "Found {0} loading steps" line.
  static constexpr std::string_view TAG = "TeskFrameworkInitialization";

  // The order of the services here is not the order of the steps.
  using Dependencies = engine::di::DependsOn<
      Services::IDeepLinkInitializer, TeskPylon::ISessionInitializer, TeskPylon::IPylonHandlerInitializer,
      Privacy::IPrivacyServiceInitializer, Analytics::ITeskAnalyticsInitializer,
      TeskPylon::IAppConfigurationInitializer, TeskPylon::IPylonAnalyticsInitializer,
      TeskPylon::IStorageServiceInitializer, TeskPylon::IAssetsServiceInitializer,
      Services::IForceUpdateInitializer, Services::INotificationInitializer,
      engine::di::All<ITeskFrameworkAddonInitializable>, engine::di::All<ITeskFrameworkExternalInitializable>>;

  LoadingStepProvider(std::shared_ptr<Services::IDeepLinkInitializer> deepLinkInitializer,
                      std::shared_ptr<TeskPylon::ISessionInitializer> sessionInitializer,
                      std::shared_ptr<TeskPylon::IPylonHandlerInitializer> pylonHandlerInitializer,
                      std::shared_ptr<Privacy::IPrivacyServiceInitializer> privacyServiceInitializer,
                      std::shared_ptr<Analytics::ITeskAnalyticsInitializer> teskAnalyticsInitializer,
                      std::shared_ptr<TeskPylon::IAppConfigurationInitializer> appConfigurationInitializer,
                      std::shared_ptr<TeskPylon::IPylonAnalyticsInitializer> pylonAnalyticsInitializer,
                      std::shared_ptr<TeskPylon::IStorageServiceInitializer> storageServiceInitializer,
                      std::shared_ptr<TeskPylon::IAssetsServiceInitializer> assetsServiceInitializer,
                      std::shared_ptr<Services::IForceUpdateInitializer> forceUpdateInitializer,
                      std::shared_ptr<Services::INotificationInitializer> notificationInitializer,
                      std::vector<std::shared_ptr<ITeskFrameworkAddonInitializable>> addonInitializables,
                      std::vector<std::shared_ptr<ITeskFrameworkExternalInitializable>> externalInitializables);

  std::vector<LoadingStep> GetLoadingSteps() override;

 private:
  std::shared_ptr<Services::IDeepLinkInitializer> deepLinkInitializer_;
  std::shared_ptr<TeskPylon::ISessionInitializer> sessionInitializer_;
  std::shared_ptr<TeskPylon::IPylonHandlerInitializer> pylonHandlerInitializer_;
  std::shared_ptr<Privacy::IPrivacyServiceInitializer> privacyServiceInitializer_;
  std::shared_ptr<Analytics::ITeskAnalyticsInitializer> teskAnalyticsInitializer_;
  std::shared_ptr<TeskPylon::IAppConfigurationInitializer> appConfigurationInitializer_;
  std::shared_ptr<TeskPylon::IPylonAnalyticsInitializer> pylonAnalyticsInitializer_;
  std::shared_ptr<TeskPylon::IStorageServiceInitializer> storageServiceInitializer_;
  std::shared_ptr<TeskPylon::IAssetsServiceInitializer> assetsServiceInitializer_;
  std::shared_ptr<Services::IForceUpdateInitializer> forceUpdateInitializer_;
  std::shared_ptr<Services::INotificationInitializer> notificationInitializer_;
  std::vector<std::shared_ptr<ITeskFrameworkAddonInitializable>> addonInitializables_;
  std::vector<std::shared_ptr<ITeskFrameworkExternalInitializable>> externalInitializables_;
};

}  // namespace Corvane::Framework
