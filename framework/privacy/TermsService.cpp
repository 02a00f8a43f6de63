/*
 * Turns the callback-based terms dialog into awaitable tasks and runs the approval loop on them.
 * The factory builds a dialog for the current session, the adapter wraps its callbacks, and
 * TermsService creates, initialises and shows one per round until it sees an accepted state.
 */
#include "framework/privacy/TermsService.h"

#include "engine/async/CompletionSource.h"
#include "engine/core/UrlOpener.h"
#include "engine/core/errors.h"
#include "framework/backend/ISessionAdapter.h"
#include "framework/backend/PylonException.h"
#include "framework/backend/PylonSessionService.h"
#include "framework/core/utils/CultureInfoAdapter.h"
#include "framework/privacy/ConsentsService.h"

namespace Corvane::Framework::Privacy {

using State = Pylon::TosDialog::TosState;

// The lambdas hold copies of the completion source, since this function returns before the dialog
// answers. An error callback becomes a PylonException with the dialog's code and message.
engine::Task<State> TosDialogAdapter::InitializeAsync() {
  engine::CompletionSource<State> source;
  Initialize([source](State state) mutable { source.TrySetResult(state); },
             [source](Pylon::TosDialog::ErrorCode code, const std::string& message) mutable {
               source.TrySetException(TeskPylon::PylonException<Pylon::TosDialog::ErrorCode>(code, message));
             });
  return source.Task();
}

// Show has no error callback, so the task completes only when the dialog reports that it was
// dismissed.
engine::Task<State> TosDialogAdapter::ShowAsync() {
  engine::CompletionSource<State> source;
  Show([source](State state) mutable { source.TrySetResult(state); });
  return source.Task();
}

void TosDialogAdapterFactory::Inject(engine::di::Container& container) {
  if (container.HasBinding<IConsentsService>()) consents_ = container.Resolve<IConsentsService>();
  if (container.HasBinding<TeskPylon::ISessionProvider>()) sessionProvider_ = container.Resolve<TeskPylon::ISessionProvider>();
  if (container.HasBinding<ICultureInfo>()) culture_ = container.Resolve<ICultureInfo>();
}

std::shared_ptr<IAsyncTosDialogAdapter> TosDialogAdapterFactory::Create() {
  if (!sessionProvider_) throw engine::InvalidOperationException("No session provider");
  const auto adapter = sessionProvider_->Get();
  const auto session = adapter ? adapter->GetAdapter() : nullptr;
  if (!session) throw engine::InvalidOperationException("No session");
  // A missing culture gives the dialog an empty locale.
  return std::make_shared<TosDialogAdapter>(
      std::make_unique<Pylon::TosDialog>(session, culture_ ? culture_->Name() : ""));
}

void TermsService::Inject(engine::di::Container& container) {
  if (container.HasBinding<IConsentsService>()) consents_ = container.Resolve<IConsentsService>();
  if (container.HasBinding<TosDialogAdapterFactory>()) factory_ = container.Resolve<TosDialogAdapterFactory>();
}

// If the first dialog returns not accepted and the second accepted, Create runs twice and Yes is
// recorded once. Exceptions from the factory or the dialog end the loop and reach the caller.
engine::Task<> TermsService::ProcessToSApprovalAsync() {
  while (!isToSAccepted_) {
    // A new dialog each round: it reads the records again after the terms page.
    std::shared_ptr<IAsyncTosDialogAdapter> adapter = factory_->Create();
    engine::Task<State> initialize = adapter->InitializeAsync();
    const State initial = co_await initialize;
    // The terms were accepted earlier, so no dialog is shown and no answer is written.
    if (initial == State::TosStateAccepted) co_return;
    engine::Task<State> show = adapter->ShowAsync();
    const State shown = co_await show;
    if (shown == State::TosStateNotAccepted) continue;
    // Any state other than the two handled ones is an error; looping on it would hide an
    // unexpected value.
    if (shown != State::TosStateAccepted) {
      throw engine::ArgumentOutOfRangeException("state", Pylon::ToString(shown));
    }
    isToSAccepted_ = true;
    engine::Task<> answer = consents_->UpdateAnswerAsync(TosConstants::TosId, Pylon::Consents::Answer::Yes);
    co_await answer;
  }
}

// A missing service, record or link section address makes this a silent no-op.
void TermsService::RedirectToTermsOfService() {
  const auto record = consents_ ? consents_->GetConsent(TosConstants::TosId) : std::nullopt;
  if (!record) return;
  const std::string url = ConsentExtensions::GetSectionUrl(*record, TosConstants::TosButtonLinkSectionId);
  if (!url.empty()) engine::UrlOpener::Open(url);
}

}  // namespace Corvane::Framework::Privacy
