// The backend installer: its fixed order as the start-up and the disposer see it, and each
// service reached as its step and as its provider through one instance.
#include "framework/backend/installer/TeskPylonInstaller.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "framework/analytics/PylonAnalyticsService.h"
#include "framework/backend/PylonAppConfiguration.h"
#include "framework/backend/PylonAssets.h"
#include "framework/backend/PylonHandler.h"
#include "framework/backend/PylonLiveOpsCalendar.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/backend/PylonStorageService.h"
#include "framework/backend/SessionAdapterFactory.h"
#include "framework/core/config/DebugAdapter.h"
#include "framework/privacy/AppTrackingTransparencyService.h"
#include "framework/privacy/ErasureService.h"
#include "framework/privacy/PrivacyProvider.h"
#include "framework/privacy/TcfConsentService.h"
#include "framework/privacy/TermsService.h"

namespace Corvane::Framework::TeskPylon {
namespace pylon_installer_test {

using Names = std::vector<std::string>;

// Lists class names in the order the container resolves the bindings of I. Every service found
// must also implement ITeskFrameworkInitializable, since that is where the name comes from; the
// reference cast throws std::bad_cast for one that does not.
template <class I>
Names ClassNames(engine::di::Container& container) {
  Names names;
  for (const auto& service : container.ResolveAll<I>()) {
    names.push_back(dynamic_cast<ITeskFrameworkInitializable&>(*service).GetClassName());
  }
  return names;
}

// With several base interfaces, pointers to one object can hold different addresses. The cast to
// void* leads each back to the start of the complete object, so equal results mean one shared
// instance, and a binding that built a new object per request would fail.
template <class A, class B>
bool SameObject(engine::di::Container& container) {
  return dynamic_cast<void*>(container.Resolve<A>().get()) == dynamic_cast<void*>(container.Resolve<B>().get());
}

// The handle's logger; nothing here logs.
class InstallerTestDebugAdapter : public IDebugAdapter {
 public:
  void Log(const TeskLogValue&, const TeskLogValue&) override {}
  void LogWarning(const TeskLogValue&, const TeskLogValue&) override {}
  void LogError(const TeskLogValue&, const TeskLogValue&) override {}
};

class PylonInstallerOrderTest : public ::testing::Test {
 protected:
  PylonInstallerOrderTest() {
    // The logger is bound before the installer's bindings are resolved, because the backend handle
    // needs one. The installer is then run as it stands, with no service replaced.
    container.Bind<IDebugAdapter>().FromInstance(std::make_shared<InstallerTestDebugAdapter>());
    container.Install<TeskPylonInstaller>();
  }
  // The engine is declared before the container and is therefore destroyed after it, so it still
  // exists while the container lets go of its services.
  engine::Engine engine;
  engine::di::Container container;
};

TEST_F(PylonInstallerOrderTest, SessionThenPrivacyThenTheBackendServicesInTheirOrder) {
  // These names fix the start-up order, so moving a binding in the installer changes the result.
  // PrivacyProvider is not listed here although it has a class name, because it is not bound under
  // this interface; it shows up among the disposables below.
  EXPECT_EQ(ClassNames<ITeskFrameworkInitializable>(container),
            (Names{"PylonSessionService", "PylonHandler", "PylonAnalyticsService", "PylonAssets",
                   "PylonLiveOpsCalendar", "PylonStorageService"}));
  // Disposed in binding order: the privacy provider before the backend handle.
  EXPECT_EQ(ClassNames<ITeskFrameworkDisposable>(container),
            (Names{"PrivacyProvider", "PylonHandler", "PylonAnalyticsService", "PylonLiveOpsCalendar"}));
  EXPECT_EQ(ClassNames<ITeskFrameworkAddonInitializable>(container), (Names{"PylonLiveOpsCalendar"}));
}

TEST_F(PylonInstallerOrderTest, EachStepAndItsProviderAreOneInstanceAndFactoriesResolveByTheirOwnType) {
  // The extra parentheses keep the comma between the template arguments from being read as a
  // separator of macro arguments. Without them the line does not compile.
  EXPECT_TRUE((SameObject<ISessionProvider, ISessionInitializer>(container)));
  EXPECT_TRUE((SameObject<IAppConfigurationProvider, IAppConfigurationInitializer>(container)));
  EXPECT_TRUE((SameObject<IStorageProvider, IStorageServiceInitializer>(container)));
  EXPECT_TRUE((SameObject<ILiveOpsCalendarProvider, ILiveOpsCalendarInitializer>(container)));
  EXPECT_TRUE((SameObject<IPylonHandlerProvider, IPylonHandlerInitializer>(container)));
  EXPECT_TRUE((SameObject<Privacy::IPrivacyProvider, Privacy::IPrivacyServiceInitializer>(container)));
  EXPECT_TRUE(container.HasBinding<IAssetsServiceInitializer>());
  EXPECT_TRUE(container.HasBinding<IPylonAnalyticsInitializer>());

  EXPECT_TRUE(container.HasBinding<SessionAdapterFactory>());
  // The services can be reached only through their interfaces. Code that asks the container for
  // the concrete class finds no binding, unlike the adapter factories, which are bound as the
  // classes they are.
  EXPECT_FALSE(container.HasBinding<PylonSessionService>());
  EXPECT_FALSE(container.HasBinding<PylonStorageService>());
  for (const bool bound : {container.HasBinding<Privacy::ErasureDialogAdapterFactory>(),
                           container.HasBinding<Privacy::TCF::ConsentAdapterFactory>(),
                           container.HasBinding<Privacy::TosDialogAdapterFactory>(),
                           container.HasBinding<Privacy::AttDialogAdapterFactory>()}) {
    EXPECT_TRUE(bound);
  }
  EXPECT_FALSE(container.HasBinding<Privacy::ErasureService>());
  // The erasure service follows the same rule as the backend services: the interface is bound, the
  // class is not.
  EXPECT_TRUE(container.HasBinding<Privacy::IErasureService>());
}

}  // namespace pylon_installer_test
}  // namespace Corvane::Framework::TeskPylon
