#pragma once
// The mouse as fingers. Mouse events arrive between frames in window pixels (origin top-left);
// before each frame `TakeFrame` gives what they add up to as touches in screen pixels (origin
// bottom-left), which `InjectFrame` hands to the current engine's input.
//
// - Button down, drag and up are finger 0: down where pressed, at most one move a frame (the
//   last position, only when it changed), and the up at the release point, after a move there
//   when the pointer moved since the last frame. So a click within one frame is a tap.
// - With the modifier held at the press, a drag is a pinch: fingers 0 and 1 go down
//   `kPinchDistance` apart on a horizontal line through the press point (finger 0 on the left),
//   and each pixel dragged to the right (left) spreads (closes) them by two pixels, at least
//   `kClosestPinch` apart; they move once a frame and both go up at the release.
// - One wheel notch is a pinch at the pointer over `kWheelFrames` frames: from kPinchDistance
//   apart to kPinchDistance × kWheelSpread (wheel up, apart) or divided by it (wheel down).
//   Notches while a wheel pinch plays or the button is held are dropped.
#include <deque>
#include <vector>

#include <glm/vec2.hpp>

namespace desktop {

struct Touch {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int pointerId = 0;
  /// Screen pixels, origin bottom-left.
  glm::vec2 screen{0.0f};
  friend bool operator==(const Touch&, const Touch&) = default;
};

class MouseInput {
 public:
  /// Screen pixels between the two fingers when a pinch starts.
  static constexpr float kPinchDistance = 200.0f;
  static constexpr float kClosestPinch = 10.0f;
  static constexpr float kWheelSpread = 1.25f;
  static constexpr int kWheelFrames = 6;

  /// Window and screen sizes in pixels (the window shows the whole screen).
  MouseInput(glm::ivec2 window, glm::ivec2 screen);
  void Resize(glm::ivec2 window) { window_ = window; }

  /// Window pixels to screen pixels.
  glm::vec2 ToScreen(glm::vec2 window) const;

  void ButtonDown(glm::vec2 window, bool modifier);
  void Motion(glm::vec2 window);
  void ButtonUp(glm::vec2 window);
  /// Positive notches: the wheel turned up (away from the player).
  void Wheel(glm::vec2 window, int notches);
  /// The button was released outside the window or the window lost the mouse: the fingers go
  /// up where they are.
  void Cancel();

  /// The touches of the coming frame, in order; call once before each frame.
  std::vector<Touch> TakeFrame();
  /// TakeFrame, injected into the current engine's input.
  void InjectFrame();

  bool Pressed() const { return mode_ != Mode::None; }

 private:
  enum class Mode { None, Finger, Pinch };
  void FlushMove();
  void Fingers(Touch::Kind kind, float distance);

  glm::ivec2 window_;
  glm::ivec2 screen_;
  Mode mode_ = Mode::None;
  glm::vec2 anchor_{0.0f};
  /// Screen position of the pointer now, and where finger 0 was last sent.
  glm::vec2 pointer_{0.0f};
  glm::vec2 sent_{0.0f};
  float pinchSent_ = kPinchDistance;
  std::vector<Touch> pending_;
  /// Frames of a wheel pinch still to come.
  std::deque<std::vector<Touch>> wheel_;
};

}  // namespace desktop
