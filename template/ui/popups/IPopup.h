#pragma once
#include "template/ui/panels/IPanel.h"

namespace Corvane::PopupSystem {

/// Marks a panel as a popup. Only panels carry it, so a popup is reached as an IPanel through a
/// cast; it adds no members.
class IPopup {
 public:
  virtual ~IPopup() = default;
};

}  // namespace Corvane::PopupSystem
