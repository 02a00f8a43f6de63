#pragma once
// Shown while the device is offline where the game needs the network; closes itself once the
// network is back, checked every half second while it is visible.
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Button.h"
#include "template/ui/popups/BasePopup.h"

namespace Corvane::PopupSystem {

class NoInternetPopup : public BasePopup {
 public:
  static constexpr float kCheckInterval = 0.5f;

  ENGINE_AUTHORED(NoInternetPopup, CORVANE_BASE_POPUP_FIELDS, closeButton)
  /// Bound to OnCloseButtonPressed when the popup initialises (a copy keeps no click listeners).
  engine::Ref<engine::Button> closeButton;

  /// Closes the popup and stops the checks (the close button's click).
  void OnCloseButtonPressed();

 protected:
  void Initialize() override;
  void PostAppear() override;

 private:
  engine::Routine CheckInternet();

  engine::RoutineHandle internetCheckRoutine;
  engine::ScopedConnection closeClick_;
};

}  // namespace Corvane::PopupSystem
