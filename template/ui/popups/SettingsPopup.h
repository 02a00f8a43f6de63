#pragma once
// The settings popup with its privacy-options button, shown only while the consent layer asks
// for an options dialog.
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "template/ui/popups/BasePopup.h"

namespace Corvane::PopupSystem {

class SettingsPopup : public BasePopup {
 public:
  ENGINE_AUTHORED(SettingsPopup, CORVANE_BASE_POPUP_FIELDS, tcfButton)
  /// The privacy-options button.
  engine::Ref<engine::Button> tcfButton;

  /// For a withdraw-consent button of a template; it does nothing.
  void OnWithdrawConsentButtonPressed() {}

 protected:
  void PreAppear() override;

 private:
  engine::ScopedConnection tcfClick_;
};

}  // namespace Corvane::PopupSystem
