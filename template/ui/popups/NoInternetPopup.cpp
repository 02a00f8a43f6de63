/*
 * Polls for the network while the popup is up and closes it through the same handler as the close
 * button, so either way out also ends the polling.
 */
#include "template/ui/popups/NoInternetPopup.h"

#include "template/core/application/ApplicationService.h"

namespace Corvane::PopupSystem {

void NoInternetPopup::Initialize() {
  BasePopup::Initialize();
  if (engine::Button* close = closeButton.Get()) {
    closeClick_ = engine::Connect(close->onClick, [this] { OnCloseButtonPressed(); });
  }
}

void NoInternetPopup::PostAppear() {
  BasePopup::PostAppear();
  internetCheckRoutine = StartRoutine(CheckInternet());
}

engine::Routine NoInternetPopup::CheckInternet() {
  while (true) {
    // The wait comes first, so the earliest automatic close is half a second after the checks
    // start.
    co_await engine::routine::Seconds(kCheckInterval);
    if (ApplicationService::HasInternetReachability()) {
      OnCloseButtonPressed();
      co_return;
    }
  }
}

void NoInternetPopup::OnCloseButtonPressed() {
  Disappear();
  StopRoutine(internetCheckRoutine);
  internetCheckRoutine = {};
}

}  // namespace Corvane::PopupSystem
