#pragma once
// The footprints level's handler: a joystick under the finger walks the detective, whose fan of
// sight rays lights the footprints and finds the hidden bodies and hints; each kind has its
// counter ("body", "found 1 of 2"), and one second after the last find the level is won. It
// cannot be failed.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/scene/Ref.h"
#include "minigames/FollowFootprints/FollowFootprintsMiniGame.h"
#include "minigames/FollowFootprints/RemainingUI.h"
#include "minigames/FollowFootprints/Target.h"
#include "minigames/FollowFootprints/Walker.h"
#include "template/ui/minigame/BaseSceneLevelHandler.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::FollowFootprints {

class FollowFootprintsMiniGameHandler : public LevelSystem::BaseSceneLevelHandler<FollowFootprintsMiniGame> {
 public:
  ENGINE_AUTHORED(FollowFootprintsMiniGameHandler, defaultTutorialTextPosition, defaultInGameShopPosition, walker,
                  remainingHintUI, remainingBodyUI)

  /// Screen pixels of the joystick's radius around where the finger went down.
  static constexpr float kJoystickRadius = 200.0f;
  /// Seconds from the last find to the win.
  static constexpr float kWinDelaySeconds = 1.0f;
  static constexpr const char* kDelayedComplete = "DelayedComplete";

  engine::Ref<Walker> walker;
  engine::Ref<RemainingUI> remainingHintUI;
  engine::Ref<RemainingUI> remainingBodyUI;

  /// The stick for a finger `d` pixels from where it went down: d over the radius inside it,
  /// unit length beyond.
  static glm::vec2 JoystickStep(glm::vec2 d);

  void Init(std::shared_ptr<LevelSystem::SceneLevel> level) override;
  void LevelStarted() override;

  void ToggleFingerEvents(bool on);
  void CheckMiniGameComplete(Target& target);
  void DelayedComplete() { CompleteLevel(false); }

  bool Dragging() const { return dragging; }
  int BodyCount() const { return bodyCount; }
  int HintCount() const { return hintCount; }
  /// The targets still to find.
  const std::vector<engine::Ref<Target>>& Targets() const { return targets; }
  TutorialSystem::EightSlideHandTutorial* Tutorial() const { return eightSlideTutorial.Get(); }

 protected:
  void OnDestroy() override;

 private:
  void BeginTap(engine::Finger& finger);
  void Drag(engine::Finger& finger);
  void EndTap(engine::Finger& finger);

  engine::Ref<TutorialSystem::EightSlideHandTutorial> eightSlideTutorial;
  bool dragging = false;
  glm::vec2 tapStart{0.0f};
  std::vector<engine::Ref<Target>> targets;
  int bodyCount = 0;
  int hintCount = 0;
  int bodyTotal = 0;
  int hintTotal = 0;
  engine::FingerBinding fingers_;
  std::vector<engine::ScopedConnection> detections_;
};

}  // namespace Corvane::MiniGames::FollowFootprints
