/*
 * Keeps lists of the live canvases, texts and layout components and lays them out once per frame.
 * The constructor hooks RunLayout into the Layout stage and the raycaster into the EventSystem;
 * the destructor undoes both. RunLayout drops dead references, places the canvases and calls
 * Layout for everything, while RebuildNow calls the same Layout for one subtree. Within Layout,
 * texts are sized before groups and fitters run, because those depend on the texts' sizes.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

template <class T>
void Add(std::vector<Ref<T>>& list, T& item) {
  // Registering twice leaves one entry, at its first position; for layouts_ that position later
  // decides ties.
  for (const auto& r : list) {
    if (r.Get() == &item) return;
  }
  list.emplace_back(item);
}

template <class T>
void Remove(std::vector<Ref<T>>& list, const T& item) {
  // Dead references go in the same pass.
  std::erase_if(list, [&](const Ref<T>& r) { return r.Get() == &item || !r; });
}

template <class T>
void Prune(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

// Counts ancestors: a root has depth 0, its grandchild 2.
int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

// A null root stands for the whole scene, which is how RunLayout asks for everything.
bool Under(const Transform& t, const Transform* root) { return !root || t.IsChildOf(*root); }

template <class T>
bool Takes(const T& c) {
  return c.enabled() && c.gameObject().activeInHierarchy();
}

}  // namespace

UiSystem::UiSystem(Engine& engine) : engine_(engine), events_(engine.Get<EventSystem>()) {
  raycasterId_ = events_.AddRaycaster(raycaster_, UiRaycaster::kOrder);
  stage_ = engine_.AddStageHandler(FrameStage::Layout, [this] { RunLayout(); });
}

UiSystem::~UiSystem() {
  // The stage handler captures this and the EventSystem was given raycaster_, a member, so both
  // must be unhooked before the members are destroyed.
  engine_.RemoveStageHandler(FrameStage::Layout, stage_);
  events_.RemoveRaycaster(raycasterId_);
}

UiSystem& UiSystem::Current() { return Engine::Current().Get<UiSystem>(); }

UiSystem* UiSystem::TryCurrent() {
  auto* engine = Engine::TryCurrent();
  return engine ? engine->TryGet<UiSystem>() : nullptr;
}

void UiSystem::Register(Canvas& canvas) { Add(canvases_, canvas); }
void UiSystem::Unregister(Canvas& canvas) { Remove(canvases_, canvas); }
void UiSystem::Register(Text& text) { Add(texts_, text); }
void UiSystem::Unregister(Text& text) { Remove(texts_, text); }
void UiSystem::RegisterLayout(Component& element) { Add(layouts_, element); }
void UiSystem::UnregisterLayout(Component& element) { Remove(layouts_, element); }

void UiSystem::RunLayout() {
  Prune(canvases_);
  Prune(texts_);
  Prune(layouts_);
  // Copies: a layout change never enables components, but stay safe against it.
  auto canvases = canvases_;
  for (auto& c : canvases) {
    if (Canvas* canvas = c.Get(); canvas && Takes(*canvas)) canvas->UpdatePlacement();
  }
  Layout(nullptr);
}

// Canvases are not placed again here, and dead references are skipped rather than pruned.
void UiSystem::RebuildNow(RectTransform& root) { Layout(&root); }

void UiSystem::Layout(const Transform* under) {
  // Iterates over a copy, so a registration caused by a size change cannot invalidate the loop;
  // each reference is still checked when its turn comes.
  auto texts = texts_;
  for (auto& t : texts) {
    Text* text = t.Get();
    if (!text || !Takes(*text) || !text->sizeToContent || !Under(text->transform(), under)) continue;
    if (auto* rt = text->rectTransform()) {
      // Measured once, before either axis is changed; axis 0 is the width and axis 1 the height.
      const glm::vec2 size = text->GetPreferredValues();
      rt->SetSizeWithCurrentAnchors(0, size.x);
      rt->SetSizeWithCurrentAnchors(1, size.y);
    }
  }

  // One entry per object, deepest first, then in the order they were enabled.
  struct Entry {
    int depth;
    std::size_t order;
    Ref<GameObject> object;
  };
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < layouts_.size(); ++i) {
    Component* c = layouts_[i].Get();
    // Only the object's activity matters here. Enabled is checked per component further down,
    // since one object may carry both a fitter and a group.
    if (!c || !c->gameObject().activeInHierarchy() || !Under(c->transform(), under)) continue;
    GameObject* object = &c->gameObject();
    // An object with a fitter and a group registers twice but gets one entry, ordered by whichever
    // came first.
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.object.Get() == object; })) continue;
    entries.push_back(Entry{Depth(c->transform()), i, Ref<GameObject>(object)});
  }
  // With a group at depth 2 inside another at depth 1, the inner one is finished first and the
  // outer one then reads its final size.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.depth > b.depth; });

  for (auto& e : entries) {
    GameObject* object = e.object.Get();
    // Laying out an earlier entry may have destroyed this object, hence the reference instead of a
    // raw pointer.
    if (!object) continue;
    // Size first, then place the children inside the final rectangle.
    for (auto* fitter : object->GetComponents<ContentSizeFitter>()) {
      if (!fitter->enabled()) continue;
      fitter->SetLayoutHorizontal();
      fitter->SetLayoutVertical();
    }
    for (auto* group : object->GetComponents<HorizontalOrVerticalLayoutGroup>()) {
      if (group->enabled()) group->SetLayout();
    }
  }
}

}  // namespace engine
