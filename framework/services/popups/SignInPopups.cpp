/*
 * Carries the runtime side of the sign-in popups and provider buttons. Injection stores the shared
 * gateway and popup handler first; choosing a provider then refreshes the button's text and logo
 * and, on an active button, starts a wait for the gateway. The popup handler is the common route
 * from one popup to the next, and status notices and conflicts close whatever is open before
 * showing their own. A conflict's completion source goes to the conflict popup, or is answered
 * with the local progress when that popup cannot be shown.
 */
#include "framework/services/popups/SignInPopups.h"

#include "engine/core/errors.h"
#include "engine/resources/Resources.h"
#include "framework/core/log/TeskLog.h"

namespace Corvane::Framework::Services {

// Enumerators without a case of their own give "None": ProviderSteam, for example, makes a button
// look for "Icons/None". Changing a string here therefore changes both the label and the icon
// lookup.
std::string ProviderName(NetworkProvider provider) {
  switch (provider) {
    case NetworkProvider::ProviderFacebook:
      return "Facebook";
    case NetworkProvider::ProviderDummy:
      return "Editor";
    case NetworkProvider::ProviderGoogle:
      return "Google";
    case NetworkProvider::ProviderSignInWithApple:
      return "Apple";
    default:
      return "None";
  }
}

void AuthenticationPopupBase::Inject(engine::di::Container& container) {
  MultiButtonPopup::Inject(container);
  Construct(container.Resolve<ITeskFrameworkGateway>(), container.Resolve<TeskPopupHandler>());
}

void AuthenticationPopupBase::Construct(std::shared_ptr<ITeskFrameworkGateway> gateway,
                                        std::shared_ptr<TeskPopupHandler> popupHandler) {
  gateway_ = std::move(gateway);
  popupHandler_ = std::move(popupHandler);
}

void AuthenticationPopup::Inject(engine::di::Container& container) {
  ConfirmationPopup::Inject(container);
  popupHandler_ = container.Resolve<TeskPopupHandler>();
}

// The callbacks read popupHandler_ when a button is pressed, not when they are set up here, so
// Inject must have run by then.
void AuthenticationPopup::Init() {
  Initialize([this] { popupHandler_->Show<LinkingPopup>(0.0f); },
             [this] { popupHandler_->Show<LogoutPopup>(0.0f); }, std::nullopt, std::nullopt);
}

void LogoutPopup::Inject(engine::di::Container& container) {
  ConfirmationPopup::Inject(container);
  gateway_ = container.Resolve<ITeskFrameworkGateway>();
}

void LogoutPopup::Init() { Initialize(nullptr, nullptr, std::nullopt, std::nullopt); }

void BaseProviderButtonHandler::Inject(engine::di::Container& container) {
  Construct(container.Resolve<ITeskFrameworkGateway>(), container.Resolve<TeskPopupHandler>());
}

void BaseProviderButtonHandler::Construct(std::shared_ptr<ITeskFrameworkGateway> gateway,
                                          std::shared_ptr<TeskPopupHandler> popupHandler) {
  // Both arguments are checked before either is stored, so a throw leaves the previous pair in
  // place.
  if (!gateway) throw engine::ArgumentNullException("gateway");
  if (!popupHandler) throw engine::ArgumentNullException("popupHandler");
  gateway_ = std::move(gateway);
  popupHandler_ = std::move(popupHandler);
}

void BaseProviderButtonHandler::SetProvider(NetworkProvider provider) {
  provider_ = provider;
  UpdateDisplay();
}

void BaseProviderButtonHandler::UpdateDisplay() {
  const std::string name = ProviderName(provider_);
  if (engine::Text* text = providerNameText.Get(); useText && text) text->text = name;
  engine::Image* logo = providerLogoImage.Get();
  if (!useLogo || !logo) return;
  const std::string resource = "Icons/" + name;
  // The load serves only as a test that the resource exists. When it fails, the logo keeps its
  // previous sprite name.
  if (engine::Resources::LoadJson(resource)) {
    logo->sprite.name = resource;
  } else {
    TeskLog::LogError(kLogTag, "Failed to load sprite for provider: " + name);
  }
}

void BaseProviderButtonHandler::ShowStatusPopup(const std::string& title, const std::string& message) {
  if (!popupHandler_) {
    TeskLog::LogError(kLogTag, "_popupHandler is null");
    return;
  }
  // Closing has to come before showing, or the new notice would be closed with the rest.
  popupHandler_->CloseAllPopups();
  if (auto* popup = popupHandler_->Show<AuthenticationStatusPopup>(0.0f)) popup->Initialize(title, message, nullptr);
}

engine::CancellationToken BaseProviderButtonHandler::RefreshToken() {
  // Cancelling first tells holders of the earlier token to stop; a cancelled source cannot hand
  // out a live token, hence the new one.
  cancellation_->Cancel();
  cancellation_->Dispose();
  cancellation_ = std::make_unique<engine::CancellationTokenSource>();
  return cancellation_->Token();
}

void BaseProviderButtonHandler::OnDestroy() {
  cancellation_->Cancel();
  cancellation_->Dispose();
}

engine::Routine BaseProviderButtonHandler::WaitUntilReady() {
  // A missing gateway counts as not ready, so the routine keeps waiting instead of dereferencing
  // null.
  std::function<bool()> ready = [this] { return gateway_ && gateway_->IsReady(); };
  co_await engine::routine::Until(std::move(ready));
}

void LinkButtonHandler::SetProvider(NetworkProvider provider) {
  BaseProviderButtonHandler::SetProvider(provider);
  // An inactive button still gets its name and logo, but no wait is started for it.
  if (gameObject().activeInHierarchy()) StartRoutine(WaitUntilReady());
}

void LoginButtonHandler::SetProvider(NetworkProvider provider) {
  BaseProviderButtonHandler::SetProvider(provider);
  if (gameObject().activeInHierarchy()) StartRoutine(WaitUntilReady());
}

void LoginButtonHandler::OnConflict(std::string conflictedPylonID, engine::CompletionSource<CloudProgress> source) {
  if (!popupHandler_) {
    TeskLog::LogError(kLogTag, "_popupHandler is null");
    source.TrySetResult(CloudProgress::Local);
    return;
  }
  popupHandler_->CloseAllPopups();
  if (auto* popup = popupHandler_->Show<ConflictPopup>(0.0f)) {
    // Ownership of the source moves only on this path; the failure paths still hold it and
    // complete it, so whoever awaits the choice gets an answer.
    popup->Initialize(std::move(conflictedPylonID), std::move(source));
  } else {
    TeskLog::LogError(kLogTag, "Failed to show ConflictPopup");
    source.TrySetResult(CloudProgress::Local);
  }
}

}  // namespace Corvane::Framework::Services
