/*
 * Registers the backend services with the container, each as a single instance. Most are bound
 * under their interfaces; the session and event log factories are bound under their own types. The
 * event log factory is the one built by hand: it finds the session through ISessionProvider each
 * time a log is asked for.
 */
#include "framework/backend/TeskPylonInstaller.h"

#include "framework/analytics/PylonAnalyticsService.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/backend/PylonAssets.h"
#include "framework/backend/PylonEventLog.h"
#include "framework/backend/PylonHandler.h"
#include "framework/backend/PylonLiveOpsCalendar.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/PylonStorageService.h"
#include "framework/backend/SessionAdapterFactory.h"

namespace Corvane::Framework::TeskPylon {

void TeskPylonInstaller::InstallBindings(engine::di::Container& container) {
  // Session first: every other backend service works on it.
  container.Bind<SessionAdapterFactory>().AsSingle();
  container.BindInterfacesTo<PylonSessionService>().AsSingle();
  // The backend services.
  container.BindInterfacesTo<PylonHandler>().AsSingle();
  container.BindInterfacesTo<PylonAnalyticsService>().AsSingle();
  container.Bind<PylonEventLogFactory>()
      .FromMethod([](engine::di::Container& c) {
        auto factory = std::make_shared<PylonEventLogFactory>();
        // Weak, so the single factory kept by the container does not prolong the provider's life.
        // With no ISessionProvider bound it stays empty, and Create then returns null.
        std::weak_ptr<ISessionProvider> sessions;
        if (c.HasBinding<ISessionProvider>()) sessions = c.Resolve<ISessionProvider>();
        // The session is looked up on every call, not when the factory is built, so a log made
        // after the provider changes its session uses the new one. A missing provider, adapter or
        // session each leads to null, which callers must check for.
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
  container.BindInterfacesTo<PylonLiveOpsCalendar>().AsSingle();
  container.BindInterfacesTo<PylonStorageService>().AsSingle();
}

}  // namespace Corvane::Framework::TeskPylon
