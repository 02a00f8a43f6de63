/*
 * Turns mouse events into touches through two queues that TakeFrame drains: pending_ for button
 * gestures and wheel_ for a wheel pinch planned ahead. Motion only records the pointer; FlushMove
 * turns it into a touch once a frame or at the release. Both kinds of gesture use finger ids 0 and
 * 1, so neither starts while the other is running.
 */
#include "desktop/MouseInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventSystem.h"

namespace desktop {

MouseInput::MouseInput(glm::ivec2 window, glm::ivec2 screen) : window_(window), screen_(screen) {}

glm::vec2 MouseInput::ToScreen(glm::vec2 window) const {
  // The floor of 1 keeps a zero-sized window from dividing by zero. With an 800x600 window on a
  // 1600x1200 screen, (100, 150) becomes (200, 900).
  const float w = static_cast<float>(std::max(1, window_.x)), h = static_cast<float>(std::max(1, window_.y));
  return {window.x * static_cast<float>(screen_.x) / w, (h - window.y) * static_cast<float>(screen_.y) / h};
}

void MouseInput::Fingers(Touch::Kind kind, float distance) {
  const glm::vec2 half(distance / 2.0f, 0.0f);
  pending_.push_back({kind, 0, anchor_ - half});
  pending_.push_back({kind, 1, anchor_ + half});
}

void MouseInput::ButtonDown(glm::vec2 window, bool modifier) {
  if (mode_ != Mode::None || !wheel_.empty()) return;
  pointer_ = sent_ = anchor_ = ToScreen(window);
  if (modifier) {
    mode_ = Mode::Pinch;
    pinchSent_ = kPinchDistance;
    Fingers(Touch::Kind::Down, kPinchDistance);
  } else {
    mode_ = Mode::Finger;
    pending_.push_back({Touch::Kind::Down, 0, pointer_});
  }
}

void MouseInput::Motion(glm::vec2 window) { pointer_ = ToScreen(window); }

void MouseInput::FlushMove() {
  if (mode_ == Mode::Finger && pointer_ != sent_) {
    pending_.push_back({Touch::Kind::Move, 0, pointer_});
    sent_ = pointer_;
  } else if (mode_ == Mode::Pinch) {
    // Only the sideways drag counts: 30 screen pixels right of the anchor gives 260, and 100 left
    // gives 0, which is raised to 10.
    const float distance = std::max(kClosestPinch, kPinchDistance + 2.0f * (pointer_.x - anchor_.x));
    if (distance != pinchSent_) {
      Fingers(Touch::Kind::Move, distance);
      pinchSent_ = distance;
    }
  }
}

void MouseInput::ButtonUp(glm::vec2 window) {
  if (mode_ == Mode::None) return;
  pointer_ = ToScreen(window);
  // Must run while the mode is still set, since FlushMove does nothing in None.
  FlushMove();
  if (mode_ == Mode::Finger) {
    pending_.push_back({Touch::Kind::Up, 0, pointer_});
  } else {
    Fingers(Touch::Kind::Up, pinchSent_);
  }
  mode_ = Mode::None;
}

void MouseInput::Cancel() {
  if (mode_ == Mode::None) return;
  if (mode_ == Mode::Finger) {
    // Uses the last sent position, so motion not yet flushed is dropped.
    pending_.push_back({Touch::Kind::Up, 0, sent_});
  } else {
    Fingers(Touch::Kind::Up, pinchSent_);
  }
  mode_ = Mode::None;
}

void MouseInput::Wheel(glm::vec2 window, int notches) {
  if (notches == 0 || mode_ != Mode::None || !wheel_.empty()) return;
  const glm::vec2 centre = ToScreen(window);
  const float end = kPinchDistance * std::pow(kWheelSpread, static_cast<float>(notches));
  const auto fingers = [centre](Touch::Kind kind, float distance) {
    const glm::vec2 half(distance / 2.0f, 0.0f);
    return std::vector<Touch>{{kind, 0, centre - half}, {kind, 1, centre + half}};
  };
  // One notch up ends at 250, one down at 160. The fingers' down is an entry of its own, and the
  // last move's entry also carries both ups.
  wheel_.push_back(fingers(Touch::Kind::Down, kPinchDistance));
  for (int k = 1; k <= kWheelFrames; ++k) {
    const float d = k == kWheelFrames ? end : kPinchDistance + (end - kPinchDistance) * static_cast<float>(k) / kWheelFrames;
    wheel_.push_back(fingers(Touch::Kind::Move, d));
  }
  for (const Touch& up : fingers(Touch::Kind::Up, end)) wheel_.back().push_back(up);
}

std::vector<Touch> MouseInput::TakeFrame() {
  FlushMove();
  std::vector<Touch> out;
  // Button touches go first: a click finished in this frame lifts finger 0 before a wheel pinch
  // puts it down again.
  out.swap(pending_);
  if (!wheel_.empty()) {
    out.insert(out.end(), wheel_.front().begin(), wheel_.front().end());
    wheel_.pop_front();
  }
  return out;
}

void MouseInput::InjectFrame() {
  auto& events = engine::EventSystem::Current();
  for (const Touch& touch : TakeFrame()) {
    switch (touch.kind) {
      case Touch::Kind::Down: events.TouchDown(touch.pointerId, touch.screen); break;
      case Touch::Kind::Move: events.TouchMove(touch.pointerId, touch.screen); break;
      case Touch::Kind::Up: events.TouchUp(touch.pointerId, touch.screen); break;
    }
  }
}

}  // namespace desktop
