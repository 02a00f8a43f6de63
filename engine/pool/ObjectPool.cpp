/*
 * Hands out copies of template objects and takes them back for reuse instead of destroying them.
 * Each copy has a record with its template's instance ID, whether it is out, and a counter value
 * stamped at every spawn and despawn. Spawn reuses the last returned copy of the template or
 * instantiates a new one; Despawn deactivates the copy and parks it under a holder object kept
 * across scene loads.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Collected first: a handler may destroy its neighbours, which then hear nothing.
void Notify(GameObject& object, bool spawn) {
  std::vector<Ref<IPoolable>> targets;
  for (IPoolable* p : object.GetComponentsInChildren<IPoolable>(true)) targets.emplace_back(p);
  for (const auto& target : targets) {
    IPoolable* p = target.Get();
    if (!p) continue;
    // A handler that throws is reported and the loop goes on, so the remaining targets still get
    // their call.
    try {
      if (spawn) {
        p->OnSpawn();
      } else {
        p->OnDespawn();
      }
    } catch (...) {
      Engine::Current().ReportUnhandled(std::current_exception(), spawn ? "OnSpawn" : "OnDespawn");
    }
  }
}

// A reused copy is placed as a fresh Instantiate would place it.
void CopyPlacement(const Transform& from, Transform& to) {
  auto* rectTo = dynamic_cast<RectTransform*>(&to);
  const auto* rectFrom = dynamic_cast<const RectTransform*>(&from);
  if (rectTo && rectFrom) {
    rectTo->SetAnchors(rectFrom->anchorMin(), rectFrom->anchorMax());
    rectTo->SetPivot(rectFrom->pivot());
    rectTo->SetSizeDelta(rectFrom->sizeDelta());
  }
  to.SetLocalPosition(from.localPosition());
  to.SetLocalRotation(from.localRotation());
  to.SetLocalScale(from.localScale());
}

}  // namespace

ObjectPool& ObjectPool::Current() { return Engine::Current().Get<ObjectPool>(); }

GameObject* ObjectPool::Spawn(const GameObject& original, Transform* parent) {
  if (!original.IsAlive()) {
    Debug::LogError("ObjectPool: cannot spawn from a destroyed template.");
    return nullptr;
  }
  // Pruning comes before TakeKept, whose result points into records_ and would not survive an
  // erase.
  Prune();
  GameObject* object = nullptr;
  if (Record* kept = TakeKept(original.GetInstanceID())) {
    object = kept->object.Get();
    // Marked out before activation, so a nested spawn from code run there cannot take the same
    // copy.
    kept->out = true;
    kept->order = ++counter_;
    object->transform().SetParent(parent, false);
    // With no parent the copy would otherwise stay in the holder's persistent scene and outlive
    // the active one.
    if (!parent) SceneManager::MoveGameObjectToScene(*object, SceneManager::GetActiveScene());
    CopyPlacement(original.transform(), object->transform());
    object->SetActive(true);
  } else {
    object = Object::Instantiate(original, parent);
    if (!object) return nullptr;
    records_.push_back(Record{Ref<GameObject>(object), original.GetInstanceID(), true, ++counter_});
    if (!object->activeSelf()) object->SetActive(true);
  }
  Ref<GameObject> alive(object);
  Notify(*object, true);
  // Null when an OnSpawn handler destroyed the object.
  return alive.Get();
}

GameObject* ObjectPool::Spawn(std::string_view prefabName, Transform* parent) {
  GameObject* prototype = PrefabRegistry::Prototype(prefabName);
  return prototype ? Spawn(*prototype, parent) : nullptr;
}

bool ObjectPool::Despawn(GameObject& object) {
  Record* record = Find(object);
  if (!record) {
    if (object.IsAlive()) Debug::LogWarning("ObjectPool: '" + object.name() + "' was not spawned by the pool; left as it is.");
    return false;
  }
  if (!record->out) return false;
  // Marked first, so a despawn from inside OnDespawn does nothing.
  record->out = false;
  record->order = ++counter_;
  Ref<GameObject> alive(&object);
  Notify(object, false);
  // A copy destroyed by its own OnDespawn still counts as despawned, but must not be touched
  // again.
  if (!alive) return true;
  object.SetActive(false);
  if (alive) object.transform().SetParent(&Holder(), false);
  return true;
}

int ObjectPool::DespawnAll() {
  // Works on a snapshot, since handlers may spawn and so change records_; copies they spawn stay
  // out.
  std::vector<std::pair<std::uint64_t, Ref<GameObject>>> out;
  for (const auto& r : records_) {
    if (r.out && r.object) out.emplace_back(r.order, r.object);
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  int count = 0;
  for (const auto& [order, ref] : out) {
    if (GameObject* o = ref.Get()) {
      // Despawn returns false for a copy that an earlier handler already returned, so it is not
      // counted twice.
      if (Despawn(*o)) ++count;
    }
  }
  return count;
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
  const Record* r = Find(object);
  return r && r->out;
}

int ObjectPool::SpawnedCount() const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const Record& r) { return r.out && r.object; }));
}

int ObjectPool::DespawnedCount() const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [](const Record& r) { return !r.out && r.object; }));
}

void ObjectPool::Shutdown() {
  // Only the bookkeeping goes; no pooled object is destroyed here.
  records_.clear();
  holder_ = nullptr;
}

ObjectPool::Record* ObjectPool::Find(const GameObject& object) {
  for (auto& r : records_) {
    if (r.object.Get() == &object) return &r;
  }
  return nullptr;
}

const ObjectPool::Record* ObjectPool::Find(const GameObject& object) const {
  return const_cast<ObjectPool*>(this)->Find(object);
}

ObjectPool::Record* ObjectPool::TakeKept(std::int64_t original) {
  Record* best = nullptr;
  for (auto& r : records_) {
    // The highest order wins: of two kept copies stamped 5 and 8, the one stamped 8 is reused
    // first.
    if (!r.out && r.original == original && r.object && (!best || r.order > best->order)) best = &r;
  }
  return best;
}

Transform& ObjectPool::Holder() {
  if (!holder_) {
    GameObject& holder = GameObject::Create("ObjectPool");
    DontDestroyOnLoad(holder);
    holder_ = &holder;
  }
  return holder_->transform();
}

void ObjectPool::Prune() {
  std::erase_if(records_, [](const Record& r) { return !r.object; });
}

}  // namespace engine
