#include "template/ui/popups/SettingsPopup.h"

#include "engine/scene/GameObject.h"
#include "framework/core/gateway/ITeskFrameworkGateway.h"
#include "framework/privacy/IPrivacyProvider.h"
#include "template/core/game/TeskFrameworkWrapper.h"

namespace Corvane::PopupSystem {
namespace {

std::shared_ptr<Framework::Privacy::IPrivacyProvider> Privacy() {
  const auto gateway = GameSystem::TeskFrameworkWrapper::FrameworkGateway();
  return gateway ? gateway->Services().Privacy() : nullptr;
}

}  // namespace

void SettingsPopup::PreAppear() {
  BasePopup::PreAppear();
  engine::Button* button = tcfButton.Get();
  if (!button) return;
  const auto privacy = Privacy();
  button->gameObject().SetActive(privacy && privacy->IsOptionsDialogRequired());
  // Every appear binds the handler anew; the connection drops the one before, so a popup that
  // appears again still opens the dialog once per tap.
  tcfClick_ = engine::Connect(button->onClick, [] {
    if (const auto provider = Privacy()) provider->OnShowOptionsDialogButtonClicked().Forget();
  });
}

}  // namespace Corvane::PopupSystem
