#pragma once
// The crime reconstruction played in the shipped game scene as its only level, run until it plays
// and the loading screen is gone, with the reads, scrubs and drags its tests share.
#include <functional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/testing/Frames.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKMiniGameHandler.h"
#include "tests/support/content/LevelSession.h"

namespace Corvane::MiniGames::CrimeSceneIK::Testing {

using engine::testing::FramesFor;

/// Frames of a scrub or of a target's drag.
inline constexpr int kDragFrames = 20;

struct Scene {
  Content::Testing::LevelSession session;
  CrimeSceneIKMiniGameHandler* handler = nullptr;
  Scenario* scenario = nullptr;
  bool ready = false;

  /// `edit` changes the level asset first.
  explicit Scene(const std::function<void(engine::ordered_json&)>& edit = {});
  TimelineController& Timeline() const;
  engine::PlayableDirector& Director() const;
  engine::Slider& Slider() const;
  CharacterHandler& CharacterAt(int index) const;
  IKTarget& Target(int character, int index) const;
  /// Where a world point shows on the screen now, pixels.
  glm::vec2 ScreenOf(glm::vec3 world) const;
  /// The screen point of the slider at `value`, on its middle line.
  glm::vec2 SliderAt(float value) const;
  /// Steps until the slider takes the finger (scrubbing has begun).
  bool RunUntilScrubbing();
  /// Drags the slider from its value to `value` and lifts the finger.
  void ScrubTo(float value);
  /// Steps until character `index`'s indicators are out and its camera has settled.
  bool RunUntilPosing(int index);
  /// A drag from an empty corner of the screen that carries the next target onto its destination.
  void DragNextTargetHome(int character, int index);
  void Step(int frames = 1) { session.Step(frames); }
  void StepSeconds(double seconds) { session.Step(FramesFor(seconds)); }
};

}  // namespace Corvane::MiniGames::CrimeSceneIK::Testing
