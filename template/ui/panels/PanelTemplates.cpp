/*
 * Copies a template's object under a canvas and moves the copy to the end of its siblings,
 * returning null when there is no source.
 */
#include "template/ui/panels/PanelTemplates.h"

#include "engine/scene/Transform.h"

namespace Corvane::PanelSystem {

engine::GameObject* CopyTemplateUnder(const engine::Component* source, engine::Canvas* canvas) {
  if (!source) return nullptr;
  engine::GameObject* copy = engine::Instantiate(source->gameObject(), canvas ? &canvas->transform() : nullptr);
  if (copy) copy->transform().SetAsLastSibling();
  return copy;
}

}  // namespace Corvane::PanelSystem
