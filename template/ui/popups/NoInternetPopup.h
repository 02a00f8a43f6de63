#pragma once
// Shown while the device is offline where the game needs the network; closes itself once the
// network is back, checked every half second while it is visible.
#include "engine/scene/Routine.h"
#include "template/ui/popups/BasePopup.h"

namespace Corvane::PopupSystem {

class NoInternetPopup : public BasePopup {
 public:
  static constexpr float kCheckInterval = 0.5f;

  ENGINE_AUTHORED(NoInternetPopup, CORVANE_BASE_POPUP_FIELDS)

  /// Closes the popup and stops the checks (the close button's click).
  void OnCloseButtonPressed();

 protected:
  void PostAppear() override;

 private:
  engine::Routine CheckInternet();

  engine::RoutineHandle internetCheckRoutine;
};

}  // namespace Corvane::PopupSystem
