#pragma once
// The touch-gesture layer: fingers, their global events, finger filters, two-finger
// gestures and selectable objects. Fed by the same injected touches as the pointer
// events (see EventSystem.h), in the Input stage after the pointer events.
//
// Every frame, in this order: OnFingerDown for the fingers that went down, OnFingerUpdate
// for every finger on the screen (the frames of its down and its up included), then
// OnFingerUp for the fingers that went up. A finger's delta is its movement since the last
// frame. Finger objects are pooled by the engine and stay valid while it runs; one that has
// gone up is taken off the list at the next frame.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class EventSystem;
class SelectableObject;

class Finger {
 public:
  /// The pointer id it was injected with.
  int index = 0;
  glm::vec2 startScreenPosition{0.0f};
  glm::vec2 lastScreenPosition{0.0f};
  glm::vec2 screenPosition{0.0f};
  /// Touching now.
  bool set = false;
  /// Went down / up in this frame.
  bool down = false;
  bool up = false;
  /// A UI graphic was under it when it went down.
  bool startedOverGui = false;
  /// Seconds of unscaled time since it went down.
  float age = 0.0f;

  glm::vec2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
  /// The delta in pixels of a 200 dpi screen, so gestures feel the same on every density.
  glm::vec2 ScaledDelta() const;
  glm::vec2 SwipeScreenDelta() const { return screenPosition - startScreenPosition; }
  /// A UI graphic is under it now.
  bool IsOverGui() const;
};

class TouchGestures {
 public:
  /// The current engine's gesture layer.
  static TouchGestures& Current();

  Event<Finger&> OnFingerDown;
  Event<Finger&> OnFingerUpdate;
  Event<Finger&> OnFingerUp;
  /// Any selectable object was selected.
  Event<SelectableObject&> OnAnySelected;

  /// The fingers on the screen (and those that went up this frame), in the order they went down.
  const std::vector<Finger*>& Fingers() const { return active_; }
  Finger* FindFinger(int index) const;

 private:
  friend class EventSystem;
  friend class SelectableObject;
  explicit TouchGestures(EventSystem& events) : events_(events) {}

  void BeginFrame();
  Finger& Down(int index, glm::vec2 screen, bool overGui);
  void Move(int index, glm::vec2 screen);
  void Up(int index, glm::vec2 screen);
  void EndFrame(float unscaledDelta);

  EventSystem& events_;
  std::vector<std::unique_ptr<Finger>> pool_;  // owns every finger ever made
  std::vector<Finger*> active_;
  std::vector<Finger*> idle_;
  std::vector<Ref<SelectableObject>> selected_;
};

/// Picks fingers for a gesture.
struct FingerFilter {
  /// Leave out fingers that went down over a UI graphic.
  bool ignoreStartedOverGui = true;
  /// When above 0: no fingers at all unless exactly this many pass.
  int requiredFingerCount = 0;

  std::vector<Finger*> GetFingers(bool ignoreUpFingers = false) const;
};

/// Two-finger (and more) measures over a set of fingers, in screen pixels.
class Gesture {
 public:
  static glm::vec2 GetScreenCenter(const std::vector<Finger*>& fingers);
  static glm::vec2 GetLastScreenCenter(const std::vector<Finger*>& fingers);
  /// The centre's movement since the last frame.
  static glm::vec2 GetScreenDelta(const std::vector<Finger*>& fingers);
  static glm::vec2 GetScaledDelta(const std::vector<Finger*>& fingers);
  /// Mean distance of the fingers from their centre, now and last frame.
  static float GetScreenDistance(const std::vector<Finger*>& fingers);
  static float GetLastScreenDistance(const std::vector<Finger*>& fingers);
  /// Spread now over spread last frame: above 1 when the fingers move apart. 1 with fewer
  /// than two fingers or no spread last frame.
  static float GetPinchScale(const std::vector<Finger*>& fingers);
  /// Mean turn of the fingers about their centre since the last frame, degrees,
  /// counter-clockwise positive (screen y up). 0 with fewer than two fingers.
  static float GetTwistDegrees(const std::vector<Finger*>& fingers);
};

/// An object the player can pick with a finger. What selects it (a hit test of the game's
/// choosing) calls Select; the finger's release raises OnSelectedUp.
class SelectableObject : public Behaviour {
 public:
  // A copy starts unselected and without listeners.
  ENGINE_AUTHORED(SelectableObject, deselectOnUp)

  bool isSelected() const { return selected_; }
  /// The finger that selected it; null when none (or selected without one).
  Finger* selectingFinger() const { return finger_; }
  /// Deselect as soon as the selecting finger goes up.
  bool deselectOnUp = false;

  void Select(Finger* finger = nullptr);
  void Deselect();
  static void DeselectAll();

  Event<Finger*> OnSelected;
  Event<Finger*> OnSelectedUp;
  Event<> OnDeselected;

 protected:
  void OnDisable() override;

 private:
  friend class TouchGestures;
  bool selected_ = false;
  Finger* finger_ = nullptr;
};

/// A component's hold on the three finger events: bound together, cut off together (Unbind, or
/// when the binding goes), so a disabled or destroyed owner never hears a finger.
class FingerBinding {
 public:
  using Handler = std::function<void(Finger&)>;
  FingerBinding() = default;
  FingerBinding(const FingerBinding&) = delete;
  FingerBinding& operator=(const FingerBinding&) = delete;
  ~FingerBinding() { Unbind(); }

  /// Binds to the current engine's gestures, replacing an earlier binding; an empty handler is skipped.
  void Bind(Handler down, Handler update, Handler up);
  void Unbind();
  bool Bound() const { return gestures_ != nullptr; }

 private:
  TouchGestures* gestures_ = nullptr;
  SubscriptionId down_ = 0, update_ = 0, up_ = 0;
};

}  // namespace engine
