/*
 * Plans gestures as lists of touches, one list per frame, and plays them on the engine. The plan
 * functions only compute, so a caller can either hand the result to PlayTouches, which steps the
 * engine itself, or feed it to Inject frame by frame and do the stepping. Inject queues touches in
 * list order, which is what puts a tap's down before its up within one frame.
 */
#include "engine/testing/Touches.h"

#include <string>

#include <glm/geometric.hpp>

#include "engine/core/errors.h"
#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/UiObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {
namespace {

using Kind = TouchInjection::Kind;

// Also keeps the divisions by the frame count in the drag and pinch plans away from zero.
void RequireFrames(int frames) {
  if (frames < 1) throw ArgumentOutOfRangeException("frames", std::to_string(frames), "A gesture takes at least one frame.");
}

/// The point at `distance` pixels along the polyline (its end past the last point).
glm::vec2 AlongPath(const std::vector<glm::vec2>& path, float distance) {
  // Uses up the distance segment by segment: 15 along (0,0), (10,0), (10,10) spends 10 on the
  // first and lands 5 into the second, at (10,5). Repeated points make segments of length 0, which
  // are skipped to avoid dividing by it.
  for (std::size_t i = 1; i < path.size(); ++i) {
    const float length = glm::length(path[i] - path[i - 1]);
    if (distance <= length && length > 0) return path[i - 1] + (path[i] - path[i - 1]) * (distance / length);
    distance -= length;
  }
  return path.back();
}

}  // namespace

TouchFrames TapFrames(glm::vec2 screen, int pointerId) {
  return {{{Kind::Down, pointerId, screen}, {Kind::Up, pointerId, screen}}};
}

TouchFrames HoldFrames(glm::vec2 screen, int frames, int pointerId) {
  RequireFrames(frames);
  // One list more than the count, so with 1 frame the down and the up still fall in different
  // frames.
  TouchFrames out(static_cast<std::size_t>(frames) + 1);
  out.front().push_back({Kind::Down, pointerId, screen});
  out.back().push_back({Kind::Up, pointerId, screen});
  return out;
}

TouchFrames DragFrames(const std::vector<glm::vec2>& path, int frames, int pointerId) {
  RequireFrames(frames);
  if (path.size() < 2)
    throw ArgumentOutOfRangeException("path", std::to_string(path.size()), "A drag needs two points or more.");
  float total = 0;
  for (std::size_t i = 1; i < path.size(); ++i) total += glm::length(path[i] - path[i - 1]);
  TouchFrames out;
  out.push_back({{Kind::Down, pointerId, path.front()}});
  // Positions are spaced by length, not by point: a path 20 long over 4 frames moves to 5, 10, 15
  // and 20 along it.
  for (int k = 1; k <= frames; ++k) {
    // The last move lands on the end exactly, whatever the rounding on the way.
    const glm::vec2 at = k == frames ? path.back() : AlongPath(path, total * static_cast<float>(k) / frames);
    out.push_back({{Kind::Move, pointerId, at}});
  }
  // Joins the last move's list rather than adding a frame, so the plan stays at frames + 1.
  out.back().push_back({Kind::Up, pointerId, path.back()});
  return out;
}

TouchFrames PinchFrames(glm::vec2 centre, float startDistance, float endDistance, int frames) {
  RequireFrames(frames);
  if (startDistance < 0 || endDistance < 0)
    throw ArgumentOutOfRangeException("distance", std::to_string(startDistance < 0 ? startDistance : endDistance),
                                      "Pinch distances are not negative.");
  // Each finger sits half the distance from the centre: 60 around x = 100 gives 70 and 130.
  auto fingers = [centre](float distance) {
    const glm::vec2 half(distance / 2.0f, 0.0f);
    return std::pair{centre - half, centre + half};
  };
  TouchFrames out;
  const auto [a0, b0] = fingers(startDistance);
  out.push_back({{Kind::Down, 0, a0}, {Kind::Down, 1, b0}});
  for (int k = 1; k <= frames; ++k) {
    // The last step takes endDistance itself, so rounding cannot leave the fingers short of where
    // they lift.
    const float d = k == frames ? endDistance
                                : startDistance + (endDistance - startDistance) * static_cast<float>(k) / frames;
    const auto [a, b] = fingers(d);
    out.push_back({{Kind::Move, 0, a}, {Kind::Move, 1, b}});
  }
  const auto [a1, b1] = fingers(endDistance);
  out.back().push_back({Kind::Up, 0, a1});
  out.back().push_back({Kind::Up, 1, b1});
  return out;
}

void Inject(Engine& engine, const std::vector<TouchInjection>& touches) {
  auto& input = engine.Get<EventSystem>();
  for (const auto& t : touches) {
    switch (t.kind) {
      case Kind::Down: input.TouchDown(t.pointerId, t.screen); break;
      case Kind::Move: input.TouchMove(t.pointerId, t.screen); break;
      case Kind::Up: input.TouchUp(t.pointerId, t.screen); break;
    }
  }
}

void PlayTouches(Engine& engine, const TouchFrames& frames, double dt) {
  for (const auto& frame : frames) {
    Inject(engine, frame);
    engine.Step(dt);
  }
}

glm::vec2 ScreenCentreOf(GameObject& object) {
  RectTransform& rect = RectOf(object);
  // Placement is brought up to date before the corners are read, since they depend on it.
  if (auto* canvas = object.GetComponentInParent<Canvas>(true)) canvas->rootCanvas().UpdatePlacement();
  const auto corners = rect.GetWorldCorners();
  // The midpoint of two opposite corners, which stays the centre when the rectangle is rotated.
  return (glm::vec2(corners[0]) + glm::vec2(corners[2])) / 2.0f;
}

void Tap(Engine& engine, glm::vec2 screen, double dt) { PlayTouches(engine, TapFrames(screen), dt); }
void Tap(Engine& engine, GameObject& object, double dt) { Tap(engine, ScreenCentreOf(object), dt); }

void Hold(Engine& engine, glm::vec2 screen, int frames, double dt) {
  PlayTouches(engine, HoldFrames(screen, frames), dt);
}

void Drag(Engine& engine, const std::vector<glm::vec2>& path, int frames, double dt) {
  PlayTouches(engine, DragFrames(path, frames), dt);
}

void Pinch(Engine& engine, glm::vec2 centre, float startDistance, float endDistance, int frames, double dt) {
  PlayTouches(engine, PinchFrames(centre, startDistance, endDistance, frames), dt);
}

}  // namespace engine::testing
