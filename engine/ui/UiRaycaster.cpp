#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool BlocksHits(const GameObject& object) {
  for (auto* group : object.GetComponents<CanvasGroup>()) {
    if (group->enabled() && !group->blocksRaycasts) return false;
  }
  return true;
}

/// Topmost graphic in the subtree: later children first, children before their parent.
GameObject* HitInSubtree(GameObject& object, glm::vec2 screen, bool isRoot) {
  if (!object.activeInHierarchy() || !BlocksHits(object)) return nullptr;
  if (!isRoot) {
    if (auto* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return nullptr;
  }
  Transform& t = object.transform();
  for (int i = t.childCount(); i-- > 0;) {
    if (GameObject* hit = HitInSubtree(t.GetChild(i).gameObject(), screen, false)) return hit;
  }
  auto* rect = dynamic_cast<RectTransform*>(&t);
  if (!rect) return nullptr;
  for (auto* graphic : object.GetComponents<Graphic>()) {
    if (graphic->enabled() && graphic->raycastTarget && rect->ContainsWorldPoint(screen)) return &object;
  }
  return nullptr;
}

bool HasRaycaster(const GameObject& object) {
  for (auto* r : object.GetComponents<GraphicRaycaster>()) {
    if (r->enabled()) return true;
  }
  return false;
}

}  // namespace

GameObject* UiRaycaster::Raycast(glm::vec2 screen) {
  std::vector<Canvas*> roots;
  for (Canvas* c : Object::FindObjectsByType<Canvas>()) {
    if (c->enabled() && c->isRootCanvas() && HasRaycaster(c->gameObject())) roots.push_back(c);
  }
  // Highest order first; equal orders: the later in hierarchy order is on top.
  std::reverse(roots.begin(), roots.end());
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (Canvas* canvas : roots) {
    canvas->UpdatePlacement();
    if (GameObject* hit = HitInSubtree(canvas->gameObject(), screen, true)) return hit;
  }
  return nullptr;
}

std::optional<glm::vec2> UiRaycaster::ScreenPointOf(GameObject& object) {
  auto* rect = dynamic_cast<RectTransform*>(&object.transform());
  if (!rect) return std::nullopt;
  const auto corners = rect->GetWorldCorners();
  return (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
}

}  // namespace engine
