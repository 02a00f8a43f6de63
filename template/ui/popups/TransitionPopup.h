#pragma once
#include "template/ui/popups/BasePopup.h"

namespace Corvane::PopupSystem {

/// Mini-games show and hide it between their steps; the behaviour of BasePopup only.
class TransitionPopup : public BasePopup {
 public:
  ENGINE_AUTHORED(TransitionPopup, CORVANE_BASE_POPUP_FIELDS)
};

}  // namespace Corvane::PopupSystem
