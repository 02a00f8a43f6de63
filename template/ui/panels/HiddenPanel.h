#pragma once
// A panel with no behaviour of its own.
#include "template/ui/panels/BasePanel.h"

namespace Corvane::PanelSystem {

class HiddenPanel final : public BasePanel {
 public:
  ENGINE_AUTHORED(HiddenPanel, CORVANE_BASE_PANEL_FIELDS)
};

}  // namespace Corvane::PanelSystem
