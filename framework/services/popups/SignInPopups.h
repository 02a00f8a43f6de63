#pragma once
// The sign-in and account-linking popups and the provider buttons that show a sign-in
// provider's name and icon. Signing in, linking and signing out have no behaviour here: the
// buttons' click operations complete at once, and the popups only lead to one another.
#include <memory>
#include <string>

#include "engine/async/Cancellation.h"
#include "engine/async/CompletionSource.h"
#include "engine/async/Task.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "framework/services/FrameworkPopups.h"
#include "framework/services/TeskPopup.h"

namespace Corvane::Framework::Services {

/// The backend's sign-in providers.
enum class NetworkProvider {
  ProviderFacebook = 0,
  ProviderGameCenter = 1,
  ProviderDummy = 2,
  ProviderMaltraAccount = 3,
  ProviderGoogle = 4,
  ProviderGooglePlayGames = 5,
  ProviderGameserver = 6,
  ProviderSignInWithApple = 7,
  ProviderSteam = 8,
};

/// The provider's shown name, also its icon's resource name under "Icons/".
std::string ProviderName(NetworkProvider provider);

class BaseProviderButtonHandler;

#define CORVANE_AUTHENTICATION_POPUP_FIELDS CORVANE_MULTI_BUTTON_POPUP_FIELDS, providerButtonHandler

class AuthenticationPopupBase : public MultiButtonPopup {
 public:
  static constexpr const char* kLogTag = "AuthenticationPopup";
  engine::Ref<BaseProviderButtonHandler> providerButtonHandler;

  void Inject(engine::di::Container& container) override;
  void Construct(std::shared_ptr<ITeskFrameworkGateway> gateway, std::shared_ptr<TeskPopupHandler> popupHandler);

 protected:
  AuthenticationPopupBase() = default;
  AuthenticationPopupBase(const AuthenticationPopupBase&) = default;

  std::shared_ptr<ITeskFrameworkGateway> gateway_;
  std::shared_ptr<TeskPopupHandler> popupHandler_;
};

class LinkingPopup : public AuthenticationPopupBase {
 public:
  ENGINE_AUTHORED(LinkingPopup, CORVANE_AUTHENTICATION_POPUP_FIELDS)
};

class LoginPopup : public AuthenticationPopupBase {
 public:
  ENGINE_AUTHORED(LoginPopup, CORVANE_AUTHENTICATION_POPUP_FIELDS)
};

/// Leads to the linking popup (confirm) or the sign-out popup (reject), closing itself.
class AuthenticationPopup : public ConfirmationPopup {
 public:
  ENGINE_AUTHORED(AuthenticationPopup, CORVANE_CONFIRMATION_POPUP_FIELDS)
  void Inject(engine::di::Container& container) override;

 protected:
  void Init() override;

 private:
  std::shared_ptr<TeskPopupHandler> popupHandler_;
};

/// Both buttons only close it: nothing is signed out.
class LogoutPopup : public ConfirmationPopup {
 public:
  ENGINE_AUTHORED(LogoutPopup, CORVANE_CONFIRMATION_POPUP_FIELDS)
  void Inject(engine::di::Container& container) override;

 protected:
  void Init() override;

 private:
  std::shared_ptr<ITeskFrameworkGateway> gateway_;
};

#define CORVANE_PROVIDER_BUTTON_FIELDS useLogo, useText, providerLogoImage, providerNameText

class BaseProviderButtonHandler : public engine::Behaviour, public engine::di::IInjectable {
 public:
  static constexpr const char* kLogTag = "BaseProviderButtonHandler";

  bool useLogo = true;
  bool useText = false;
  engine::Ref<engine::Image> providerLogoImage;
  engine::Ref<engine::Text> providerNameText;

  void Inject(engine::di::Container& container) override;
  /// Both are required.
  virtual void Construct(std::shared_ptr<ITeskFrameworkGateway> gateway,
                         std::shared_ptr<TeskPopupHandler> popupHandler);
  virtual void SetProvider(NetworkProvider provider);
  NetworkProvider Provider() const { return provider_; }

  /// Closes every framework popup and shows the status notice.
  void ShowStatusPopup(const std::string& title, const std::string& message);
  /// Replaces the cancellation source and hands out its token.
  engine::CancellationToken RefreshToken();

 protected:
  BaseProviderButtonHandler() = default;
  BaseProviderButtonHandler(const BaseProviderButtonHandler& other)
      : engine::Behaviour(other),
        useLogo(other.useLogo),
        useText(other.useText),
        providerLogoImage(other.providerLogoImage),
        providerNameText(other.providerNameText) {}
  void OnDestroy() override;
  void UpdateDisplay();
  /// Waits, a frame at a time, until the framework is ready.
  engine::Routine WaitUntilReady();

  std::shared_ptr<ITeskFrameworkGateway> gateway_;
  std::shared_ptr<TeskPopupHandler> popupHandler_;

 private:
  NetworkProvider provider_ = NetworkProvider::ProviderFacebook;
  std::unique_ptr<engine::CancellationTokenSource> cancellation_ = std::make_unique<engine::CancellationTokenSource>();
};

class LinkButtonHandler : public BaseProviderButtonHandler {
 public:
  static constexpr const char* kAlreadyLinkedTitle = "Provider Already Linked";
  static constexpr const char* kAlreadyLinkedMessage = "This provider is already linked to another account.";

  ENGINE_AUTHORED(LinkButtonHandler, CORVANE_PROVIDER_BUTTON_FIELDS, actionButton, linkIndicator)
  engine::Ref<engine::Button> actionButton;
  engine::Ref<engine::GameObject> linkIndicator;

  void SetProvider(NetworkProvider provider) override;
  engine::Task<> OnLinkClicked() { co_return; }
  engine::Task<> OnUnlinkClicked() { co_return; }
  void ShowAlreadyLinked() { ShowStatusPopup(kAlreadyLinkedTitle, kAlreadyLinkedMessage); }
};

class LoginButtonHandler : public BaseProviderButtonHandler {
 public:
  ENGINE_AUTHORED(LoginButtonHandler, CORVANE_PROVIDER_BUTTON_FIELDS, actionButton)
  engine::Ref<engine::Button> actionButton;

  void SetProvider(NetworkProvider provider) override;
  engine::Task<> OnLoginClicked() { co_return; }
  engine::Task<> OnLogoutClicked() { co_return; }
  /// Asks the player to choose; the local progress when the choice cannot be shown.
  void OnConflict(std::string conflictedPylonID, engine::CompletionSource<CloudProgress> source);
};

}  // namespace Corvane::Framework::Services
