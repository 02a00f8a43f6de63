#pragma once
// Base of every popup: a panel made on demand from a template, closed by a tap on its
// background, and destroyed shortly after it has disappeared (a closed popup is never reused).
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "template/ui/panels/BasePanel.h"
#include "template/ui/popups/IPopup.h"

namespace Corvane::PopupSystem {

/// The authored members of BasePopup, for a subclass's ENGINE_AUTHORED list.
#define CORVANE_BASE_POPUP_FIELDS CORVANE_BASE_PANEL_FIELDS, background, backgroundButton

class BasePopup : public PanelSystem::BasePanel, public IPopup {
 public:
  /// Seconds between the end of a disappear routine and the popup's destruction.
  static constexpr float kDestroyDelay = 0.1f;

  engine::Ref<engine::Image> background;
  /// Closes the popup when tapped; absent on popups that only their own buttons close.
  engine::Ref<engine::Button> backgroundButton;

 protected:
  BasePopup() = default;

  /// Overrides call the base.
  void Initialize() override;
  virtual void OnBackgroundTap();
  /// Overrides call the base.
  void PostDisappear() override;

 private:
  engine::ScopedConnection backgroundTap_;
};

}  // namespace Corvane::PopupSystem
