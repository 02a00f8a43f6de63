/*
 * Keeps the state of each touch in pooled fingers and derives events, gesture measures and
 * selections from it. A frame must run BeginFrame, then its Down, Move and Up calls, then
 * EndFrame: the first resets the per-frame state, the calls only record input, and the last raises
 * the events. The gesture measures compare the last and current positions of the fingers they are
 * given. Selected objects are listed in the gesture layer, so that EndFrame can match a released
 * finger to the objects it selected.
 */
#include "engine/input/Touch.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {
constexpr float kReferenceDpi = 200.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// Wraps the turn into (-180, 180], so crossing the atan2 seam stays a small turn: from 170 to -170
// degrees the raw difference is -340, which becomes 20.
float DeltaDegrees(glm::vec2 from, glm::vec2 to) {
  const float a = std::atan2(from.y, from.x);
  const float b = std::atan2(to.y, to.x);
  float d = (b - a) * kRadToDeg;
  while (d > 180.0f) d -= 360.0f;
  while (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace

// At 440 dpi, a movement of 44 pixels gives 20.
glm::vec2 Finger::ScaledDelta() const { return ScreenDelta() * (kReferenceDpi / Screen::dpi()); }

bool Finger::IsOverGui() const { return EventSystem::Current().Raycast(screenPosition) != nullptr; }

// --- the gesture layer ------------------------------------------------------------------------

TouchGestures& TouchGestures::Current() { return EventSystem::Current().Gestures(); }

Finger* TouchGestures::FindFinger(int index) const {
  for (Finger* f : active_) {
    // A finger already up is passed over although it is still listed, so its index can go down
    // again in the same frame and be found as the new touch.
    if (f->index == index && !f->up) return f;
  }
  return nullptr;
}

void TouchGestures::BeginFrame() {
  // Fingers that went up last frame leave the list now.
  for (auto it = active_.begin(); it != active_.end();) {
    if ((*it)->up) {
      // The object becomes reusable here: a pointer kept beyond this point may later describe a
      // different touch.
      idle_.push_back(*it);
      it = active_.erase(it);
    } else {
      ++it;
    }
  }
  for (Finger* f : active_) {
    f->down = false;
    // Taken once per frame, before new input, so several moves add up: 100 to 110 to 130 within
    // one frame is a delta of 30.
    f->lastScreenPosition = f->screenPosition;
  }
}

Finger& TouchGestures::Down(int index, glm::vec2 screen, bool overGui) {
  Finger* f = nullptr;
  if (!idle_.empty()) {
    f = idle_.back();
    idle_.pop_back();
  } else {
    // The pool holds pointers, so its growth never moves a finger that others point to.
    pool_.push_back(std::make_unique<Finger>());
    f = pool_.back().get();
  }
  *f = Finger{};
  f->index = index;
  f->startScreenPosition = f->lastScreenPosition = f->screenPosition = screen;
  f->set = true;
  f->down = true;
  f->startedOverGui = overGui;
  active_.push_back(f);
  return *f;
}

void TouchGestures::Move(int index, glm::vec2 screen) {
  if (Finger* f = FindFinger(index)) f->screenPosition = screen;
}

// The down flag is left alone, so a tap that starts and ends within one frame still gets its down,
// update and up events.
void TouchGestures::Up(int index, glm::vec2 screen) {
  if (Finger* f = FindFinger(index)) {
    f->screenPosition = screen;
    f->set = false;
    f->up = true;
  }
}

void TouchGestures::EndFrame(float unscaledDelta) {
  for (Finger* f : active_) {
    // The frame of the down adds no time, so handlers first see an age of 0.
    if (!f->down) f->age += unscaledDelta;
  }
  // Snapshots: handlers may subscribe, unsubscribe or inject more touches.
  const auto fingers = active_;
  // Catches what a handler throws, so the remaining fingers and phases still run; the exception is
  // reported when there is a current engine.
  auto guarded = [](const Event<Finger&>& event, Finger& f) {
    try {
      event.Invoke(f);
    } catch (...) {
      if (auto* engine = Engine::TryCurrent()) engine->ReportUnhandled(std::current_exception(), "finger event");
    }
  };
  for (Finger* f : fingers) {
    if (f->down) guarded(OnFingerDown, *f);
  }
  for (Finger* f : fingers) guarded(OnFingerUpdate, *f);
  for (Finger* f : fingers) {
    if (!f->up) continue;
    guarded(OnFingerUp, *f);
    // The release of a selecting finger.
    auto selected = selected_;
    // Runs over a copy because Deselect erases from the live list.
    for (auto& ref : selected) {
      SelectableObject* s = ref.Get();
      if (!s || s->finger_ != f) continue;
      try {
        s->OnSelectedUp.Invoke(f);
        if (s->deselectOnUp && ref) s->Deselect();
      } catch (...) {
        if (auto* engine = Engine::TryCurrent()) engine->ReportUnhandled(std::current_exception(), "selectable");
      }
    }
  }
  std::erase_if(selected_, [](const Ref<SelectableObject>& r) { return !r; });
}

// --- filters and gestures ---------------------------------------------------------------------

std::vector<Finger*> FingerFilter::GetFingers(bool ignoreUpFingers) const {
  std::vector<Finger*> out;
  for (Finger* f : TouchGestures::Current().Fingers()) {
    if (ignoreStartedOverGui && f->startedOverGui) continue;
    if (ignoreUpFingers && f->up) continue;
    out.push_back(f);
  }
  // The count is taken after the filters: with 2 required, two fingers of which one started over
  // the UI give an empty list, and so do three that pass.
  if (requiredFingerCount > 0 && static_cast<int>(out.size()) != requiredFingerCount) out.clear();
  return out;
}

glm::vec2 Gesture::GetScreenCenter(const std::vector<Finger*>& fingers) {
  if (fingers.empty()) return glm::vec2(0.0f);
  glm::vec2 sum(0.0f);
  for (Finger* f : fingers) sum += f->screenPosition;
  return sum / static_cast<float>(fingers.size());
}

glm::vec2 Gesture::GetLastScreenCenter(const std::vector<Finger*>& fingers) {
  if (fingers.empty()) return glm::vec2(0.0f);
  glm::vec2 sum(0.0f);
  for (Finger* f : fingers) sum += f->lastScreenPosition;
  return sum / static_cast<float>(fingers.size());
}

glm::vec2 Gesture::GetScreenDelta(const std::vector<Finger*>& fingers) {
  return GetScreenCenter(fingers) - GetLastScreenCenter(fingers);
}

glm::vec2 Gesture::GetScaledDelta(const std::vector<Finger*>& fingers) {
  return GetScreenDelta(fingers) * (kReferenceDpi / Screen::dpi());
}

float Gesture::GetScreenDistance(const std::vector<Finger*>& fingers) {
  if (fingers.empty()) return 0.0f;
  const glm::vec2 c = GetScreenCenter(fingers);
  float sum = 0;
  for (Finger* f : fingers) sum += glm::length(f->screenPosition - c);
  return sum / static_cast<float>(fingers.size());
}

float Gesture::GetLastScreenDistance(const std::vector<Finger*>& fingers) {
  if (fingers.empty()) return 0.0f;
  const glm::vec2 c = GetLastScreenCenter(fingers);
  float sum = 0;
  for (Finger* f : fingers) sum += glm::length(f->lastScreenPosition - c);
  return sum / static_cast<float>(fingers.size());
}

// Two fingers 100 pixels apart last frame and 150 now have mean distances of 50 and 75, a scale of
// 1.5.
float Gesture::GetPinchScale(const std::vector<Finger*>& fingers) {
  if (fingers.size() < 2) return 1.0f;
  const float last = GetLastScreenDistance(fingers);
  if (last <= 0) return 1.0f;
  return GetScreenDistance(fingers) / last;
}

float Gesture::GetTwistDegrees(const std::vector<Finger*>& fingers) {
  if (fingers.size() < 2) return 0.0f;
  // Each frame's positions are measured from that frame's own centre, so moving all fingers
  // together adds no twist.
  const glm::vec2 c = GetScreenCenter(fingers);
  const glm::vec2 lc = GetLastScreenCenter(fingers);
  float sum = 0;
  int counted = 0;
  for (Finger* f : fingers) {
    const glm::vec2 from = f->lastScreenPosition - lc;
    const glm::vec2 to = f->screenPosition - c;
    // A finger exactly on the centre has no direction, so it is left out of both the sum and the
    // count.
    if (glm::length(from) <= 0 || glm::length(to) <= 0) continue;
    sum += DeltaDegrees(from, to);
    ++counted;
  }
  return counted ? sum / static_cast<float>(counted) : 0.0f;
}

// --- selectable objects -----------------------------------------------------------------------

void SelectableObject::Select(Finger* finger) {
  auto& layer = TouchGestures::Current();
  finger_ = finger;
  // Selecting again changes the finger and raises the events once more, but adds no second list
  // entry.
  if (!selected_) {
    selected_ = true;
    layer.selected_.emplace_back(*this);
  }
  // A handler of OnSelected may destroy this object, so the global event is raised only if the
  // reference still holds.
  Ref<SelectableObject> self(*this);
  OnSelected.Invoke(finger);
  if (self) layer.OnAnySelected.Invoke(*this);
}

void SelectableObject::Deselect() {
  // Makes repeated calls harmless, so OnDeselected is raised once per selection. The state is
  // cleared before the event, and handlers see the object as unselected.
  if (!selected_) return;
  selected_ = false;
  finger_ = nullptr;
  if (auto* engine = Engine::TryCurrent()) {
    if (auto* events = engine->TryGet<EventSystem>()) {
      std::erase_if(events->Gestures().selected_, [&](const Ref<SelectableObject>& r) { return r.Get() == this; });
    }
  }
  OnDeselected.Invoke();
}

void SelectableObject::DeselectAll() {
  // Copied because each Deselect removes its entry from the layer's list.
  auto selected = TouchGestures::Current().selected_;
  for (auto& ref : selected) {
    if (SelectableObject* s = ref.Get()) s->Deselect();
  }
}

void SelectableObject::OnDisable() { Deselect(); }

void FingerBinding::Bind(Handler down, Handler update, Handler up) {
  Unbind();
  gestures_ = &TouchGestures::Current();
  down_ = gestures_->OnFingerDown.Add(std::move(down));
  update_ = gestures_->OnFingerUpdate.Add(std::move(update));
  up_ = gestures_->OnFingerUp.Add(std::move(up));
}

void FingerBinding::Unbind() {
  if (!gestures_) return;
  // The gestures go with their engine; a binding outliving it has nothing left to cut.
  if (Engine::TryCurrent()) {
    gestures_->OnFingerDown.Remove(down_);
    gestures_->OnFingerUpdate.Remove(update_);
    gestures_->OnFingerUp.Remove(up_);
  }
  // Clearing the pointer makes a second Unbind do nothing, as when the destructor follows an
  // explicit call.
  gestures_ = nullptr;
  down_ = update_ = up_ = 0;
}

}  // namespace engine
