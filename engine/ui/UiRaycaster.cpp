/*
 * Finds the topmost UI object under a screen point by walking the canvases' object trees. Raycast
 * collects and orders the root canvases, places each one, then searches its tree depth first and
 * stops at the first hit. World matrices are passed down the recursion, so a subtree can be
 * rejected by its rectangles before its objects are examined.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/detail/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

bool BlocksHits(const GameObject& object) {
  // One enabled group with blocksRaycasts off is enough to exclude the object and, through the
  // caller, its whole subtree.
  for (auto* group : object.GetComponents<CanvasGroup>()) {
    if (group->enabled() && !group->blocksRaycasts) return false;
  }
  return true;
}

/// Topmost graphic in the subtree: later children first, children before their parent. A
/// subtree whose rectangles all miss the point is passed over unvisited.
GameObject* HitInSubtree(GameObject& object, glm::vec2 screen, bool isRoot, const glm::mat4& world) {
  Transform& t = object.transform();
  if (!t.SubtreeRectsMayHold(screen, world)) return nullptr;
  if (!object.activeInHierarchy() || !BlocksHits(object)) return nullptr;
  // The root canvas was already found enabled by Raycast; only canvases nested below it are
  // checked here.
  if (!isRoot) {
    if (auto* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return nullptr;
  }
  for (int i = t.childCount(); i-- > 0;) {
    Transform& child = t.GetChild(i);
    if (GameObject* hit = HitInSubtree(child.gameObject(), screen, false, world * child.localMatrix())) return hit;
  }
  auto* rect = dynamic_cast<RectTransform*>(&t);
  // A plain Transform takes no hit itself, but its children have been searched by now.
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
  World* world = World::TryCurrent();
  if (!world) return nullptr;
  for (Component* listed : world->ListedInSearchOrder(detail::ComponentList::Canvases)) {
    auto* c = static_cast<Canvas*>(listed);
    if (c->enabled() && c->isRootCanvas() && HasRaycaster(c->gameObject())) roots.push_back(c);
  }
  // Highest order first; equal orders: the later in hierarchy order is on top.
  std::reverse(roots.begin(), roots.end());
  // The sort must be stable to keep the reversal for ties: A(0), B(5), C(0) reverse to C, B, A and
  // sort to B, C, A.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
  for (Canvas* canvas : roots) {
    // Placement comes before the matrix is read, so the test uses the canvas's current position
    // even between Layout stages.
    canvas->UpdatePlacement();
    const glm::mat4 placed = canvas->transform().localToWorldMatrix();
    if (GameObject* hit = HitInSubtree(canvas->gameObject(), screen, true, placed)) return hit;
  }
  return nullptr;
}

std::optional<glm::vec2> UiRaycaster::ScreenPointOf(GameObject& object) {
  auto* rect = dynamic_cast<RectTransform*>(&object.transform());
  if (!rect) return std::nullopt;
  const auto corners = rect->GetWorldCorners();
  // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre, also for a rotated
  // rectangle.
  return (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
}

}  // namespace engine
