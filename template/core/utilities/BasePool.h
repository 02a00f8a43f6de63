#pragma once
// The base of a pooled object's component that reacts to being handed out and taken back by
// the engine's object pool.
#include "engine/core/Event.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Component.h"

namespace Corvane {

class BasePool : public engine::Behaviour, public engine::IPoolable {
 public:
  /// Raised after OnSpawned.
  engine::Event<> OnSpawnEvent;
  /// Raised before OnDespawned.
  engine::Event<> OnDespawnEvent;

  /// Called by the pool when it hands the object out.
  void OnSpawn() final;
  /// Called by the pool when the object is returned.
  void OnDespawn() final;

 protected:
  BasePool() = default;
  BasePool(const BasePool&) = default;
  virtual void OnSpawned() = 0;
  virtual void OnDespawned() = 0;
};

}  // namespace Corvane
