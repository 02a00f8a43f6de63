#pragma once
// What a pointer event carries, and the handler interfaces a component implements to take
// pointer events (the EventSystem finds and calls them; see EventSystem.h for the rules).
#include <glm/vec2.hpp>

#include "engine/scene/Ref.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;
  /// Screen pixels.
  glm::vec2 position{0.0f};
  glm::vec2 pressPosition{0.0f};
  /// Movement since the last event of this pointer.
  glm::vec2 delta{0.0f};
  /// The raycast hit under the pointer (at the event).
  Ref<GameObject> hit;
  /// The object that took the press.
  Ref<GameObject> pointerPress;
  Ref<GameObject> pointerDrag;
  bool dragging = false;
  bool eligibleForClick = false;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine
