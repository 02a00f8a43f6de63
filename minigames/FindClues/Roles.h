#pragma once
// What a touched object can do, as the touch router finds it on the hit object or its parents.
#include <glm/vec2.hpp>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Corvane::MiniGames::FindClues {

/// The object a hit stands for: the body's object when the collider sits on a body, else the
/// collider's own.
inline engine::GameObject* HitObject(const engine::RaycastHit& hit) {
  return hit.transform ? &hit.transform->gameObject() : nullptr;
}

class ISelectable {
 public:
  virtual ~ISelectable() = default;
  virtual void OnSelect(const engine::RaycastHit& hit) = 0;
};

class IDraggable {
 public:
  virtual ~IDraggable() = default;
  /// `screenPosition` in pixels.
  virtual void OnDrag(glm::vec2 screenPosition) = 0;
};

class IDeselectable {
 public:
  virtual ~IDeselectable() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace Corvane::MiniGames::FindClues
