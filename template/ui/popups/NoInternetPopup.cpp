#include "template/ui/popups/NoInternetPopup.h"

#include "template/core/application/ApplicationService.h"

namespace Corvane::PopupSystem {

void NoInternetPopup::PostAppear() {
  BasePopup::PostAppear();
  internetCheckRoutine = StartRoutine(CheckInternet());
}

engine::Routine NoInternetPopup::CheckInternet() {
  while (true) {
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
