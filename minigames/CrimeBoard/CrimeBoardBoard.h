#pragma once
// The evidence board: pinned items with their kinds, the tasks that name which items belong
// together, the task list, the touch input that draws a string from a pressed item, and the
// board template's root that sets them up.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/ScopedConnection.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "minigames/CrimeBoard/Rope.h"
#include "template/core/camera/CameraService.h"

namespace Corvane::MiniGames::CrimeBoard {

class EvidenceManager;
class Levels;

enum class EvidenceType : int { Map = 0, Suspects = 1, Evidence = 2 };

/// A pinned item.
class Evidence : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Evidence, evidenceTypes, matchableTypes, ropeTarget, ropeTargetImage, matchedParticle)

  static constexpr float kHighlightScale = 1.1f;
  static constexpr float kHighlightSeconds = 0.75f;
  static constexpr float kHighlightStopSeconds = 0.5f;
  /// The marker's pulse grows it by this much over this long, and back.
  static constexpr float kMarkerPulse = 0.015f;
  static constexpr float kMarkerPulseSeconds = 0.5f;
  static constexpr float kMarkerHideSeconds = 0.25f;

  /// What the item is.
  std::vector<EvidenceType> evidenceTypes;
  /// The kinds highlighted as candidates when it is picked.
  std::vector<EvidenceType> matchableTypes;
  /// The pin where strings start and end.
  engine::Ref<engine::Transform> ropeTarget;
  /// The marker on the pin, pulsing while the item has an open task.
  engine::Ref<engine::Transform> ropeTargetImage;
  engine::Ref<engine::ParticleSystem> matchedParticle;

  /// Partners it has been joined to.
  std::vector<engine::Ref<Evidence>> objectsThatCompleteTheMatch;
  engine::Ref<EvidenceManager> evidenceManager;
  engine::Tween highlightSequence;
  engine::Tween ropeTargetImageSequence;
  /// The marker's authored scale (its local x scale at set-up).
  float ropeTargetImageSize = 0.0f;

  void Init(EvidenceManager& manager);
  /// Hides every marker, then highlights the candidates of its matchable kinds.
  void Select();
  void Matched(Evidence& matchedEvidence);
  void HighlightStop();
  /// Its candidate highlight loops.
  bool Highlighted() const { return highlighted_; }
  bool MarkerPulsing() const { return markerPulsing_; }
  bool HasType(EvidenceType type) const;

 private:
  friend class EvidenceManager;
  void HighlightStart();
  void RopeTargetImageHide();

  bool highlighted_ = false;
  bool markerPulsing_ = false;
};

/// One row of the task list.
class ClueButton : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ClueButton, text, checkImage, tickSprite)
  static constexpr float kTickFromScale = 0.8f;
  static constexpr float kTickSeconds = 0.5f;

  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> checkImage;
  engine::Sprite tickSprite;

  void Init(const std::string& message);
  /// Struck through and ticked.
  void CompleteThisTask();
};

struct ClueInfo {
  /// The task's text in the list.
  std::string clueMessage;
  /// The list row made for it.
  engine::Ref<ClueButton> clueSpawnedButton;
};

struct EvidenceTask {
  /// The items that belong together.
  std::vector<engine::Ref<Evidence>> evidences;
  ClueInfo clueInfo;

  bool Contains(const Evidence& evidence) const;
};

