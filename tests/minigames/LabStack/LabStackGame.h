#pragma once
// The test-tube level played in the shipped game scene as its only level, run until it plays and
// the loading screen is gone, with the reads and drags its tests share.
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/testing/Frames.h"
#include "minigames/LabStack/LabStackMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::LabStack::Testing {

using engine::testing::FramesFor;

/// Frames of a drag from a loose tube to its gap.
inline constexpr int kDragFrames = 30;

struct Lab {
  Content::Testing::LevelSession session;
  LabStackMiniGameHandler* handler = nullptr;
  bool ready = false;

  /// `edit` changes the level asset first.
  explicit Lab(const std::function<void(engine::ordered_json&)>& edit = {});
  PlayableTube& Tube(int index) const;
  Rack& RackAt(int index) const;
  /// Where a world point shows on the screen now, pixels.
  glm::vec2 ScreenOf(glm::vec3 world) const;
  glm::vec2 TubeOnScreen(int index) const;
  /// The point over rack `index`'s gap at a carried tube's height.
  glm::vec2 GapOnScreen(int index) const;
  /// Steps until every loose tube has popped up and the fridge camera has settled.
  bool RunUntilTubesShown();
  /// Drags loose tube `tube` to the gap of rack `rack` and lets go.
  void DragTubeTo(int tube, int rack);
  void Step(int frames = 1) { session.Step(frames); }
  void StepSeconds(double seconds) { session.Step(FramesFor(seconds)); }
};

}  // namespace Corvane::MiniGames::LabStack::Testing
