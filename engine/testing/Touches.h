#pragma once
// Test helpers that touch the screen: each injects through the engine's input queue, as the
// host would, and steps the frames it takes itself (with the given delta). The touches of a
// frame are injected just before its Step, so the Input stage of that frame delivers them.
// Screen pixels, origin at the bottom-left corner, y up.
//
// Frames taken:
//   Tap    1           down and up in the same frame
//   Hold   frames + 1  down in the first, up in the last: held through `frames` frames
//   Drag   frames + 1  down at the path's start, then one move a frame, spaced evenly along
//                      the path; the up goes with the last move, at the path's end
//   Pinch  frames + 1  two fingers (pointers 0 and 1) down on a horizontal line through the
//                      centre at the start distance apart, then one move a frame, the
//                      distance changing evenly to the end distance; both up with the last
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"

namespace engine {
class GameObject;
class EventSystem;
}  // namespace engine

namespace engine::testing {

struct TouchInjection {
  enum class Kind { Down, Move, Up };
  Kind kind = Kind::Down;
  int pointerId = 0;
  glm::vec2 screen{0.0f};
};
/// What a gesture injects, one list per frame.
using TouchFrames = std::vector<std::vector<TouchInjection>>;

/// The frame plans of the helpers below; sizes and counts are checked here (frames >= 1, a
/// path of two points or more, distances >= 0), throwing ArgumentOutOfRangeException.
TouchFrames TapFrames(glm::vec2 screen, int pointerId = 0);
TouchFrames HoldFrames(glm::vec2 screen, int frames, int pointerId = 0);
TouchFrames DragFrames(const std::vector<glm::vec2>& path, int frames, int pointerId = 0);
TouchFrames PinchFrames(glm::vec2 centre, float startDistance, float endDistance, int frames);

/// Queues one frame's touches on the engine's input.
void Inject(Engine& engine, const std::vector<TouchInjection>& touches);
/// Injects and steps each frame of the plan in turn.
void PlayTouches(Engine& engine, const TouchFrames& frames, double dt = kDefaultDelta);

/// The centre of a UI object's rectangle on the screen (its canvas placed first); throws
/// ArgumentException for an object without a RectTransform.
glm::vec2 ScreenCentreOf(GameObject& object);

void Tap(Engine& engine, glm::vec2 screen, double dt = kDefaultDelta);
/// Taps the screen at the object's centre: whatever is topmost there takes it, as with a finger.
void Tap(Engine& engine, GameObject& object, double dt = kDefaultDelta);
void Hold(Engine& engine, glm::vec2 screen, int frames, double dt = kDefaultDelta);
void Drag(Engine& engine, const std::vector<glm::vec2>& path, int frames, double dt = kDefaultDelta);
/// Distances are between the two fingers, in pixels.
void Pinch(Engine& engine, glm::vec2 centre, float startDistance, float endDistance, int frames,
           double dt = kDefaultDelta);

}  // namespace engine::testing
