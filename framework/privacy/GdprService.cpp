/*
 * Repeats a consent dialog until the player accepts, and opens the web pages named in the same
 * consent record. Each round takes a new adapter, tests the record, and shows the dialog if it is
 * unanswered; only acceptance is written back.
 */
#include "framework/privacy/GdprService.h"

#include "engine/async/Combinators.h"
#include "engine/core/UrlOpener.h"
#include "engine/core/errors.h"
#include "framework/privacy/ConsentsService.h"

namespace Corvane::Framework::Privacy::GDPR {

engine::Task<bool> CustomGdprDialogAdapter::InitializeAsync() {
  const auto record = consents_->GetConsent(ConsentId);
  // A missing record means no dialog, as does any answer already given; only NotAnswered asks the
  // player.
  return engine::Task<bool>::FromResult(record && record->Answer == Pylon::Consents::Answer::NotAnswered);
}

engine::Task<bool> CustomGdprDialogAdapter::ShowAsync() {
  if (!container_ || !container_->HasBinding<IGdprPresenter>()) {
    return engine::Task<bool>::FromException(engine::InvalidOperationException("No GDPR presenter is bound"));
  }
  return container_->Resolve<IGdprPresenter>()->ShowWithResultAsync();
}

void CustomGdprDialogAdapterFactory::Inject(engine::di::Container& container) {
  if (container.HasBinding<IConsentsService>()) consents_ = container.Resolve<IConsentsService>();
  // The pointer is not owned; the container must outlive this factory and its adapters.
  container_ = &container;
}

void GdprService::Inject(engine::di::Container& container) {
  if (container.HasBinding<IConsentsService>()) consents_ = container.Resolve<IConsentsService>();
  if (container.HasBinding<DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>>()) {
    factory_ = container.Resolve<DialogAdapterFactoryBase<IAsyncGdprDialogAdapter>>();
  }
}

engine::Task<> GdprService::StartAsync() {
  // Asked again after every decline, each time through a new adapter.
  while (true) {
    std::shared_ptr<IAsyncGdprDialogAdapter> adapter = factory_->Create();
    engine::Task<bool> need = engine::Timeout(adapter->InitializeAsync(), TimeoutSeconds);
    const bool needed = co_await need;
    if (!needed) co_return;
    engine::Task<bool> show = adapter->ShowAsync();
    const bool accepted = co_await show;
    // A decline writes nothing, so an unchanged record makes the next round ask again. One decline
    // followed by acceptance takes two adapters and one write.
    if (!accepted) continue;
    // UpdateAnswerAsync does not report failure, so completing in time does not prove that the
    // answer was stored.
    engine::Task<> write =
        engine::Timeout(consents_->UpdateAnswerAsync(ConsentId, Pylon::Consents::Answer::Yes), TimeoutSeconds);
    co_await write;
    co_return;
  }
}

// Does nothing without a consent service, a received record or a Url for the section, so a call
// before the records arrive opens no page.
void GdprService::Redirect(const char* sectionId) {
  const auto record = consents_ ? consents_->GetConsent(ConsentId) : std::nullopt;
  if (!record) return;
  const std::string url = ConsentExtensions::GetSectionUrl(*record, sectionId);
  if (!url.empty()) engine::UrlOpener::Open(url);
}

}  // namespace Corvane::Framework::Privacy::GDPR
