/*
 * Registers the privacy services, their dialog factories and the start-up provider in the
 * container. The services shown here look up their dependencies with HasBinding when they are
 * injected, so a binding dropped from this list leaves a null member there and raises no error at
 * injection time.
 */
#include "framework/privacy/PrivacyInstaller.h"

#include "framework/privacy/AppTrackingTransparencyService.h"
#include "framework/privacy/ConsentsService.h"
#include "framework/privacy/ErasureService.h"
#include "framework/privacy/FevService.h"
#include "framework/privacy/GdprService.h"
#include "framework/privacy/PrivacyProvider.h"
#include "framework/privacy/PrivacyWebAdapter.h"
#include "framework/privacy/TcfConsentService.h"
#include "framework/privacy/TermsService.h"

namespace Corvane::Framework::Privacy {

void PrivacyInstaller::InstallBindings(engine::di::Container& container) {
  container.Bind<IConsentsService>().To<ConsentsService>().AsSingle();
  container.Bind<IEraserProvider>().To<EraserProvider>().AsSingle();
  container.Bind<ErasureDialogAdapterFactory>().AsSingle();
  container.Bind<IErasureService>().To<ErasureService>().AsSingle();
  // Bound under its own type because TermsService::Inject looks up TosDialogAdapterFactory itself,
  // although it keeps it as a base pointer. The FEV and GDPR factories below are bound under their
  // base template instead.
  container.Bind<TosDialogAdapterFactory>().AsSingle();
  container.Bind<ITermsService>().To<TermsService>().AsSingle();
  container.Bind<IAppTrackingTransparencyService>().To<AppTrackingTransparencyService>().AsSingle();
  container.Bind<IPsaService>().To<PsaService>().AsSingle();
  container.Bind<DialogAdapterFactoryBase<FEV::IAsyncFevDialogAdapter>>()
      .To<FEV::CustomFevDialogAdapterFactory>()
      .AsSingle();
  container.Bind<FEV::IFevService>().To<FEV::FevService>().AsSingle();
  container.Bind<DialogAdapterFactoryBase<GDPR::IAsyncGdprDialogAdapter>>()
      .To<GDPR::CustomGdprDialogAdapterFactory>()
      .AsSingle();
  container.Bind<GDPR::IGdprService>().To<GDPR::GdprService>().AsSingle();
  container.Bind<IPrivacyWebAdapter>().To<PrivacyWebAdapter>().AsSingle();
  container.Bind<TCF::ConsentAdapterFactory>().AsSingle();
  container.Bind<TCF::ITcfConsentService>().To<TCF::TcfConsentService>().AsSingle();
  // The contracts on offer are those in the provider's Interfaces alias: IPrivacyProvider,
  // IPrivacyServiceInitializer and ITeskFrameworkDisposable.
  container.BindInterfacesTo<PrivacyProvider>().AsSingle();
}

}  // namespace Corvane::Framework::Privacy
