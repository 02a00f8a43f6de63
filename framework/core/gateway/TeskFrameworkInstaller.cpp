/*
 * Tells the container how to build the framework. TeskFrameworkInstaller runs the smaller
 * installers first, then adds the bindings that need a factory: the request handler, the settings
 * and two objects derived from the settings. Those two resolve TeskFrameworkSettings from the
 * container, so both read the one instance that already carries its secrets. A missing request
 * handler stops the installation, while a missing settings resource throws from the settings
 * factory.
 */
#include "framework/core/gateway/TeskFrameworkInstaller.h"

#include "engine/core/errors.h"
#include "engine/di/SceneInjection.h"
#include "engine/di/SignalBus.h"
#include "engine/resources/Resources.h"
#include "framework/ads/PlaceholderAdService.h"
#include "framework/analytics/AnalyticsAppWrapper.h"
#include "framework/analytics/AnalyticsInstaller.h"
#include "framework/analytics/AnalyticsSettings.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/installer/TeskPylonInstaller.h"
#include "framework/core/config/DebugAdapter.h"
#include "framework/core/config/TeskFrameworkSecrets.h"
#include "framework/core/config/TeskFrameworkSettings.h"
#include "framework/core/gateway/TeskFrameworkGateway.h"
#include "framework/core/lifecycle/SceneLoadSignal.h"
#include "framework/core/save/SaveService.h"
#include "framework/core/startup/LoadingStepProvider.h"
#include "framework/core/startup/TeskFrameworkDisposer.h"
#include "framework/core/startup/TeskFrameworkInitializer.h"
#include "framework/core/utils/CultureInfoAdapter.h"
#include "framework/core/utils/ExponentialBackoffHandler.h"
#include "framework/services/DeepLinkService.h"
#include "framework/services/ForceUpdateService.h"
#include "framework/services/NotificationProvider.h"
#include "framework/services/RatingService.h"
#include "framework/services/SupportProvider.h"
#include "framework/services/TeskPopup.h"

namespace Corvane::Framework {

// Binds the gateway under its contracts and not under its own class, so other code asks for
// ITeskFrameworkGateway, and the container can find it as IInitializable and IDisposable.
void TeskFrameworkGatewayInstaller::InstallBindings(engine::di::Container& container) {
  container.BindInterfacesTo<TeskFrameworkGateway>().AsSingle();
  container.Bind<ITeskFrameworkInitializer>().To<TeskFrameworkInitializer>().AsSingle();
  container.Bind<ITeskFrameworkDisposer>().To<TeskFrameworkDisposer>().AsSingle();
  container.Bind<ILoadingStepProvider>().To<LoadingStepProvider>().AsSingle();
  // LoadingSceneHandler fires this signal on the bus after its main scene has loaded and its
  // screen has faded.
  container.DeclareSignal<SceneLoadSignal>();
}

// Moving a line here can change behaviour, since services that share a contract are handed out in
// binding order.
void TeskFrameworkInstaller::InstallBindings(engine::di::Container& container) {
  container.Install<Services::TeskPopupInstaller>();
  container.Bind<Services::TeskPopupHandler>()
      .FromMethod(engine::di::FromComponentInNewPrefab<Services::TeskPopupHandler>(frameworkUICanvas))
      .AsSingle();
  container.Install<TeskFrameworkGatewayInstaller>();
  container.Install<Services::RatingInstaller>();
  container.Install<Services::DeepLinkInstaller>();
  container.Install<Analytics::AnalyticsInstaller>();
  container.Install<engine::di::SignalBusInstaller>();
  container.Install<DebugAdapterInstaller>();
  container.Install<Services::SupportInstaller>();
  container.Install<SaveInstaller>();
  container.Install<Services::NotificationInstaller>();
  // The session, the privacy services and the backend services: the privacy provider is disposed
  // before the backend handle.
  container.Install<TeskPylon::TeskPylonInstaller>();
  container.Install<GlobalizationInstaller>();

  // The local copy lets the factory capture the shared pointer instead of this, so it does not
  // depend on the installer still being alive.
  auto requestHandler = serverRequestHandler;
  // Checked while installing, so a forgotten asset fails here and not at the first request for the
  // handler. The bindings above have already been made by then.
  if (!requestHandler) throw engine::ArgumentNullException("serverRequestHandler");
  container.Bind<TeskPylon::ServerRequestHandler>()
      .FromMethod([requestHandler](engine::di::Container&) {
        // Copy-constructs from the authored object, so assigning to the copy's own fields leaves
        // the asset unchanged.
        return std::make_shared<TeskPylon::ServerRequestHandler>(*requestHandler);
      })
      .AsSingle();

  container.Bind<ExponentialBackoffHandler>().AsTransient();
  container.Bind<TeskFrameworkSettings>()
      .FromMethod([](engine::di::Container&) {
        auto settings = engine::Resources::Load<TeskFrameworkSettings>(TeskFrameworkSettings::ResourceName);
        // The exception names the resource and leaves through whichever Resolve asked for the
        // settings, including those made by the two factories below.
        if (!settings) {
          throw engine::InvalidOperationException(std::string("Resource '") + TeskFrameworkSettings::ResourceName +
                                                  "' could not be loaded");
        }
        // The committed asset holds no secrets; each build supplies them.
        TeskFrameworkSecrets::Apply(*settings);
        // Returned only after the secrets are applied, so no resolver receives settings without
        // them.
        return settings;
      })
      .AsSingle();
  container.Bind<TeskPylon::BackendEnvironment>()
      .FromMethod([](engine::di::Container& c) {
        return std::make_shared<TeskPylon::BackendEnvironment>(
            TeskPylon::BackendEnvironment{c.Resolve<TeskFrameworkSettings>()->EnvironmentInfo()});
      })
      .AsSingle();
  container.Bind<Analytics::AnalyticsSettings>()
      .FromMethod([](engine::di::Container& c) {
        // Flattens the settings into the analytics type. Order and duplicates are kept: level
        // entries with indices 3, 5 and 5 give ReachLevelIndices 3, 5, 5.
        const auto settings = c.Resolve<TeskFrameworkSettings>();
        auto analytics = std::make_shared<Analytics::AnalyticsSettings>();
        for (const auto& entry : settings->ReachLevelEvents) analytics->ReachLevelIndices.push_back(entry.levelIndex);
        // Set whatever the loop finds, so it is true even when ReachDays stays empty.
        analytics->HasReachDays = true;
        for (const auto& entry : settings->ReachDayEvents) {
          // A day whose event id has no value is kept with an empty id, not dropped.
          analytics->ReachDays.push_back({entry.dayIndex, entry.eventId.Value().value_or("")});
        }
        for (const auto& entry : settings->DefaultUserProperties) {
          analytics->DefaultUserProperties.push_back(entry.UserPropertyKey);
        }
        // A key without a value becomes an empty string here and raises no error.
        analytics->ProgressionGameKey = settings->ProgressionAnalyticsKeys.GameKey.Value().value_or("");
        analytics->ProgressionSecretKey = settings->ProgressionAnalyticsKeys.SecretKey.Value().value_or("");
        return analytics;
      })
      .AsSingle();
  container.Install<Ads::AdServiceInstaller>();
  container.BindInterfacesTo<Analytics::AnalyticsAppWrapper>().AsSingle();
  container.BindInterfacesTo<Services::ForceUpdateService>().AsSingle();
  container.DeclareSignal<Services::TeskPopupOnCloseSignal>();
}

}  // namespace Corvane::Framework
