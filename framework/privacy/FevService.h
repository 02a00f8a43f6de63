#pragma once
// The age check: when the configuration asks for it (forceFevEnabled, or fevEnabled with the
// "agecheck" record unanswered), the game's age dialog is shown and the age is written to the
// "agecheck" record. The need test has 30 s; the dialog has no time limit.
#include <memory>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/privacy/DialogAdapterFactoryBase.h"

namespace Corvane::Framework::Privacy {

class IConsentsService;

namespace FEV {

/// The age dialog the game binds; completes with the age entered.
class IAgeCheckPresenter : public IDialogPresenter<int> {};

class IAsyncFevDialogAdapter {
 public:
  virtual ~IAsyncFevDialogAdapter() = default;
  /// Whether the check is needed.
  virtual engine::Task<bool> InitializeAsync() = 0;
  /// The age entered.
  virtual engine::Task<int> ShowAsync() = 0;
};

class CustomFevDialogAdapter : public IAsyncFevDialogAdapter {
 public:
  CustomFevDialogAdapter(std::shared_ptr<IConsentsService> consents, engine::di::Container* container)
      : consents_(std::move(consents)), container_(container) {}
  engine::Task<bool> InitializeAsync() override;
  /// Resolves the presenter now; fails (InvalidOperationException) when none is bound.
  engine::Task<int> ShowAsync() override;

 private:
  std::shared_ptr<IConsentsService> consents_;
  engine::di::Container* container_;
};

class CustomFevDialogAdapterFactory : public DialogAdapterFactoryBase<IAsyncFevDialogAdapter>,
                                      public engine::di::IInjectable {
 public:
  CustomFevDialogAdapterFactory() = default;
  CustomFevDialogAdapterFactory(std::shared_ptr<IConsentsService> consents, engine::di::Container* container)
      : consents_(std::move(consents)), container_(container) {}
  void Inject(engine::di::Container& container) override;
  std::shared_ptr<IAsyncFevDialogAdapter> Create() override {
    return std::make_shared<CustomFevDialogAdapter>(consents_, container_);
  }

 private:
  std::shared_ptr<IConsentsService> consents_;
  engine::di::Container* container_ = nullptr;
};

class IFevService {
 public:
  virtual ~IFevService() = default;
  virtual engine::Task<> StartAsync() = 0;
  virtual void Dispose() = 0;
};

class FevService : public IFevService, public engine::di::IInjectable {
 public:
  static constexpr double NeedTimeoutSeconds = 30.0;

  FevService() = default;
  FevService(std::shared_ptr<IConsentsService> consents,
             std::shared_ptr<DialogAdapterFactoryBase<IAsyncFevDialogAdapter>> factory)
      : consents_(std::move(consents)), factory_(std::move(factory)) {}
  void Inject(engine::di::Container& container) override;
  /// Fails with the need test's time-out or the presenter's error.
  engine::Task<> StartAsync() override;
  void Dispose() override {}

 private:
  std::shared_ptr<IConsentsService> consents_;
  std::shared_ptr<DialogAdapterFactoryBase<IAsyncFevDialogAdapter>> factory_;
};

}  // namespace FEV
}  // namespace Corvane::Framework::Privacy
