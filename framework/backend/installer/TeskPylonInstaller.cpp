/*
 * Registers the session, privacy and backend services as single instances, in that order. Two
 * bindings are assembled by hand because they need values from other bindings: the event log
 * factory and the live-ops calendar settings. Both test for the bindings they use before resolving
 * them, so the installer also works in a container that lacks those, and both hold other services
 * weakly and read them when called.
 */
#include "framework/backend/installer/TeskPylonInstaller.h"

#include "framework/analytics/PylonAnalyticsService.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/backend/PylonAssets.h"
#include "framework/backend/PylonEventLog.h"
#include "framework/backend/PylonHandler.h"
#include "framework/backend/PylonLiveOpsCalendar.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/PylonStorageService.h"
#include "framework/backend/SessionAdapterFactory.h"
#include "framework/core/config/TeskFrameworkConfigs.h"
#include "framework/privacy/AppTrackingTransparencyService.h"
#include "framework/privacy/ConsentsService.h"
#include "framework/privacy/ErasureService.h"
#include "framework/privacy/FevService.h"
#include "framework/privacy/GdprService.h"
#include "framework/privacy/PrivacyProvider.h"
#include "framework/privacy/PrivacyWebAdapter.h"
#include "framework/privacy/TcfConsentService.h"
#include "framework/privacy/TermsService.h"

namespace Corvane::Framework::TeskPylon {

void TeskPylonInstaller::InstallSessionBindings(engine::di::Container& container) {
  container.Bind<SessionAdapterFactory>().AsSingle();
  container.BindInterfacesTo<PylonSessionService>().AsSingle();
}

// Where a second type is given to BindInterfacesTo, it names the service's own interface. The
// dialog and consent adapter factories are bound by type, so whoever needs one resolves it from
// the container.
void TeskPylonInstaller::InstallPrivacyBindings(engine::di::Container& container) {
  using namespace Privacy;
  container.BindInterfacesTo<EraserProvider, IEraserProvider>().AsSingle();
  container.Bind<ErasureDialogAdapterFactory>().AsSingle();
  container.Bind<TCF::ConsentAdapterFactory>().AsSingle();
  container.BindInterfacesTo<ErasureService, IErasureService>().AsSingle();
  container.BindInterfacesTo<PrivacyProvider>().AsSingle();
  container.BindInterfacesTo<PrivacyWebAdapter, IPrivacyWebAdapter>().AsSingle();
  container.BindInterfacesTo<ConsentsService, IConsentsService>().AsSingle();
  container.BindInterfacesTo<TermsService, ITermsService>().AsSingle();
  container.BindInterfacesTo<FEV::FevService, FEV::IFevService>().AsSingle();
  container.BindInterfacesTo<GDPR::GdprService, GDPR::IGdprService>().AsSingle();
  container.BindInterfacesTo<AppTrackingTransparencyService, IAppTrackingTransparencyService>().AsSingle();
  container.BindInterfacesTo<TCF::TcfConsentService, TCF::ITcfConsentService>().AsSingle();
  container.BindInterfacesTo<PsaService, IPsaService>().AsSingle();
  container.Bind<TosDialogAdapterFactory>().AsSingle();
  container.Bind<AttDialogAdapterFactory>().AsSingle();
  // Bound under the base factory type, so users ask for the base and receive the custom factory.
  // Swapping the dialog means changing only the `To` type; the GDPR binding below follows the same
  // pattern.
  container.Bind<DialogAdapterFactoryBase<FEV::IAsyncFevDialogAdapter>>()
      .To<FEV::CustomFevDialogAdapterFactory>()
      .AsSingle();
  container.Bind<DialogAdapterFactoryBase<GDPR::IAsyncGdprDialogAdapter>>()
      .To<GDPR::CustomGdprDialogAdapterFactory>()
      .AsSingle();
}

void TeskPylonInstaller::InstallBindings(engine::di::Container& container) {
  InstallSessionBindings(container);
  InstallPrivacyBindings(container);
  container.BindInterfacesTo<PylonHandler>().AsSingle();
  container.BindInterfacesTo<PylonAnalyticsService>().AsSingle();
  container.Bind<PylonEventLogFactory>()
      .FromMethod([](engine::di::Container& c) {
        auto factory = std::make_shared<PylonEventLogFactory>();
        // A weak reference keeps this long-lived factory from holding the session service alive.
        // If no provider is bound, or it has been destroyed, the lock below gives null.
        std::weak_ptr<ISessionProvider> sessions;
        if (c.HasBinding<ISessionProvider>()) sessions = c.Resolve<ISessionProvider>();
        // Walks from provider to adapter to SDK session anew for each log and stops at the first
        // null, giving a null log. The same factory can therefore return null before a session
        // exists and a working log later. A log already made stays with the session it was given.
        factory->Create = [sessions]() -> std::unique_ptr<IPylonEventLog> {
          const auto provider = sessions.lock();
          const auto adapter = provider ? provider->Get() : nullptr;
          const auto session = adapter ? adapter->GetAdapter() : nullptr;
          if (!session) return nullptr;
          return std::make_unique<PylonEventLog>(session);
        };
        return factory;
      })
      .AsSingle();
  container.BindInterfacesTo<PylonAppConfiguration>().AsSingle();
  container.BindInterfacesTo<PylonAssets>().AsSingle();
  // What the calendar reads of the settings and the remote switch, which its module cannot see.
  container.Bind<LiveOpsCalendarSettings>()
      .FromMethod([](engine::di::Container& c) {
        auto settings = std::make_shared<LiveOpsCalendarSettings>();
        // ClientId is filled once, while the settings object is built. Without a bound
        // environment, or with one that has no environment record, it keeps its default value.
        if (c.HasBinding<BackendEnvironment>()) {
          const auto environment = c.Resolve<BackendEnvironment>()->environmentInfo;
          if (environment) settings->ClientId = environment->AppId;
        }
        // Weak for the same reason as the session provider above: the settings must not keep the
        // configs alive.
        std::weak_ptr<TeskFrameworkConfigs> configs;
        if (c.HasBinding<TeskFrameworkConfigs>()) configs = c.Resolve<TeskFrameworkConfigs>();
        // Unlike ClientId, the switch is evaluated on each call, so a change in the configs takes
        // effect without rebuilding the settings.
        settings->IsEnabled = [configs] {
          const auto held = configs.lock();
          const auto data = held ? held->Data() : nullptr;
          // Anything missing counts as off: unbound or destroyed configs, or Data() still null.
          // For example, a call before the data is there returns false, and the same call returns
          // true once data with the switch on is present.
          return data && data->HasPylonLiveOpsCalendar();
        };
        return settings;
      })
      .AsSingle();
  container.BindInterfacesTo<PylonLiveOpsCalendar>().AsSingle();
  container.BindInterfacesTo<PylonStorageService>().AsSingle();
}

}  // namespace Corvane::Framework::TeskPylon
