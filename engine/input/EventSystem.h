#pragma once
// Pointer input and the raw input queries.
//
// Tests (and the host) inject touches; they are queued and handled at the start of the
// next frame (FrameStage::Input, before Start), in the order injected. Pointer id 0 is the
// primary pointer (the "mouse").
//
// Hit test: the registered raycasters (Raycaster.h), lowest order first, equal orders in
// the order they were added; the first one that hits something gives the hit. With none
// registered nothing is hit.
//
// Delivery: an event goes to the nearest object, from the hit object up its parents, that
// has an enabled component handling it, and to every such component on that object, in
// component order (so a label's hit reaches its button). Down goes to the down handler;
// up goes to the object that took the down; click goes to it too when the click handler
// under the release is that same object. Moving a pressed pointer 10 pixels or more
// starts a drag on the nearest drag handler: begin-drag, drag on every move, end-drag on
// release; a drag taken by another object than the pressed one cancels the press (it gets
// its up at once and no click).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Ref.h"

namespace engine {

class GameObject;
class IRaycaster;
class Finger;
class TouchGestures;

class EventSystem : public Facility {
 public:
  /// Pixels a pressed pointer must move before a drag begins.
  static constexpr float kDragThreshold = 10.0f;

  explicit EventSystem(Engine& engine);
  ~EventSystem() override;
  static EventSystem& Current();

  // --- injection (handled next frame) ------------------------------------------------------
  void TouchDown(int id, glm::vec2 screen);
  void TouchMove(int id, glm::vec2 screen);
  void TouchUp(int id, glm::vec2 screen);
  /// Down and up at the point (pointer 0).
  void PressAt(glm::vec2 screen);
  /// Down and up delivered to the object as if it were hit, whatever lies above it, at the
  /// point the first raycaster that places it gives (the screen origin when none does).
  void Click(GameObject& target);

  // --- raycasters --------------------------------------------------------------------------
  /// Adds a hit test; lower orders are asked first. The raycaster must stay alive until removed.
  SubscriptionId AddRaycaster(IRaycaster& raycaster, int order);
  /// Unknown ids are ignored.
  void RemoveRaycaster(SubscriptionId id);

  // --- queries -----------------------------------------------------------------------------
  /// The object the raycasters hit at a screen point; null when none.
  GameObject* Raycast(glm::vec2 screen);
  /// True when the pointer (down now) is over something a raycaster hits.
  bool IsPointerOverGameObject(int pointerId = 0);
  /// True while a held pointer's press belongs to the object (it took the down, no drag took it).
  bool IsPressed(const GameObject& object) const;

  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  glm::vec3 mousePosition() const { return glm::vec3(mousePosition_, 0.0f); }
  /// Pointers held now.
  int touchCount() const;

  /// The Input stage.
  void Dispatch();

  TouchGestures& Gestures();

 private:
  enum class Kind { Down, Move, Up };
  struct Injected {
    Kind kind;
    int id;
    glm::vec2 position;
    Ref<GameObject> forced;  // Click(object): the hit, without a raycast
  };
  struct RaycasterEntry {
    SubscriptionId id;
    int order;
    IRaycaster* raycaster;
  };
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> dragTarget;
    bool forced = false;
  };

  void Handle(const Injected& e);
  GameObject* HitFor(const Injected& e);

  Engine& engine_;
  std::unique_ptr<TouchGestures> gestures_;
  SubscriptionId stage_ = 0;
  std::vector<RaycasterEntry> raycasters_;
  SubscriptionId lastRaycasterId_ = 0;
  std::vector<Injected> queue_;
  std::map<int, Pointer> pointers_;
  glm::vec2 mousePosition_{0.0f};
  bool primaryHeld_ = false;
  std::int64_t primaryDownFrame_ = -1;
  std::int64_t primaryUpFrame_ = -1;
};

/// Raw input and the test injection, on the current engine.
class Input {
 public:
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec3 mousePosition();
  static int touchCount();

  static void TouchDown(int id, glm::vec2 screen);
  static void TouchMove(int id, glm::vec2 screen);
  static void TouchUp(int id, glm::vec2 screen);
  static void PressAt(float x, float y) { PressAt(glm::vec2(x, y)); }
  static void PressAt(glm::vec2 screen);
  static void Click(GameObject& target);
};

}  // namespace engine
