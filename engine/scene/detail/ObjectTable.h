#pragma once
// Internal to the scene module: the slot table behind every Ref and object handle.
#include <cstdint>
#include <vector>

#include "engine/scene/Ref.h"

namespace engine::detail {

/// One slot per live object. A slot's generation moves on when its object dies, so a
/// handle taken earlier no longer matches. Process-wide (one thread, like the engine);
/// it holds nothing once every object is gone.
struct ObjectSlot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};

struct ObjectTable {
  std::vector<ObjectSlot> slots;
  std::vector<std::uint32_t> free;
};
inline ObjectTable g_objects;

ObjectHandle AcquireSlot(Object* object);
void ReleaseSlot(ObjectHandle& handle);

/// The object of a live handle.
template <class T>
T& ObjectAt(const ObjectHandle& handle) {
  return *static_cast<T*>(g_objects.slots[handle.index].object);
}

}  // namespace engine::detail
