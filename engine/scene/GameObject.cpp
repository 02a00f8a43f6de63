/*
 * Changes to an object's own fields happen here, while their wider effects (registration,
 * activation, waking) are handed to the current World. Adding a component ties these together: the
 * object takes ownership, the World registers it, an optional init runs, and only then is the
 * World told to wake it. Searches either walk one object's subtree with an explicit stack or
 * filter the World's loaded components down to their objects.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/errors.h"
#include "engine/scene/detail/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject& GameObject::CreateChild(std::string name, GameObject& parent) {
  return Create(std::move(name), &parent.transform());
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
  auto& world = World::Current();
  return world.CreateObject(std::move(name), parent, nullptr);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  // The flag is stored even on a dead or dying object, but the hierarchy is refreshed only for one
  // that is staying.
  if (!IsAlive() || destroying_) return;
  World::Current().RefreshActive(*this);
}

Scene GameObject::scene() const { return scene_ ? Scene(scene_->handle) : Scene(); }

Component& GameObject::AddComponentInternal(std::unique_ptr<Component> component, int executionOrder,
                                            std::uint8_t stages, const InitFn& init) {
  if (!IsAlive()) throw ObjectDisposedException(name_, "AddComponent on a destroyed object.");
  // Taken before ownership moves into components_; it stays valid because the component lives on
  // the heap and only the pointer moves.
  Component& c = *component;
  c.gameObject_ = this;
  c.executionOrder_ = executionOrder;
  c.stages_ = stages;
  auto& world = World::Current();
  world.Register(c);
  components_.push_back(std::move(component));
  c.list_ = c.ListedIn();
  if (activeInHierarchy_ && !destroying_) world.List(c);
  if (init) {
    RunInit(c, init);
    // init may have destroyed it (or its object): then there is nothing to wake.
    if (!c.IsAlive() || c.dying_) return c;
  }
  world.OnComponentAdded(c);
  return c;
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform, const InitFn& init) {
  if (!IsAlive()) throw ObjectDisposedException(name_, "AddComponent on a destroyed object.");
  Transform& t = *transform;
  World::Current().SwapTransform(*this, std::move(transform), true);
  if (init) RunInit(t, init);
}

void GameObject::RunInit(Component& component, const InitFn& init) {
  auto& world = World::Current();
  ++world.depth_;  // nothing destroyed meanwhile is freed under the caller
  try {
    init(component);
  } catch (...) {
    // Swallowing the exception lets control reach the decrement below and the caller go on to wake
    // the component.
    world.ReportCallback(component, "init");
  }
  --world.depth_;
}

void GameObject::Batch(bool begin) {
  auto& world = World::Current();
  if (begin) {
    world.BeginBatch();
  } else {
    world.EndBatch();
  }
}

void GameObject::ForEachComponentInChildren(bool includeInactive,
                                            const std::function<bool(Component&)>& visit) const {
  // Depth-first, sibling order; an inactive object hides its subtree.
  std::vector<const GameObject*> stack{this};
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy_) continue;
    for (const auto& c : o->components_) {
      // A false from visit ends the whole walk, not just this object's components.
      if (!c->destroyCalled_ && !visit(*c)) return;
    }
    // Pushed in reverse because the stack pops from the back: for children A, B the pushes are B,
    // A, so A and its whole subtree come out before B.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
}

namespace {
// With a null `all` it stops at the first match and returns it; with a list it collects every
// match and returns null.
GameObject* FindObject(const std::function<bool(const GameObject&)>& match, std::vector<GameObject*>* all) {
  GameObject* found = nullptr;
  GameObject* last = nullptr;
  detail::VisitLoadedComponents(false, [&](Component& c) {
    GameObject& o = c.gameObject();
    // An object's components arrive one after another, so remembering the last object is enough:
    // one with three components is matched once and listed once.
    if (&o == last) return true;
    last = &o;
    if (!match(o)) return true;
    if (all) {
      all->push_back(&o);
      return true;
    }
    found = &o;
    return false;
  });
  return found;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  return FindObject([name](const GameObject& o) { return o.name_ == name; }, nullptr);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return FindObject([tag](const GameObject& o) { return o.tag_ == tag; }, nullptr);
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  FindObject([tag](const GameObject& o) { return o.tag_ == tag; }, &out);
  return out;
}

}  // namespace engine
