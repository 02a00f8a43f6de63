/*
 * Runs the age check as a chain: the factory makes an adapter, the adapter says whether the check
 * is needed and shows the game's dialog, and the age goes to the consent service. The presenter is
 * looked up only when the dialog is due, so the game may bind it after injection.
 */
#include "framework/privacy/FevService.h"

#include "engine/async/Combinators.h"
#include "engine/core/errors.h"
#include "framework/privacy/ConsentsService.h"

namespace Corvane::Framework::Privacy::FEV {

engine::Task<bool> CustomFevDialogAdapter::InitializeAsync() {
  // The answer comes from the consent service at once, so the task is already complete when
  // returned.
  return engine::Task<bool>::FromResult(consents_->IsAgeCheckRequired());
}

engine::Task<int> CustomFevDialogAdapter::ShowAsync() {
  if (!container_ || !container_->HasBinding<IAgeCheckPresenter>()) {
    return engine::Task<int>::FromException(engine::InvalidOperationException("No age-check presenter is bound"));
  }
  return container_->Resolve<IAgeCheckPresenter>()->ShowWithResultAsync();
}

void CustomFevDialogAdapterFactory::Inject(engine::di::Container& container) {
  if (container.HasBinding<IConsentsService>()) consents_ = container.Resolve<IConsentsService>();
  // Kept as a raw pointer and handed to the adapters, so the container must outlive them.
  container_ = &container;
}

void FevService::Inject(engine::di::Container& container) {
  if (container.HasBinding<IConsentsService>()) consents_ = container.Resolve<IConsentsService>();
  if (container.HasBinding<DialogAdapterFactoryBase<IAsyncFevDialogAdapter>>()) {
    factory_ = container.Resolve<DialogAdapterFactoryBase<IAsyncFevDialogAdapter>>();
  }
}

engine::Task<> FevService::StartAsync() {
  std::shared_ptr<IAsyncFevDialogAdapter> adapter = factory_->Create();
  // The limit covers this test only; ShowAsync below is awaited without one.
  engine::Task<bool> need = engine::Timeout(adapter->InitializeAsync(), NeedTimeoutSeconds);
  const bool needed = co_await need;
  if (!needed) co_return;
  engine::Task<int> show = adapter->ShowAsync();
  const int age = co_await show;
  engine::Task<> write = consents_->SetPlayerAgeAsync(age);
  co_await write;
}

}  // namespace Corvane::Framework::Privacy::FEV
