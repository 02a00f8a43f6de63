/*
 * Declares the terms step in layers: an awaitable dialog interface, a callback interface on top of
 * it, an adapter that implements both over the library's dialog, a factory, and the service that
 * uses them. The service sees only the awaitable interface and the factory's base type, so both
 * can be replaced without the real dialog.
 */
#pragma once
// The terms-of-service step: shows the terms dialog until the player accepts (no time limit: the
// start-up waits), then records Yes on the "tos" record. A tap on the terms link opens the terms
// page and shows a fresh dialog after it.
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/di/Container.h"
#include "framework/privacy/DialogAdapterFactoryBase.h"
#include "framework/privacy/pylon/TosDialog.h"

namespace Corvane::Framework {
class ICultureInfo;
namespace TeskPylon {
class ISessionProvider;
}
}  // namespace Corvane::Framework

namespace Corvane::Framework::Privacy {

class IConsentsService;

// The record id is used both to store the answer and to find the record whose link section holds
// the address of the terms page.
struct TosConstants {
  static constexpr const char* Tag = "TosDialog";
  static constexpr const char* TosId = "tos";
  static constexpr const char* TosButtonLinkSectionId = "button-tos";
};

// The part of the dialog that TermsService needs. InitializeAsync comes first: its state decides
// whether ShowAsync is called at all.
class IAsyncTosDialogAdapter {
 public:
  virtual ~IAsyncTosDialogAdapter() = default;
  /// Fails with PylonException<TosDialog::ErrorCode>.
  virtual engine::Task<Pylon::TosDialog::TosState> InitializeAsync() = 0;
  virtual engine::Task<Pylon::TosDialog::TosState> ShowAsync() = 0;
};

// Adds the library's callback style; the adapter builds the awaitable methods on Initialize and
// Show.
class ITosDialogAdapter : public IAsyncTosDialogAdapter {
 public:
  virtual void Initialize(Pylon::TosDialog::InitSuccessCallback onSuccess, Pylon::TosDialog::ErrorCallback onError) = 0;
  virtual Pylon::TosDialog::TosState GetTosState() const = 0;
  virtual void Show(Pylon::TosDialog::DialogDismissedCallback callback) = 0;
  virtual void Dispose() = 0;
};

// Owns the library dialog through a unique pointer, so the dialog lives as long as the adapter.
// TermsService holds the adapter in its coroutine while it waits, which keeps the dialog alive
// until the player answers.
class TosDialogAdapter : public ITosDialogAdapter {
 public:
  explicit TosDialogAdapter(std::unique_ptr<Pylon::TosDialog> dialog) : dialog_(std::move(dialog)) {}
  void Initialize(Pylon::TosDialog::InitSuccessCallback onSuccess, Pylon::TosDialog::ErrorCallback onError) override {
    dialog_->Initialize(std::move(onSuccess), std::move(onError));
  }
  Pylon::TosDialog::TosState GetTosState() const override { return dialog_->GetTosState(); }
  void Show(Pylon::TosDialog::DialogDismissedCallback callback) override { dialog_->Show(std::move(callback)); }
  engine::Task<Pylon::TosDialog::TosState> InitializeAsync() override;
  engine::Task<Pylon::TosDialog::TosState> ShowAsync() override;
  void Dispose() override { dialog_->Dispose(); }

 private:
  std::unique_ptr<Pylon::TosDialog> dialog_;
};

// Reads the session when Create is called and not when it is injected, so each dialog belongs to
// the session current at that moment.
class TosDialogAdapterFactory : public DialogAdapterFactoryBase<IAsyncTosDialogAdapter>, public engine::di::IInjectable {
 public:
  static constexpr bool IsInGamePopupAllowed = true;

  TosDialogAdapterFactory() = default;
  TosDialogAdapterFactory(std::shared_ptr<IConsentsService> consents,
                          std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider,
                          std::shared_ptr<ICultureInfo> culture)
      : consents_(std::move(consents)), sessionProvider_(std::move(sessionProvider)), culture_(std::move(culture)) {}
  void Inject(engine::di::Container& container) override;
  /// A dialog on the current session; InvalidOperationException without one.
  std::shared_ptr<IAsyncTosDialogAdapter> Create() override;

 private:
  std::shared_ptr<IConsentsService> consents_;
  std::shared_ptr<TeskPylon::ISessionProvider> sessionProvider_;
  std::shared_ptr<ICultureInfo> culture_;
};

class ITermsService {
 public:
  virtual ~ITermsService() = default;
  virtual engine::Task<> StartAsync() = 0;
  /// Opens the terms page of the "tos" record; nothing without one.
  virtual void RedirectToTermsOfService() = 0;
  virtual void Dispose() = 0;
};

// The service holds no dialog between rounds; each one is local to the approval loop.
class TermsService : public ITermsService, public engine::di::IInjectable {
 public:
  TermsService() = default;
  // Accepts any factory of the awaitable dialog type, whereas Inject looks only for
  // TosDialogAdapterFactory.
  TermsService(std::shared_ptr<IConsentsService> consents,
               std::shared_ptr<DialogAdapterFactoryBase<IAsyncTosDialogAdapter>> factory)
      : consents_(std::move(consents)), factory_(std::move(factory)) {}
  void Inject(engine::di::Container& container) override;

  // The returned task ends once the terms are accepted, or fails with the dialog's error.
  engine::Task<> StartAsync() override { return ProcessToSApprovalAsync(); }
  void RedirectToTermsOfService() override;
  // Empty because no dialog is kept as a member; an approval loop that is already waiting is not
  // stopped by it.
  void Dispose() override {}

 private:
  engine::Task<> ProcessToSApprovalAsync();

  std::shared_ptr<IConsentsService> consents_;
  std::shared_ptr<DialogAdapterFactoryBase<IAsyncTosDialogAdapter>> factory_;
  // Set only when the player accepts in a dialog shown by this object; a later StartAsync then
  // returns at once. Acceptance found during initialisation leaves it false, so the next start
  // asks the dialog again.
  bool isToSAccepted_ = false;
};

}  // namespace Corvane::Framework::Privacy