class EvidenceManager : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(EvidenceManager, evidenceParent, allEvidenceTask)

  /// The camera punch of a ticked task: the playing camera's field of view this much lower and
  /// back, over this long per way.
  static constexpr float kPunchFieldOfView = -2.0f;
  static constexpr float kPunchSeconds = 0.25f;
  static constexpr int kPunchLoops = 2;

  std::vector<engine::Ref<Evidence>> allEvidence;
  /// Its direct children are the items.
  engine::Ref<engine::Transform> evidenceParent;
  /// The open tasks.
  std::vector<EvidenceTask> allEvidenceTask;
  engine::Ref<Levels> levels;

  /// Raised as a task is ticked, with the tasks still open.
  engine::Event<int> taskCompleted;

  void Init(Levels& levels);
  int NumberOfRemainingTasks() const { return numberOfRemainingTasks; }
  /// The open tasks holding `evidence`, in task order; valid until a task is removed.
  std::vector<const EvidenceTask*> GetDetectEvidenceTask(const Evidence& evidence) const;
  /// The items of at least one of `types`, in item order.
  std::vector<Evidence*> GetMatchingEvidences(const std::vector<EvidenceType>& types) const;
  /// Nothing for a task that is not open; else ticks its row, removes it, punches the camera and
  /// raises the win once no task is left.
  void CompleteAndRemoveTask(const EvidenceTask* task);
  void AllEvidenceRopeTargetImageHide();
  void AllEvidenceHighlightStop();

 private:
  void LevelCompleteControl();

  int numberOfRemainingTasks = 0;
};

class ClueManager : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(ClueManager, clueButtonPrefab, clueParent)

  std::string clueButtonPrefab;
  engine::Ref<engine::Transform> clueParent;
  engine::Ref<Levels> levels;

  /// A row per task, in task order.
  void Init(Levels& levels);

 private:
  ClueButton* GetClueButton();
};

class InputManager : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(InputManager, inputClickRate, ropePrefab, rayLayerForSelectEvidence, rayLayerForRope,
                  offsetForMoveRope)

  /// The string end stays inside the board.
  static constexpr float kMinX = -1.37f;
  static constexpr float kMaxX = 1.33f;
  static constexpr float kMinY = -2.2f;
  static constexpr float kMaxY = 2.09f;
  /// The press timer stops growing past this.
  static constexpr float kTimerCap = 2.0f;
  static constexpr float kRopeRayLength = 200.0f;
  /// The vibration while a string is drawn.
  static constexpr float kVibrationAmplitude = 0.5f;
  static constexpr float kVibrationFrequency = 0.0f;
  static constexpr float kVibrationSeconds = 60.0f;

  engine::Ref<Evidence> currentSelectEvidence;
  engine::Ref<Rope> currentRope;
  /// Least seconds between two accepted presses.
  float inputClickRate = 0.75f;
  /// Seconds since the last accepted press.
  float inputClickTimer = 0.0f;
  std::string ropePrefab;
  int rayLayerForSelectEvidence = 0;
  int rayLayerForRope = 0;
  glm::vec3 offsetForMoveRope{0.0f};
  engine::Ref<Levels> levels;
  glm::vec3 endRopeorigin{0.0f};

  void Init(Levels& owner);
  /// Subscribes / unsubscribes the finger handler.
  void Setup();
  void LevelComplete();
  bool Listening() const { return fingerUpdate_.Connected(); }

  /// The string end placed at `p` plus the offset, clamped to the board.
  static glm::vec3 ClampToBoard(glm::vec3 p);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void SelectEvidence(engine::Finger& finger);
  void MoveEndRope(glm::vec3 hitPoint);
  void StopVibration();

  engine::ScopedConnection fingerUpdate_;
};

/// The root of a board template.
class Levels : public engine::Behaviour {
 public:
  ENGINE_AUTHORED(Levels, clueManager, inputManager, evidenceManager, board)

  static constexpr float kBoardDelay = 2.0f;
  static constexpr float kBoardSeconds = 0.5f;

  engine::Ref<ClueManager> clueManager;
  engine::Ref<InputManager> inputManager;
  engine::Ref<EvidenceManager> evidenceManager;
  /// Slides in to local x 0.
  engine::Ref<engine::Transform> board;

  engine::Event<> startGame;
  engine::Event<> successGame;

  void StartGame();
  void SetInit();
  /// Looked up once, again when the cached one is gone.
  CameraService* cameraService();

 protected:
  void OnDisable() override;

 private:
  engine::Ref<CameraService> cameraService_;
  engine::ScopedConnection setup_;
  engine::ScopedConnection levelComplete_;
};

}  // namespace Corvane::MiniGames::CrimeBoard
