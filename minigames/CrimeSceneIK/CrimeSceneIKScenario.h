#pragma once
// The scenario at the root of a crime scene's template: the cameras, the scrubbed timeline and
// the characters, run through scrubbing, posing group by group, and the final playback.
#include <vector>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Canvas.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKCharacters.h"
#include "minigames/CrimeSceneIK/CrimeSceneIKTimeline.h"
#include "template/ui/tutorials/HandTutorials.h"

namespace Corvane::MiniGames::CrimeSceneIK {

struct Character {
  /// The group it is posed in.
  int index = 0;
  engine::Ref<CharacterHandler> characterHandler;
  engine::Ref<engine::VirtualCamera> virtualCamera;
};

class Scenario : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Scenario, startCamera, completeCamera, timelineController, characters)
  /// The first-pose hint.
  static constexpr float kHintRotation = 40.0f;
  static constexpr float kHintScale = 0.7f;
  static constexpr float kHintSeconds = 0.5f;
  static constexpr int kHintDelayFrames = 3;

  engine::Ref<engine::VirtualCamera> startCamera;
  engine::Ref<engine::VirtualCamera> completeCamera;
  engine::Ref<TimelineController> timelineController;
  std::vector<Character> characters;

  const std::vector<Character>& Characters() const { return characters; }
  int CharacterIndex() const { return characterIndex; }
  int CharacterCountDueToIndex() const { return characterCountDueToIndex; }
  TutorialSystem::SlideHandTutorial* Tutorial() const { return tutorial.Get(); }
  InputHandler* Input() const { return inputHandler.Get(); }

  void Init(InputHandler* input, engine::Canvas* miniGameCanvas, TimelineUIHandler* timelineUIHandler);
  void PlayScenario();
  void CloseTimelineController();
  void StartCharacterFBIKByIndex();
  engine::Routine StartFBIKAsync(Character character);
  void CheckCharacter();
  void CheckCharacterCount();
  engine::Routine PlayPlayableDirectorAsync();
  engine::Routine ShowTutorialAsync();

  engine::Event<> OnScneraioComplete;
  /// Raised as each character is done, with the number done so far.
  engine::Event<int> OnCharacterPosed;
  /// Raised as playback begins.
  engine::Event<> OnPlaybackStarted;

 private:
  engine::Routine PlayScenarioAsync();
  static bool Blending();

  int characterIndex = 0;
  int characterCountDueToIndex = 0;
  int charactersPosed_ = 0;
  engine::Ref<TutorialSystem::SlideHandTutorial> tutorial;
  engine::Ref<InputHandler> inputHandler;
  std::vector<engine::ScopedConnection> connections_;
  engine::ScopedConnection reached_;
};

}  // namespace Corvane::MiniGames::CrimeSceneIK
