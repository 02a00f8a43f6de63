/*
 * Turns queued touches into pointer events on scene objects and into touch gestures. The injection
 * calls just append to a queue; Dispatch, run in the engine's Input stage, takes that queue and
 * passes each entry to Handle, which keeps one Pointer per held id from its down to its up. That
 * record carries the press, the drag target and click eligibility from event to event, and the
 * pointer queries read the state Handle leaves behind. Raycasters supply the hit, from which
 * handlers are sought up the parent chain.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <exception>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/input/Raycaster.h"
#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

bool Receives(const Component& c) {
  if (!c.gameObject().activeInHierarchy()) return false;
  if (const auto* b = dynamic_cast<const Behaviour*>(&c)) return b->enabled();
  return true;
}

template <class I>
bool Handles(const GameObject& object) {
  for (Component* c : object.GetComponents<Component>()) {
    if (dynamic_cast<I*>(c) && Receives(*c)) return true;
  }
  return false;
}

/// The hit object or the nearest parent with a handler of I.
template <class I>
GameObject* HandlerObject(GameObject* from) {
  for (GameObject* o = from; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr) {
    if (o->activeInHierarchy() && Handles<I>(*o)) return o;
  }
  return nullptr;
}

/// Every enabled handler of I on the object, in component order. A handler may destroy
/// things: each component is checked again before its turn.
template <class I, class Fn>
void ExecuteOn(Engine& engine, GameObject* object, Fn&& fn) {
  if (!object) return;
  Ref<GameObject> keep(object);
  // The list is copied as Refs before the first call, so handlers that add or remove components
  // don't disturb the loop.
  std::vector<Ref<Component>> components;
  for (Component* c : object->GetComponents<Component>()) components.emplace_back(c);
  for (auto& ref : components) {
    if (!keep) return;
    Component* c = ref.Get();
    if (!c || !Receives(*c)) continue;
    if (I* handler = dynamic_cast<I*>(c)) {
      try {
        fn(*handler);
      } catch (...) {
        // A throwing handler is reported and the rest still run, so Handle also gets to finish its
        // own bookkeeping for the pointer.
        engine.ReportUnhandled(std::current_exception(), "pointer event");
      }
    }
  }
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine_(engine), gestures_(new TouchGestures(*this)) {
  stage_ = engine_.AddStageHandler(FrameStage::Input, [this] { Dispatch(); });
}

// The stage handler captures this, so it must not outlive the object.
EventSystem::~EventSystem() { engine_.RemoveStageHandler(FrameStage::Input, stage_); }

EventSystem& EventSystem::Current() { return Engine::Current().Get<EventSystem>(); }

TouchGestures& EventSystem::Gestures() { return *gestures_; }

void EventSystem::TouchDown(int id, glm::vec2 screen) { queue_.push_back({Kind::Down, id, screen, {}}); }
void EventSystem::TouchMove(int id, glm::vec2 screen) { queue_.push_back({Kind::Move, id, screen, {}}); }
void EventSystem::TouchUp(int id, glm::vec2 screen) { queue_.push_back({Kind::Up, id, screen, {}}); }

// Both entries are handled in one Dispatch. With pointer 0 free and nothing else queued for it,
// the down and up queries are then both true for the rest of that frame, while GetMouseButton(0)
// is already false.
void EventSystem::PressAt(glm::vec2 screen) {
  TouchDown(0, screen);
  TouchUp(0, screen);
}

void EventSystem::Click(GameObject& target) {
  glm::vec2 at(0.0f);
  for (const auto& entry : raycasters_) {
    if (const std::optional<glm::vec2> point = entry.raycaster->ScreenPointOf(target)) {
      at = *point;
      break;
    }
  }
  queue_.push_back({Kind::Down, 0, at, Ref<GameObject>(target)});
  queue_.push_back({Kind::Up, 0, at, Ref<GameObject>(target)});
}

SubscriptionId EventSystem::AddRaycaster(IRaycaster& raycaster, int order) {
  // After every entry of the same order: equal orders keep the order they were added in.
  auto at = std::upper_bound(raycasters_.begin(), raycasters_.end(), order,
                             [](int o, const RaycasterEntry& e) { return o < e.order; });
  const SubscriptionId id = ++lastRaycasterId_;
  raycasters_.insert(at, RaycasterEntry{id, order, &raycaster});
  return id;
}

void EventSystem::RemoveRaycaster(SubscriptionId id) {
  std::erase_if(raycasters_, [&](const RaycasterEntry& e) { return e.id == id; });
}

GameObject* EventSystem::Raycast(glm::vec2 screen) {
  for (const auto& entry : raycasters_) {
    if (GameObject* hit = entry.raycaster->Raycast(screen)) return hit;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return false;
  // Casts again at the last known position instead of using the stored hit, so an object that has
  // since moved under the pointer or away from it is accounted for.
  return Raycast(it->second.data.position) != nullptr;
}

bool EventSystem::GetMouseButton(int button) const { return button == 0 && primaryHeld_; }
bool EventSystem::GetMouseButtonDown(int button) const {
  return button == 0 && primaryDownFrame_ == engine_.GetClock().frameCount;
}
bool EventSystem::GetMouseButtonUp(int button) const {
  return button == 0 && primaryUpFrame_ == engine_.GetClock().frameCount;
}
int EventSystem::touchCount() const { return static_cast<int>(pointers_.size()); }

GameObject* EventSystem::HitFor(const Injected& e) {
  if (e.forced.Get()) return e.forced.Get();
  return Raycast(e.position);
}

void EventSystem::Dispatch() {
  gestures_->BeginFrame();
  // Touches injected by handlers wait for the next frame.
  auto events = std::move(queue_);
  // A moved-from vector has unspecified contents; clearing it makes sure handlers append to an
  // empty queue.
  queue_.clear();
  for (const auto& e : events) Handle(e);
  gestures_->EndFrame(static_cast<float>(engine_.GetClock().unscaledDeltaUs) / 1e6f);
}

void EventSystem::Handle(const Injected& e) {
  const std::int64_t frame = engine_.GetClock().frameCount;
  auto it = pointers_.find(e.id);
  const bool held = it != pointers_.end();

  // A second down for an id already held doesn't restart the press; it falls through and is
  // handled as a move.
  if (e.kind == Kind::Down && !held) {
    GameObject* hit = HitFor(e);
    Pointer& p = pointers_[e.id];
    p.forced = static_cast<bool>(e.forced);
    PointerEventData& d = p.data;
    d.pointerId = e.id;
    d.position = d.pressPosition = e.position;
    d.hit = Ref<GameObject>(hit);
    d.eligibleForClick = true;
    if (e.id == 0) {
      primaryHeld_ = true;
      primaryDownFrame_ = frame;
      mousePosition_ = e.position;
    }
    GameObject* downObject = HandlerObject<IPointerDownHandler>(hit);
    // Without a down handler the nearest click handler takes the press, so a component that
    // handles only clicks still gets them. When the down handler sits on another object than the
    // click handler, the release gives no click, because the two objects differ.
    GameObject* press = downObject ? downObject : HandlerObject<IPointerClickHandler>(hit);
    d.pointerPress = Ref<GameObject>(press);
    p.dragTarget = Ref<GameObject>(HandlerObject<IDragHandler>(hit));
    ExecuteOn<IPointerDownHandler>(engine_, downObject, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    gestures_->Down(e.id, e.position, hit != nullptr);
    return;
  }

  if (!held) {
    // While it isn't held, a move of pointer 0 just updates the mouse position; moves of other ids
    // and stray ups are dropped.
    if (e.kind == Kind::Move && e.id == 0) mousePosition_ = e.position;
    return;
  }

  Pointer& p = it->second;
  PointerEventData& d = p.data;
  if (e.kind != Kind::Up || e.position != d.position) {
    // Moving (an up elsewhere moves there first).
    d.delta = e.position - d.position;
    d.position = e.position;
    if (e.id == 0) mousePosition_ = e.position;
    // Distance is measured from the press point, not summed over moves: pressed at (100, 100), a
    // move to (106, 107) is about 9.2 pixels and starts nothing, while (106, 108) is exactly 10
    // and does.
    if (!d.dragging && p.dragTarget && glm::length(d.position - d.pressPosition) >= kDragThreshold) {
      d.dragging = true;
      d.pointerDrag = p.dragTarget;
      // A drag by the pressed object itself keeps the press, so it can still be clicked when
      // released over it.
      if (d.pointerPress && !(d.pointerPress == d.pointerDrag)) {
        ExecuteOn<IPointerUpHandler>(engine_, d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
      }
      ExecuteOn<IBeginDragHandler>(engine_, d.pointerDrag.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    if (d.dragging) ExecuteOn<IDragHandler>(engine_, d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
    gestures_->Move(e.id, e.position);
  }
  if (e.kind != Kind::Up) return;

  // A forced press takes its release target from the up entry itself, so whatever covers the
  // object can't block the click.
  GameObject* hit = p.forced ? e.forced.Get() : Raycast(e.position);
  d.hit = Ref<GameObject>(hit);
  GameObject* press = d.pointerPress.Get();
  ExecuteOn<IPointerUpHandler>(engine_, press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  if (press && d.eligibleForClick && HandlerObject<IPointerClickHandler>(hit) == press) {
    ExecuteOn<IPointerClickHandler>(engine_, press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging) ExecuteOn<IEndDragHandler>(engine_, d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  // Changed after the up, click and end-drag handlers have run, so inside them GetMouseButton(0)
  // is still true and GetMouseButtonUp(0) doesn't yet report this release.
  if (e.id == 0) {
    primaryHeld_ = false;
    primaryUpFrame_ = frame;
  }
  // Erased only now because d refers into this entry; the gestures get their values from e.
  pointers_.erase(e.id);
  gestures_->Up(e.id, e.position);
}

bool EventSystem::IsPressed(const GameObject& object) const {
  for (const auto& [id, pointer] : pointers_) {
    if (pointer.data.pointerPress.Get() == &object) return true;
  }
  return false;
}

// --- Input ----------------------------------------------------------------------------------

bool Input::GetMouseButton(int button) { return EventSystem::Current().GetMouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return EventSystem::Current().GetMouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return EventSystem::Current().GetMouseButtonUp(button); }
glm::vec3 Input::mousePosition() { return EventSystem::Current().mousePosition(); }
int Input::touchCount() { return EventSystem::Current().touchCount(); }
// This only queues: a query made right after it still gives the old state until the next Dispatch.
void Input::TouchDown(int id, glm::vec2 screen) { EventSystem::Current().TouchDown(id, screen); }
void Input::TouchMove(int id, glm::vec2 screen) { EventSystem::Current().TouchMove(id, screen); }
void Input::TouchUp(int id, glm::vec2 screen) { EventSystem::Current().TouchUp(id, screen); }
void Input::PressAt(glm::vec2 screen) { EventSystem::Current().PressAt(screen); }
void Input::Click(GameObject& target) { EventSystem::Current().Click(target); }

}  // namespace engine
