#pragma once
// The object pool: copies of a template handed out and taken back, so effects that spawn
// many short-lived objects (coin pieces, hints) reuse them instead of building new ones.
//
// A spawned object is active and sits under the parent it was spawned under, with the
// template's local placement. A despawned one is inactive and kept under the pool's own
// object, which survives scene loads, so returning everything before a reload keeps the
// copies for later. Components that implement IPoolable, on the object and its children
// (depth-first, sibling order, component order), hear OnSpawn after the object is active
// and OnDespawn while it still is.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

/// A component that reacts to its object being handed out or taken back by the pool.
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void OnSpawn() = 0;
  virtual void OnDespawn() = 0;
};

class ObjectPool final : public Facility {
 public:
  explicit ObjectPool(Engine&) {}
  /// The current engine's pool (made on first use).
  static ObjectPool& Current();

  /// A copy of `original` (a live object or a prototype) under `parent`, at the active
  /// scene's root without one: a despawned copy of the same original when there is one (the
  /// one returned last), else a new one. Null, with an error, when the copy cannot be made.
  GameObject* Spawn(const GameObject& original, Transform* parent = nullptr);
  /// The same for a registered prefab's prototype; null (and an error) when unknown.
  GameObject* Spawn(std::string_view prefabName, Transform* parent = nullptr);
  /// Spawns the component's object and gives the first T on the copy.
  template <class T>
    requires std::is_base_of_v<Component, T>
  T* Spawn(const T& original, Transform* parent = nullptr) {
    GameObject* copy = Spawn(original.gameObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
  }

  /// Takes a spawned object back; true when it was out. Again on a despawned object does
  /// nothing; an object the pool never spawned is left alone with a warning.
  bool Despawn(GameObject& object);
  /// Takes back every object that is out, in spawn order; the number taken back.
  int DespawnAll();

  bool IsSpawned(const GameObject& object) const;
  /// Live objects out and live objects kept, over every original.
  int SpawnedCount() const;
  int DespawnedCount() const;

  void Shutdown() override;

 private:
  struct Record {
    Ref<GameObject> object;
    std::int64_t original = 0;  // the template's instance id
    bool out = false;
    std::uint64_t order = 0;    // spawn order of the current hand-out, or return order when kept
  };

  Record* Find(const GameObject& object);
  const Record* Find(const GameObject& object) const;
  Record* TakeKept(std::int64_t original);
  Transform& Holder();
  void Prune();

  std::vector<Record> records_;
  Ref<GameObject> holder_;
  std::uint64_t counter_ = 0;
};

}  // namespace engine
