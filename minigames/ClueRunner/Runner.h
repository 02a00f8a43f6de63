#pragma once
// The level object and its runner: the level's three events and its two result flags, the clue
// list with its buttons, the runner that runs along the track spline and is steered sideways by
// a drag, the input that starts and steers it, the finish platform and the camera's look.
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/LookAtCamera.h"
#include "engine/core/Event.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

namespace Corvane::MiniGames::ClueRunner {

class CharacterBase;
class ClueButton;
class ClueManager;
class InputManager;
class ProgressBarController;

/// One clue: the button template, the clue model hidden in a column and where it rests in its button.
struct ClueInfo {
  /// Registered prefab names.
  std::string clueButtonPrefab;
  std::string clueGO;
  glm::vec3 clueUIButtonPosition{0.0f};
  engine::Ref<ClueButton> spawnedClueButton;
};

/// On the root of the level object.
class Levels : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Levels, character, inputManager, clueManager, allTaskClue, finishTweens)

  engine::Ref<CharacterBase> character;
  engine::Ref<InputManager> inputManager;
  engine::Ref<ClueManager> clueManager;
  /// In button order.
  std::vector<ClueInfo> allTaskClue;
  /// The finishing animations played at the win: the tweens of this identifier (their objects' name).
  static constexpr const char* kFinishTweenId = "ClueRunnerFinish";
  std::vector<engine::Ref<engine::TweenAnimation>> finishTweens;

  engine::Event<> startGame;
  engine::Event<> failGame;
  engine::Event<> successGame;
  bool successControl = false;
  bool failControl = false;

  ClueManager* GetClueManager() const { return clueManager.Get(); }
  void StartGame();
  void SetInit();

 protected:
  void OnDisable() override;

 private:
  engine::SubscriptionId setInit_ = 0, inputSetup_ = 0, clueSetup_ = 0, runnerWin_ = 0, runnerFail_ = 0;
};

/// The clue bar: hands out the clues from the last authored one back to the first.
class ClueManager : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ClueManager, level)

  /// Whose list this bar shares.
  engine::Ref<Levels> level;

  void Init(Levels& owner) { level = engine::Ref<Levels>(owner); }
  void Setup();
  /// The entry at CurrentClueIndex; null when the list is empty.
  ClueInfo* GetClueInfo();
  int CurrentClueIndex() const { return currentClueIndex_; }
  /// Ignores a value not below the list's count.
  void SetCurrentClueIndex(int value);

 private:
  std::vector<ClueInfo>* List() const;
  int currentClueIndex_ = 0;
};

class ClueButton : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ClueButton, lockedButton, unlockedButton, clueImage)

  engine::Ref<engine::GameObject> lockedButton;
  engine::Ref<engine::GameObject> unlockedButton;
  engine::Ref<engine::Image> clueImage;
  engine::Sprite clueGOSprite;

  void ShowClue();
};

class Clue : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Clue, skin, showParticle, clueGOSprite)

  engine::Ref<engine::GameObject> skin;
  engine::Ref<engine::ParticleSystem> showParticle;
  engine::Sprite clueGOSprite;

  void ShowParticlePlay();
  void HideSkin();
};

enum class PlayerState : int { Idle = 0, Move = 1, Dead = 2, Success = 3 };
const char* ToString(PlayerState state);

class CharacterBase : public engine::Behaviour {
 public:
  static constexpr float kTurnDegrees = 30.0f;
  static constexpr float kTurnSeconds = 0.1f;
  /// A drag beyond this many (scaled) pixels a frame turns the runner.
  static constexpr float kTurnThreshold = 1.0f;

  engine::Ref<Levels> currentLevel;
  engine::Ref<ProgressBarController> progressBarController;
  /// The lowest (x) and highest (y) sideways offset from the spline.
  glm::vec2 limitedBoundsX{-1.0f, 1.0f};
  engine::Ref<engine::Animator> anim;
  float moveVerticalSpeed = 5.0f;
  float moveHorizontalSpeed = 3.0f;
  float currentHorizontalValue = 0.0f;
  /// Its own spline follower.
  engine::Ref<engine::SplineFollower> follower;
  PlayerState state = PlayerState::Idle;

  virtual void Init(Levels& level) = 0;
  virtual void Move(float changeTime) = 0;
  virtual void HorizontalMovement(float screenDeltaX) = 0;
  virtual void RotateReset() = 0;
  virtual void Stop() = 0;
  virtual void ColumnCollision() = 0;
  virtual void FailGame() = 0;
  virtual void SuccessGame() = 0;
};

class Character : public CharacterBase {
 public:
  ENGINE_AUTHORED(Character, progressBarController, limitedBoundsX, anim, moveVerticalSpeed, moveHorizontalSpeed,
                  follower, cameraSplineFollower)

  /// The camera rig's follower, kept at the runner's speed.
  engine::Ref<engine::SplineFollower> cameraSplineFollower;

  void Init(Levels& level) override;
  void Move(float changeTime) override;
  void HorizontalMovement(float screenDeltaX) override;
  void RotateReset() override;
  void Stop() override;
  void ColumnCollision() override;
  void FailGame() override;
  void SuccessGame() override;

  /// Columns touched in the latest physics step (a stopped runner out of every column resumes).
  void NoteColumnContact() { columnContact_ = true; }
  bool SpeedTweenRunning() const { return speedTween_.IsActive(); }

 protected:
  void FixedUpdate() override;

 private:
  void SetSpeed(float speed);
  void Turn(float toDegrees);
  engine::Tween rotSequence_;
  engine::Tween speedTween_;
  bool stoppedAtColumn_ = false;
  bool columnContact_ = false;
};

/// Starts the run at the first touch and steers the runner with every finger's delta.
class InputManager : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(InputManager, currentCharacter)

  engine::Ref<CharacterBase> currentCharacter;
  bool characterMoveStart = false;

  void Init(CharacterBase& runner) { currentCharacter = engine::Ref<CharacterBase>(runner); }
  void Setup();
  void DragControl(engine::Finger& finger);

 protected:
  void OnDisable() override;

 private:
  engine::FingerBinding fingers_;
};

class FinishPlatform : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(FinishPlatform)

  bool collisionControl = false;
  void Collision(Levels& level);
};

/// The runner's side of its contacts: pickups, obstacles, gates and the finish as it enters
/// them, columns on every step it stays in one.
class RunnerContacts : public engine::Behaviour, public engine::ITriggerHandler {
 public:
  ENGINE_AUTHORED(RunnerContacts, runner)

  /// Seconds the counter bar takes to show a pickup's, an obstacle's or a gate's change.
  static constexpr float kChangeSeconds = 0.5f;

  engine::Ref<Character> runner;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
};

/// Looks at the runner from the camera rig.
class FollowCamera : public engine::LookAtCamera {
 public:
  ENGINE_AUTHORED(FollowCamera, target, offset, speed)
};

}  // namespace Corvane::MiniGames::ClueRunner
