#pragma once
// The privacy start-up, the loading step "pylon_privacy" of the load phase: consent records,
// erasure notice, terms of service, age check, payment-services act, tracking authorisation and
// the TCF dialog, one after another. Each step runs under its own guard: a failure or time-out is
// logged and the next step runs, so the start-up waits for the player's answers but never fails
// because of a privacy service. Without a logged-in session (an offline start) nothing is shown.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/core/lifecycle/ITeskFrameworkDisposable.h"
#include "framework/core/lifecycle/IPrivacyServiceInitializer.h"
#include "framework/core/lifecycle/ITeskFrameworkInitializable.h"
#include "framework/core/lifecycle/StandInLifecycle.h"
#include "framework/privacy/IPrivacyProvider.h"

namespace Corvane::Framework {
class ICultureInfo;
class IDebugAdapter;
namespace TeskPylon {
class ISessionProvider;
}
}  // namespace Corvane::Framework

namespace Corvane::Framework::Privacy {

class IConsentsService;
class IErasureService;
class ITermsService;
class IAppTrackingTransparencyService;
class IPrivacyWebAdapter;
class IPsaService;
namespace FEV {
class IFevService;
}
namespace TCF {
class ITcfConsentService;
}

class PrivacyProvider : public IPrivacyProvider,
                        public IPrivacyServiceInitializer,
                        public ITeskFrameworkDisposable,
                        public engine::di::IInjectable {
 public:
  using Interfaces = engine::di::Contracts<IPrivacyProvider, IPrivacyServiceInitializer, ITeskFrameworkDisposable>;
  static constexpr std::string_view ClassName = "PrivacyProvider";
  static constexpr const char* Tag = "PrivacyProvider";
  static constexpr const char* TimerTag = "TeskFrameworkInitialization";

  /// No services: every start-up is skipped as offline, and the queries answer their defaults.
  PrivacyProvider() = default;
  PrivacyProvider(std::shared_ptr<IConsentsService> consents, std::shared_ptr<IErasureService> erasure,
                  std::shared_ptr<ITermsService> terms, std::shared_ptr<IAppTrackingTransparencyService> tracking,
                  std::shared_ptr<FEV::IFevService> fev, std::shared_ptr<IPrivacyWebAdapter> privacyWeb,
                  std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider, std::shared_ptr<ICultureInfo> culture,
                  std::shared_ptr<IDebugAdapter> debug, std::shared_ptr<IPsaService> psa, std::shared_ptr<TCF::ITcfConsentService> tcf);
  void Inject(engine::di::Container& container) override;

  /// True once the sequence has ended, whatever its outcome.
  bool IsReady() const override { return ready_; }
  engine::Task<> LoadInitAsync() override;
  std::string GetClassName() const override { return std::string(ClassName); }

  engine::Task<std::shared_ptr<IErasureAdapter>> RequestErasureAsync() override;
  void ShowPrivacyPage() override;
  bool IsPersonalizedOffersAllowed() const override;
  engine::Task<bool> IsErasureRequested() override;
  bool IsOptionsDialogRequired() const override;
  engine::Task<> OnShowOptionsDialogButtonClicked() override;
  TrackingAuthorization::Status GetTrackingStatus() const override;
  bool IsPaymentServicesActApplicable() const override;

  /// Not ready; disposes the consents, erasure, terms, age-check, payment-services-act, tracking
  /// and TCF services. A later start-up runs the whole sequence again.
  void Dispose() override;

  // --- test controls -------------------------------------------------------------------------
  /// Work run before the sequence on each start-up call (held or failed by tests).
  StandInPhaseScript& Script() { return lifecycle_.Script(); }
  int DisposeCount() const { return lifecycle_.DisposeCount(); }

 private:
  engine::Task<> Init();
  engine::Task<> RunSteps();
  void Warn(const std::string& message) const;

  std::shared_ptr<IConsentsService> consents_;
  std::shared_ptr<IErasureService> erasure_;
  std::shared_ptr<ITermsService> terms_;
  std::shared_ptr<IAppTrackingTransparencyService> tracking_;
  std::shared_ptr<FEV::IFevService> fev_;
  std::shared_ptr<IPrivacyWebAdapter> privacyWeb_;
  std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider_;
  std::shared_ptr<ICultureInfo> culture_;
  std::shared_ptr<IDebugAdapter> debug_;
  std::shared_ptr<IPsaService> psa_;
  std::shared_ptr<TCF::ITcfConsentService> tcf_;
  StandInLifecycle lifecycle_{std::string(ClassName)};
  bool ready_ = false;
};

}  // namespace Corvane::Framework::Privacy
