/*
 * Object identity rests on a table of slots, each pairing an object pointer with a generation
 * number. A handle stores a slot index and the generation it was issued under, so releasing the
 * slot makes every outstanding handle read dead at once. The operations on Object check liveness
 * where they destroy or move something, then pass the work to the current World.
 */
#include "engine/scene/Object.h"

#include <algorithm>

#include "engine/scene/detail/ObjectTable.h"
#include "engine/scene/detail/World.h"

namespace engine {
namespace detail {

bool ObjectHandle::Alive() const {
  // A handle {3, 5} reads dead once slot 3 moves to generation 6, even if a new object already
  // occupies that slot.
  return generation != 0 && index < g_objects.slots.size() && g_objects.slots[index].generation == generation;
}

ObjectHandle AcquireSlot(Object* object) {
  auto& t = g_objects;
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = object;
  // A reused slot keeps the generation ReleaseSlot gave it, so handles to its previous occupant
  // don't match the new one.
  return ObjectHandle{index, t.slots[index].generation};
}

void ReleaseSlot(ObjectHandle& handle) {
  // Also makes a second release harmless: the handle is stale by then, so its index can't enter
  // the free list twice.
  if (!handle.Alive()) return;
  auto& slot = g_objects.slots[handle.index];
  slot.object = nullptr;
  // Zero is reserved for handles that were never registered, so a counter that wraps past its
  // maximum restarts at 1.
  if (++slot.generation == 0) slot.generation = 1;
  g_objects.free.push_back(handle.index);
}

const ObjectHandle& HandleOf(const Object& object) { return object.handle_; }

// The list must be set: Ref checks g_refFixups before calling this.
void NoteRefCopy(void* ref, std::uint32_t sourceIndex, void (*rebind)(void*, Object*)) {
  g_refFixups->push_back(RefFixup{ref, sourceIndex, rebind});
}

// Called as a Ref dies during a copy, so that no later rebind writes through its address. One Ref
// can be noted several times, hence the removal of all its entries.
void ForgetRef(void* ref) {
  auto& v = *g_refFixups;
  v.erase(std::remove_if(v.begin(), v.end(), [ref](const RefFixup& f) { return f.ref == ref; }), v.end());
}

}  // namespace detail

Object::~Object() { detail::ReleaseSlot(handle_); }

void Object::Destroy(Object* obj, float seconds) {
  if (!obj || !obj->IsAlive()) return;
  World::Current().QueueDestroy(*obj, seconds);
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  World::Current().DestroyNow(*obj);
}

void Object::DontDestroyOnLoad(Object& obj) {
  if (!obj.IsAlive()) return;
  GameObject* go = dynamic_cast<GameObject*>(&obj);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(&obj)) go = &c->gameObject();
  }
  if (!go) return;
  auto& world = World::Current();
  GameObject* root = go;
  while (root->parent_) root = root->parent_;
  if (root != go) {
    Debug::LogWarning("DontDestroyOnLoad works on root objects; moving the root of '" + go->name() + "'.");
  }
  if (root->destroying_) return;
  if (!root->scene_ || !root->scene_->live) {
    Debug::LogWarning("DontDestroyOnLoad ignored for '" + root->name() + "': it is not in a loaded scene.");
    return;
  }
  auto* survivor = world.Survivor();
  if (root->scene_ == survivor) return;
  auto& roots = root->scene_->roots;
  auto it = std::find_if(roots.begin(), roots.end(), [root](const auto& p) { return p.get() == root; });
  if (it == roots.end()) return;
  // Ownership leaves the vector before the erase, which then drops only an empty pointer instead
  // of deleting the hierarchy.
  auto owned = std::move(*it);
  roots.erase(it);
  survivor->roots.push_back(std::move(owned));
  world.SetScene(*root, survivor);
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent) {
  return World::Current().InstantiateCopy(original, parent, nullptr, nullptr);
}

GameObject* Object::Instantiate(std::string_view prefabName, Transform* parent) {
  return World::Current().InstantiatePrefab(prefabName, parent);
}

namespace detail {
Component* CopyOfComponent(const Component& component, Transform* parent) {
  Component* matched = nullptr;
  World::Current().InstantiateCopy(component.gameObject(), parent, &component, &matched);
  // The copy wakes before InstantiateCopy returns, so its own callbacks may already have destroyed
  // the matched component.
  return matched && matched->IsAlive() ? matched : nullptr;
}
}  // namespace detail

}  // namespace engine
