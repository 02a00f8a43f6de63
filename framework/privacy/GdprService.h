#pragma once
// The GDPR consent step: asks, through the game's dialog, to accept personalised advertising and
// user acquisition, again after every decline, and writes Yes once accepted. Bound for game code
// to run; the privacy start-up does not run it.
#include <memory>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/privacy/DialogAdapterFactoryBase.h"

namespace Corvane::Framework::Privacy {

class IConsentsService;

namespace GDPR {

class IGdprPresenter : public IDialogPresenter<bool> {};

class IAsyncGdprDialogAdapter {
 public:
  virtual ~IAsyncGdprDialogAdapter() = default;
  /// Whether the dialog is needed.
  virtual engine::Task<bool> InitializeAsync() = 0;
  /// Whether the player accepted.
  virtual engine::Task<bool> ShowAsync() = 0;
};

class CustomGdprDialogAdapter : public IAsyncGdprDialogAdapter {
 public:
  static constexpr const char* ConsentId = "personalised-ads-and-ua";
  CustomGdprDialogAdapter(std::shared_ptr<IConsentsService> consents, engine::di::Container* container)
      : consents_(std::move(consents)), container_(container) {}
  engine::Task<bool> InitializeAsync() override;
  /// Resolves the presenter now; fails (InvalidOperationException) when none is bound.
  engine::Task<bool> ShowAsync() override;

 private:
  std::shared_ptr<IConsentsService> consents_;
  engine::di::Container* container_;
};

class CustomGdprDialogAdapterFactory : public DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>,
                                       public engine::di::IInjectable {
 public:
  CustomGdprDialogAdapterFactory() = default;
  CustomGdprDialogAdapterFactory(std::shared_ptr<IConsentsService> consents, engine::di::Container* container)
      : consents_(std::move(consents)), container_(container) {}
  void Inject(engine::di::Container& container) override;
  std::shared_ptr<IAsyncGdprDialogAdapter> Create() override {
    return std::make_shared<CustomGdprDialogAdapter>(consents_, container_);
  }

 private:
  std::shared_ptr<IConsentsService> consents_;
  engine::di::Container* container_ = nullptr;
};

class IGdprService {
 public:
  virtual ~IGdprService() = default;
  virtual engine::Task<> StartAsync() = 0;
  virtual void RedirectToPrivacy() = 0;
  virtual void RedirectToOptions() = 0;
};

class GdprService : public IGdprService, public engine::di::IInjectable {
 public:
  static constexpr const char* ConsentId = "personalised-ads-and-ua";
  static constexpr const char* SectionPrivacy = "button-privacy";
  static constexpr const char* SectionOptions = "button-options";
  static constexpr double TimeoutSeconds = 30.0;

  GdprService() = default;
  GdprService(std::shared_ptr<IConsentsService> consents,
              std::shared_ptr<DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>> factory)
      : consents_(std::move(consents)), factory_(std::move(factory)) {}
  void Inject(engine::di::Container& container) override;
  /// Fails with a time-out (need test or answer upload, 30 s each) or the presenter's error.
  engine::Task<> StartAsync() override;
  void RedirectToPrivacy() override { Redirect(SectionPrivacy); }
  void RedirectToOptions() override { Redirect(SectionOptions); }

 private:
  void Redirect(const char* sectionId);

  std::shared_ptr<IConsentsService> consents_;
  std::shared_ptr<DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>> factory_;
};

}  // namespace GDPR
}  // namespace Corvane::Framework::Privacy
