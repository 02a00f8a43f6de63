/*
 * Nests both events inside the subclass hooks, so listeners run between OnSpawned and OnDespawned.
 */
#include "template/core/utilities/BasePool.h"

namespace Corvane {

void BasePool::OnSpawn() {
  OnSpawned();
  OnSpawnEvent.Invoke();
}

void BasePool::OnDespawn() {
  OnDespawnEvent.Invoke();
  OnDespawned();
}

}  // namespace Corvane
