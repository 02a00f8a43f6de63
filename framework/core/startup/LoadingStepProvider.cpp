#include "framework/core/startup/LoadingStepProvider.h"

#include <fmt/format.h>

#include <utility>

#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework {

LoadingStepProvider::LoadingStepProvider(
    std::shared_ptr<Services::IDeepLinkInitializer> deepLinkInitializer,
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
    std::vector<std::shared_ptr<ITeskFrameworkExternalInitializable>> externalInitializables)
    : deepLinkInitializer_(std::move(deepLinkInitializer)),
      sessionInitializer_(std::move(sessionInitializer)),
      pylonHandlerInitializer_(std::move(pylonHandlerInitializer)),
      privacyServiceInitializer_(std::move(privacyServiceInitializer)),
      teskAnalyticsInitializer_(std::move(teskAnalyticsInitializer)),
      appConfigurationInitializer_(std::move(appConfigurationInitializer)),
      pylonAnalyticsInitializer_(std::move(pylonAnalyticsInitializer)),
      storageServiceInitializer_(std::move(storageServiceInitializer)),
      assetsServiceInitializer_(std::move(assetsServiceInitializer)),
      forceUpdateInitializer_(std::move(forceUpdateInitializer)),
      notificationInitializer_(std::move(notificationInitializer)),
      addonInitializables_(std::move(addonInitializables)),
      externalInitializables_(std::move(externalInitializables)) {}

std::vector<LoadingStep> LoadingStepProvider::GetLoadingSteps() {
  std::vector<LoadingStep> steps = {
      {"pylon_init", pylonHandlerInitializer_},
      {"pylon_session", sessionInitializer_},
      {"pylon_appconfiguration", appConfigurationInitializer_},
      {"force_update", forceUpdateInitializer_},
      {"tesk_analytics", teskAnalyticsInitializer_},
      {"pylon_analytics", pylonAnalyticsInitializer_},
      {"pylon_storage", storageServiceInitializer_},
      {"pylon_assets", assetsServiceInitializer_},
      {"notification_init", notificationInitializer_},
      {"pylon_privacy", privacyServiceInitializer_},
      {"deeplink_init", deepLinkInitializer_},
  };
  for (const auto& external : externalInitializables_) {
    steps.push_back({"external:" + (external ? external->GetClassName() : std::string()), external});
  }
  for (const auto& addon : addonInitializables_) {
    steps.push_back({"addon:" + (addon ? addon->GetClassName() : std::string()), addon});
  }
  TeskLog::Log(TAG, fmt::format("Found {0} loading steps", steps.size()));
  return steps;
}

}  // namespace Corvane::Framework
