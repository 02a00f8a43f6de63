#pragma once
#include "template/ui/popups/BasePopup.h"

namespace Corvane::PopupSystem {

/// A popup with the behaviour of BasePopup only.
class LoadingPopup : public BasePopup {
 public:
  ENGINE_AUTHORED(LoadingPopup, CORVANE_BASE_POPUP_FIELDS)
};

}  // namespace Corvane::PopupSystem
