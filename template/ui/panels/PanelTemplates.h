#pragma once
// The one way the on-demand panel services (panels, popups, hints) make a panel from a template.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

namespace Corvane::PanelSystem {

/// The first live entry of `templates` that is a T; null when none is.
template <class T, class Entry>
T* FirstTemplateOf(const std::vector<engine::Ref<Entry>>& templates) {
  for (const auto& entry : templates) {
    if (auto* t = dynamic_cast<T*>(entry.Get())) return t;
  }
  return nullptr;
}

/// A copy of the template's object under `canvas` (the scene root when null), keeping its local
/// placement, woken and drawn above its siblings; null when there is no template.
engine::GameObject* CopyTemplateUnder(const engine::Component* source, engine::Canvas* canvas);

}  // namespace Corvane::PanelSystem
