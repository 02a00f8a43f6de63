#pragma once
// The TCF consent step: reads from the remote configuration whether the TCF dialog is enabled,
// initialises the TCF consent library on the player's session (within 30 s) and shows the
// consent dialog when the library says one is required; it also serves the settings popup's
// privacy-options button. Main thread only.
#include <memory>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/privacy/pylon/tcf/Consent.h"

namespace Corvane::Framework {
class IDebugAdapter;
class TeskFrameworkConfigs;
namespace TeskPylon {
class IAppConfigurationProvider;
class ISessionProvider;
}  // namespace TeskPylon
}  // namespace Corvane::Framework

namespace Corvane::Framework::Privacy::TCF {

/// The library's object as the framework awaits it.
class IConsentAdapter {
 public:
  virtual ~IConsentAdapter() = default;
  virtual engine::Task<Pylon::TcfConsent::Result> InitializeAsync(std::shared_ptr<const Pylon::TcfConsent::Settings> settings,
                                                                  engine::CancellationToken token) = 0;
  virtual engine::Task<Pylon::TcfConsent::Result> ShowDialogAsync(bool isOptionsDialog, engine::CancellationToken token) = 0;
  virtual engine::Task<Pylon::TcfConsent::Result> ShowDialogIfRequiredAsync(engine::CancellationToken token) = 0;
  virtual bool IsDialogRequired() = 0;
  virtual bool IsOptionsDialogRequired() = 0;
  virtual Pylon::TcfConsent::Status GetStatus() = 0;
};

class ConsentAdapter : public IConsentAdapter {
 public:
  explicit ConsentAdapter(std::shared_ptr<Pylon::TcfConsent::IConsent> consent) : adaptee_(std::move(consent)) {}
  engine::Task<Pylon::TcfConsent::Result> InitializeAsync(std::shared_ptr<const Pylon::TcfConsent::Settings> settings,
                                                          engine::CancellationToken token) override {
    return adaptee_->InitializeAsync(std::move(settings), token);
  }
  engine::Task<Pylon::TcfConsent::Result> ShowDialogAsync(bool isOptionsDialog, engine::CancellationToken token) override {
    return adaptee_->ShowDialogAsync(isOptionsDialog, token);
  }
  engine::Task<Pylon::TcfConsent::Result> ShowDialogIfRequiredAsync(engine::CancellationToken token) override {
    return adaptee_->ShowDialogIfRequiredAsync(token);
  }
  bool IsDialogRequired() override { return adaptee_->IsDialogRequired(); }
  bool IsOptionsDialogRequired() override { return adaptee_->IsOptionsDialogRequired(); }
  Pylon::TcfConsent::Status GetStatus() override { return adaptee_->GetStatus(); }

 private:
  std::shared_ptr<Pylon::TcfConsent::IConsent> adaptee_;
};

class ConsentAdapterFactory : public engine::di::IInjectable {
 public:
  ConsentAdapterFactory() = default;
  explicit ConsentAdapterFactory(std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider)
      : sessionProvider_(std::move(sessionProvider)) {}
  virtual ~ConsentAdapterFactory() = default;
  void Inject(engine::di::Container& container) override;
  /// A new library object on the current session; InvalidOperationException without one.
  virtual std::shared_ptr<IConsentAdapter> Create();

 private:
  std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider_;
};

class ITcfConsentService {
 public:
  virtual ~ITcfConsentService() = default;
  /// `showDialog`: whether the caller allows the consent dialog.
  virtual engine::Task<> StartAsync(bool showDialog) = 0;
  virtual bool IsOptionsDialogRequired() const = 0;
  virtual engine::Task<> OnShowOptionsDialogButtonClicked() = 0;
  virtual void Dispose() = 0;
};

class TcfConsentService : public ITcfConsentService, public engine::di::IInjectable {
 public:
  static constexpr const char* Tag = "TcfConsentService";
  static constexpr double ConfigurationWaitSeconds = 5.0;
  static constexpr double InitializeTimeoutSeconds = 30.0;

  TcfConsentService() = default;
  TcfConsentService(std::shared_ptr<TeskPylon::IAppConfigurationProvider> appConfig,
                    std::shared_ptr<ConsentAdapterFactory> factory, std::shared_ptr<IDebugAdapter> debug,
                    std::shared_ptr<TeskFrameworkConfigs> configs)
      : appConfig_(std::move(appConfig)), factory_(std::move(factory)), debug_(std::move(debug)), configs_(std::move(configs)) {}
  void Inject(engine::di::Container& container) override;

  engine::Task<> StartAsync(bool showDialog) override;
  bool IsOptionsDialogRequired() const override;
  engine::Task<> OnShowOptionsDialogButtonClicked() override;
  /// A consent object exists and the platform reads Obtained or NotRequired.
  bool IsConsentGiven() const;
  void Dispose() override;

 private:
  engine::Task<> ReadAppConfiguration();
  engine::Task<> Initialize();
  engine::Task<> ObtainTcfConsent();
  void Warn(const std::string& message) const;
  void Error(const std::string& message) const;

  std::shared_ptr<TeskPylon::IAppConfigurationProvider> appConfig_;
  std::shared_ptr<ConsentAdapterFactory> factory_;
  std::shared_ptr<IDebugAdapter> debug_;
  std::shared_ptr<TeskFrameworkConfigs> configs_;
  engine::CancellationTokenSource cts_;
  std::shared_ptr<IConsentAdapter> consent_;
  bool tcfConsentDialogEnabled_ = true;
};

}  // namespace Corvane::Framework::Privacy::TCF
